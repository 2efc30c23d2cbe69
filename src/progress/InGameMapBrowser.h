#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// The map page shown over a stage: opens on the page of the stage being played, pages
/// through maps 1 … 16, and its cards load another stage in place (no trip to the menu).
class InGameMapBrowser : public Behaviour<InGameMapBrowser> {
 public:
  static constexpr int kMaps = 16;
  /// Builds map N's page (its cards, map group and lock) under the given parent.
  using PageBuilder = std::function<GameObject*(Transform& parent, int map)>;

  // ----- template -----
  PageBuilder MapBack;  ///< the pages of maps 1 … 16
  Ref<GameObject> BlackBackground;  ///< the cover the page sits on (shown while open)
  Ref<GameObject> ButtonNext, ButtonPrev;

  // ----- run-time state -----
  int NumberMap = 1;  ///< the page shown
  std::string NameMap, LevelNameLast;

  void OpenMap();
  void NextMap();
  void PrevMap();
  void CloseMap();
  /// Esc closes the page, the arrow keys (A / D) turn it; only while the page is open.
  void Update() override;

  void VisitRefs(RefVisitor& v) override {
    v(BlackBackground);
    v(ButtonNext);
    v(ButtonPrev);
    v(page_);
  }
  const MethodTable* Methods() const override;

 private:
  void OpenPage(int map);
  void DropPage();
  void ShowPagingButtons();
  Ref<GameObject> page_;
};

}  // namespace tw
