#pragma once
#include "editing/Undo/ICommand.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// Undoing a creation destroys the created object (at the end of the frame).
class CreateObjectCommand : public ICommand {
 public:
  explicit CreateObjectCommand(GameObject* receiver) : receiver_(receiver) {}
  std::string CommandDescription() const override;
  void Execute() override;
  void DestroyCommand() override {}
  GameObject* receiver() const { return receiver_.get(); }

 private:
  Ref<GameObject> receiver_;
};

}  // namespace tw
