#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeSetup;
struct Solution;

/// Paints the open stage's hint: its shipped reference solution (data/solutions/<code>.json)
/// as flat sprites over the building grid, one per beam, under the pulsing `ColorLerp`
/// object. So every stage with a solution has a hint that is known to work, and a stage
/// without one has an empty picture (the hint toggle then says so). Lives with the gameplay
/// scene and repaints whenever another stage opens; opening a stage also switches the hint off.
class HintPicture : public Behaviour<HintPicture> {
 public:
  // ----- template -----
  Ref<GameObject> picture;  ///< the object carrying `ColorLerp`; the sprites become its children
  float depth = -0.15f;     ///< metres toward the camera from the building plane, so the picture lies over the beams
  float width = 0.22f;      ///< metres, a beam sprite's thickness

  // ----- run-time state -----
  Ref<BridgeSetup> stage;   ///< the stage painted
  std::string stageCode;    ///< its code, "" before the first stage
  std::string problem;      ///< why there is no picture (no file, a broken file), for the log

  /// True when the open stage has a hint to show.
  bool HasHint() const;
  /// Replaces the sprites by one per beam of `bridge` (a hinge mark is a dot).
  void Paint(const Solution& bridge);

  void Update() override;
  void VisitRefs(RefVisitor& v) override {
    v(picture);
    v(stage);
  }

 private:
  void Repaint();
  void Clear();
};

}  // namespace tw
