#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class UiRect;

/// The menu's carousel of map pages: the previous / next buttons, keys or a sideways drag
/// pick a page and the strip of pages glides there with a critically damped motion. Only the pages on or
/// beside the screen stay active, so the idle menu lays out a page or two, not sixteen.
class MenuSwipe_button : public Behaviour<MenuSwipe_button> {
 public:
  static constexpr int kPages = 16;

  // ----- template -----
  float smoothTime = 0.3f;  ///< s
  float pageWidth = 1280;   ///< canvas units between page centres
  Ref<GameObject> Next_Button, Prev_Button;
  Ref<UiRect> strip;                  ///< the row of pages the carousel slides
  std::vector<Ref<GameObject>> _menuItem;  ///< the pages, map 1 first

  // ----- run-time state -----
  float currentValue = 1, targetValue = 1;  ///< page positions, 1 … 16
  int _int = 1;                             ///< the page chosen
  float currentVelocity = 0;                ///< pages per second
  float swipeDistance = 120;                ///< screen pixels a sideways drag needs to turn a page

  void Start() override;
  void Update() override;
  void nextSwipe();
  void PrevSwipe();
  /// Jumps to a page at once (no glide).
  void ShowPage(int page);
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  void Place();
  void Swipe();
  Vec2 pressAt_{};
  bool pressed_ = false;
  int firstActive_ = -1, lastActive_ = -1;
};

}  // namespace tw
