#pragma once
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class AudioClip;
class AudioSource;

/// The menu's button click: plays `Button` on its own source at the source's volume.
class AudioMenu : public Behaviour<AudioMenu> {
 public:
  Ref<AudioSource> Audio;
  std::shared_ptr<const AudioClip> Button;

  void ButtonClick();
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;
};

}  // namespace tw
