#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "structure/RopeChain.h"

namespace tw {

class BridgeBeam;
class BridgeSetup;
class ForceCable;

/// The rope a cable shows while building: a chain of points that sags between the cable's
/// end points, stepped once per frame and drawn as one line.
class CableComponent : public Behaviour<CableComponent> {
 public:
  static constexpr Color _colorHint{1, 1, 1, 0.4f};
  static constexpr Color _colorNormal{1, 1, 1, 1};

  // ----- template values -----
  Ref<GameObject> startPoint, endPoint;  ///< the rope's ends follow these
  Ref<LineRenderer> line;
  Ref<GameObject> cekcek;  ///< the cable beam (BridgeBeam, ForceCable)
  float cableWidth = 0.1f;  ///< m
  int totalSegments = 17;
  float segmentsPerUnit = 2;  ///< used when totalSegments is 0
  int verletIterations = 1, solverIterations = 1;
  bool Is3D = false;  ///< coloured by load in the test run
  bool hint = false;  ///< a translucent hint rope

  // ----- run-time state -----
  float cableLength = 0.5f;  ///< m, the chain's rest length (0.5 × the beam's length)
  float ForceCableFloat = 0;  ///< the load shown
  RopeChain _points;
  Ref<BridgeBeam> _beam;
  Ref<BridgeSetup> _setup;
  Ref<ForceCable> _force;

  void Start() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override {
    v(startPoint);
    v(endPoint);
    v(line);
    v(cekcek);
    v(_beam);
    v(_setup);
    v(_force);
  }
};

}  // namespace tw
