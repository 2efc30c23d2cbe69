#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// The lesson's instruction texts: exactly one shows at a time.
class Text_Tutorial_Control : public Behaviour<Text_Tutorial_Control> {
 public:
  // ----- template -----
  std::vector<Ref<GameObject>> TutorText;  ///< the texts in lesson order

  /// Shows text `TargetTextInt` and hides the others; an index outside the list hides them all.
  void ChangeText(int TargetTextInt);
  /// The index of the text shown, or -1.
  int Shown() const;

  void VisitRefs(RefVisitor& v) override {
    for (auto& t : TutorText) v(t);
  }
};

}  // namespace tw
