// A truss must behave like a truss: little sag under a truck-sized load and no creep.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TrussKit.h"

namespace tw {
namespace {

// Measures the truss. Each beam (two end bodies and a span, welded) and each node (two
// point bodies, welded) is simulated as one body, so only the hinges are constraints.
void RunLoadedTruss(float maxSagLimit, float driftLimit) {
  Engine engine;
  auto* physics = engine.AddSystem<PhysicsWorld>(&engine);
  // Beams meet at the nodes: they are pinned there and must not push each other apart.
  physics->IgnoreLayerCollision(trusskit::kBeamLayer, trusskit::kBeamLayer);
  auto plan = trusskit::TwelveBeamTruss();
  auto built = trusskit::Build(engine, plan);
  // 1500 kg hung from the middle of the bottom chord.
  Rigidbody* mid = built.nodes[2].kanan;
  GameObject* load = engine.world().CreateObject("Load");
  load->transform().set_position(mid->transform().position());
  load->set_layer(trusskit::kBeamLayer);
  auto* lb = load->AddComponent<Rigidbody>();
  lb->set_mass(1500);
  load->AddComponent<BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
  auto* h = load->AddComponent<HingeJoint>();
  h->set_axis({0, 0, 1});
  h->set_connectedBody(mid);

  const Vec3 start = mid->transform().position();
  float maxSag = 0;
  Vec3 settled{};
  for (int step = 1; step <= 3000; ++step) {  // 60 s
    engine.RunFrames(1, 0.02);
    Vec3 p = mid->transform().position();
    maxSag = std::max(maxSag, start.y - p.y);
    if (step == 250) settled = p;  // after 5 s
  }
  Vec3 end = mid->transform().position();
  float drift = (end - settled).Length();
  std::printf("truss: max sag %.4f m, drift 5..60 s %.5f m, final sag %.4f m\n", maxSag, drift, start.y - end.y);
  EXPECT_LT(maxSag, maxSagLimit);
  EXPECT_LT(drift, driftLimit);
  EXPECT_LT(std::fabs(end.z - start.z), 0.01f);
}

TEST(Stiffness, TwelveBeamTrussSagsLessThanFiveCentimetresWithoutCreep) { RunLoadedTruss(0.05f, 0.01f); }

}  // namespace
}  // namespace tw
