// Joint give (PhysicsWorld::set_jointGive): a flat chain of two beams between fixed pins,
// held up at its middle by a spring. Rigid pins cannot let the middle sink, so the chain
// pulls itself straight with forces past any break force; elastic ones let it sag onto
// the spring, which then carries the load.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TrussKit.h"

namespace tw {
namespace {

struct BreakCount : Behaviour<BreakCount> {
  int breaks = 0;
  void OnJointBreak(float) override { ++breaks; }
};

struct Chain {
  Engine engine;
  PhysicsWorld* physics = engine.AddSystem<PhysicsWorld>(&engine);
  SpringJoint* spring = nullptr;
  int breaks = 0;
  float carried = 0;  // N the spring holds at the end

  explicit Chain(float give) {
    physics->IgnoreLayerCollision(trusskit::kBeamLayer, trusskit::kBeamLayer);
    physics->set_jointGive(give);
    auto plan = trusskit::Triangle(8, 0);  // two 4 m beams, anchors 8 m apart, middle node
    auto built = trusskit::Build(engine, plan);
    std::vector<BreakCount*> counters;
    for (HingeJoint* h : built.hinges) {
      h->set_breakForce(100000);
      h->set_breakTorque(100000);
      counters.push_back(h->gameObject()->AddComponent<BreakCount>());
    }
    // 3 t hung at the middle, and a 200 kN/m spring from 2 m above it holding it up.
    Rigidbody* middle = built.nodes[2].kanan;
    GameObject* load = engine.world().CreateObject("Load");
    load->transform().set_position(middle->transform().position());
    load->set_layer(trusskit::kBeamLayer);
    load->AddComponent<Rigidbody>()->set_mass(3000);
    auto* hang = load->AddComponent<HingeJoint>();
    hang->set_axis({0, 0, 1});
    hang->set_connectedBody(middle);
    spring = middle->gameObject()->AddComponent<SpringJoint>();
    spring->set_autoConfigureConnectedAnchor(false);
    spring->set_connectedAnchor(middle->transform().position() + Vec3{0, 2, 0});
    spring->set_spring(200000);
    spring->set_damper(20000);
    spring->set_maxDistance(2);
    spring->set_tolerance(0);
    for (int i = 0; i < 150; ++i) {  // 3 s
      middle->WakeUp();
      engine.RunFrames(1, 0.02f);
    }
    for (BreakCount* c : counters) breaks += c->breaks;
    carried = spring->currentForce().Length();
  }
};

TEST(JointGive, RigidPinsPullAFlatChainStraightUntilItBreaks) {
  Chain rigid(0);
  EXPECT_GT(rigid.breaks, 0);
}

TEST(JointGive, ElasticPinsLetAFlatChainSagOntoItsSupport) {
  // A chain this flat under 3 t needs a lot of give (at 5 mm its pins still pull off).
  Chain elastic(0.02f);
  EXPECT_EQ(elastic.breaks, 0);
  // The load, the node and half of each beam: 3000 + 100 + 500 kg.
  EXPECT_GT(elastic.carried, 0.85f * 3600 * 9.81f);
}

}  // namespace
}  // namespace tw
