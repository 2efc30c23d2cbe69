/*
 * Samples the end-joint forces of the placed beams on each physics step of a test run and keeps
 * the peak per material. Update acts on the two edges of the stage's flag: the rising one gathers
 * the beams, zeroes the peaks and notes the cost, the falling one ends the sampling but leaves the
 * peaks standing.
 */
#include "structure/Force_Monitor.h"

#include <algorithm>

#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"
#include "construction/CheckerPoint.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "shared/Tags.h"

namespace tw {

void Force_Monitor::Start() { Setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>()); }

void Force_Monitor::Collect() {
  // Makes the next FixedUpdate rebuild its cache, as a new list of the same length would otherwise
  // go unnoticed.
  watchedAt_ = ~std::uint64_t{0};
  gos.clear();
  for (GameObject* o : gameObject()->world().FindGameObjectsWithTag(Tags::kBBeam)) gos.emplace_back(o);
}

void Force_Monitor::Update() {
  if (!Setup) return;
  if (Setup->OnOff2 && !Checker) {
    Collect();
    Checker = true;
    Log::Debug("Cek1");
    MaxForce_Road = MaxForce_Beam1 = MaxForce_Beam2 = 0;
    Cost = Setup->FinalCostInt;
  } else if (!Setup->OnOff2 && Checker) {
    Collect();
    Checker = false;
    Log::Debug("Cek2");
  }
}

void Force_Monitor::FixedUpdate() {
  if (!Checker) return;
  const World& world = gameObject()->world();
  if (watchedAt_ != world.componentChanges() || watched_.size() != gos.size()) {
    watchedAt_ = world.componentChanges();
    watched_.assign(gos.size(), {});
  }
  for (size_t g = 0; g < gos.size(); ++g) {
    Watched& w = watched_[g];
    GameObject* o = gos[g].get();
    if (o != w.object) w = Watched{o, o ? o->GetComponent<BridgeBeam>() : nullptr, {}, {}};
    BridgeBeam* beam = w.beam;
    if (!beam) continue;
    float* max = beam->Road ? &MaxForce_Road : beam->Steel1 ? &MaxForce_Beam1 : beam->Steel2 ? &MaxForce_Beam2 : nullptr;
    if (!max) continue;
    const Ref<GameObject>* ends[] = {&beam->CheckObj, &beam->CheckObj2};
    for (int i = 0; i < 2; ++i) {
      GameObject* end = ends[i]->get();
      if (end != w.endsOn[i]) {
        w.endsOn[i] = end;
        w.ends[i] = end ? end->GetComponent<CheckerPoint>() : nullptr;
      }
      // The joint is asked for on each step, since a break removes it while its checker stays.
      if (CheckerPoint* c = w.ends[i])
        if (HingeJoint* h = c->Hinge()) *max = std::max(*max, h->currentForce().Length());
    }
  }
}

}  // namespace tw
