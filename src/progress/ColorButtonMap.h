#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Color.h"

namespace tw {

class ButtonColor;

/// Tints a stage button by progress: finished stages light green, the others light blue.
class ColorButtonMap : public Behaviour<ColorButtonMap> {
 public:
  static constexpr Color kFinished{0.78431374f, 1, 0.3137255f, 1};    ///< RGB 200, 255, 80
  static constexpr Color kUnfinished{0.7019608f, 0.9254902f, 1, 1};  ///< RGB 179, 236, 255
  static Color For(int stars) { return stars > 0 ? kFinished : kUnfinished; }

  // ----- template -----
  Ref<ButtonColor> ParentMap;
  std::string ThisCodeMap;  ///< the letter

  // ----- run-time state -----
  std::string MapTitle;  ///< the stage code

  void Start() override;
  void VisitRefs(RefVisitor& v) override;
};

}  // namespace tw
