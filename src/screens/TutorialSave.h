#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// Records the lesson as done ("Tutorial" = 1): the lesson is not offered again and the
/// first map's other stages are no longer held back by it.
class TutorialSave : public Behaviour<TutorialSave> {
 public:
  void SaveTutor();
  const MethodTable* Methods() const override;
};

}  // namespace tw
