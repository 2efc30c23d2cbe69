#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class Engine;
class UiText;

/// The banner along the bottom of every screen while saved progress cannot be kept on disk:
/// the player learns at once that this session's stars will not be there next time, and why.
/// Lives on its own persistent canvas, so it survives scene loads.
class StoreNotice : public Behaviour<StoreNotice> {
 public:
  /// Builds the (hidden) banner once; it shows itself when the store falls back to memory.
  static StoreNotice* Install(Engine& engine);

  void Update() override;
  void VisitRefs(RefVisitor& v) override { v(banner_); }

 private:
  Ref<GameObject> banner_;
  UiText* text_ = nullptr;
  bool shown_ = false;
};

}  // namespace tw
