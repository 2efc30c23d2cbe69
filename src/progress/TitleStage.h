#pragma once
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class UiText;

/// The stage title shown while playing: "S T A G E  12 - C". The text follows the stage the
/// loader holds, so a stage swapped in place gets its title too.
class TitleStage : public Behaviour<TitleStage> {
 public:
  Ref<UiText> _titleText;

  /// Forms the title of a stage code and hands the map number to the stage controller.
  void TerimaDataPeta(std::string_view currentScene);
  /// "S T A G E  " + map + " - " + letter.
  static std::string TitleFor(std::string_view code);
  void Update() override;
  void VisitRefs(RefVisitor& v) override { v(_titleText); }

 private:
  std::string shown_;
};

}  // namespace tw
