#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "structure/RopeChain.h"

namespace tw {

class BridgeBeam;
class BridgeSetup;
class ForceCable;

/// The rope a cable shows in the test run: stepped each physics step, drawn twice (`line`
/// and `line2`), coloured from white to red by the cable's load. Its segment count is set
/// by the cable's line switch before it first runs; the points are made once and kept.
/// While its lines are hidden (building) it does not step: nobody sees it, and at 300
/// cables its steps were as much again as the building ropes'.
class CabelComponentChild : public Behaviour<CabelComponentChild> {
 public:
  // ----- template values -----
  Ref<GameObject> startPoint, endPoint;
  Ref<LineRenderer> line, line2;
  Ref<GameObject> cekcek;  ///< the cable beam (BridgeBeam, ForceCable)
  float cableWidth = 0.1f;  ///< m
  int totalSegments = 17;
  float segmentsPerUnit = 2;
  int verletIterations = 1, solverIterations = 1;
  bool Is3D = false;
  bool hint = false;                        ///< a pulsing hint rope
  float startPos = 1, endPos = 0.3f;        ///< the hint's alpha extremes
  float Adjust = 3;                         ///< rad/s, the hint's pulse

  // ----- run-time state -----
  float cableLength = 0.5f;  ///< m
  int segments = 0;
  float ForceCableFloat = 0;
  float Speed = 0, Speed2 = 0;
  float position = 0;  ///< own world y
  Color originalColor{1, 1, 1, 1};
  RopeChain points;
  Ref<ForceCable> force;
  Ref<BridgeBeam> suwo;
  Ref<BridgeSetup> Setup;

  /// At every Run after the first: the rope starts from where the cable was drawn.
  void Relay();

  void Start() override;
  void FixedUpdate() override;
  void VisitRefs(RefVisitor& v) override {
    v(startPoint);
    v(endPoint);
    v(line);
    v(line2);
    v(cekcek);
    v(force);
    v(suwo);
    v(Setup);
  }

 private:
  void Paint(Color c);
};

}  // namespace tw
