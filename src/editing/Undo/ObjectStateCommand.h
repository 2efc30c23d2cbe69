#pragma once
#include <map>

#include "editing/Undo/ComponentInfo.h"
#include "editing/Undo/ICommand.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace tw {

/// Remembers an object's state when made; undoing it puts that state back: the local pose,
/// the active switch and each component's enabled switch. A component added since the
/// snapshot moves the object to local (10, 10, 10), the sign that the state cannot be
/// restored whole.
class ObjectStateCommand : public ICommand {
 public:
  explicit ObjectStateCommand(GameObject* receiver);
  std::string CommandDescription() const override;
  void Execute() override;
  void DestroyCommand() override {}

 private:
  Ref<GameObject> receiver_;
  std::map<const Component*, ComponentInfo> allComponents_;
  Vec3 localPosition_{}, localScale_{1, 1, 1};
  Quat localRotation_{};
  bool active_ = true;
};

}  // namespace tw
