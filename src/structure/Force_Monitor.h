#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeBeam;
class BridgeSetup;
class CheckerPoint;

/// A designer's read-out of a test run: the largest end-joint force seen on road, steel 1
/// and steel 2 beams, and the cost the run started with. Nothing in the game reads it.
class Force_Monitor : public Behaviour<Force_Monitor> {
 public:
  // ----- run-time state -----
  std::vector<Ref<GameObject>> gos;  ///< the placed beams, taken when a run starts and ends
  Ref<BridgeSetup> Setup;
  float MaxForce_Road = 0, MaxForce_Beam1 = 0, MaxForce_Beam2 = 0;  ///< N
  int Cost = 0;
  bool Checker = false;  ///< a run is being watched

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void VisitRefs(RefVisitor& v) override {
    v(gos);
    v(Setup);
  }

 private:
  void Collect();
  /// The parts FixedUpdate reads for each of `gos`, found again when a component joined or
  /// left the scene (World::componentChanges) or the entry's object changed; an end checker
  /// again when its beam's end object changed. The searches were most of a step's work here.
  struct Watched {
    GameObject* object = nullptr;
    BridgeBeam* beam = nullptr;
    GameObject* endsOn[2] = {};
    CheckerPoint* ends[2] = {};
  };
  std::vector<Watched> watched_;
  std::uint64_t watchedAt_ = ~std::uint64_t{0};
};

}  // namespace tw
