#pragma once
// Builds pin-jointed trusses the way the game builds a bridge: each beam is a root object
// with a body at each end and a span body (box collider along the beam), welded with fixed
// joints; each joint node is a pair of point bodies ("Kanan", "Kiri") welded together;
// beam ends are hinged about z to the node body on their side; anchors are kinematic.
// Shared by the stiffness test and the truss benchmark (which also builds it in raw Bullet).
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace tw::trusskit {

struct Plan {
  struct Node {
    Vec3 position;
    bool anchor = false;
  };
  struct Beam {
    int a, b;  // node indices
  };
  std::vector<Node> nodes;
  std::vector<Beam> beams;
};

// Masses: the ends carry mass in proportion to length as the game does; nodes are light.
constexpr float kEndMassPerMetre = 25;
constexpr float kSpanMassPerMetre = 75;
constexpr float kNodeMass = 50;
constexpr float kBeamThickness = 0.2f;
constexpr int kBeamLayer = 9;

/// A 4-panel truss of 2 m panels and 2 m height over an 8 m gap: 12 beams, pinned at
/// both ends. Node 0 and 4 are the anchors, 1..3 the bottom chord, 5..7 the top chord.
/// Both anchors are pins, so one bottom-chord bar of the fully triangulated 13-bar truss
/// is redundant and left out (1-2); the rest is rigid and statically determinate.
inline Plan TwelveBeamTruss(Vec3 origin = {}) {
  Plan p;
  for (int i = 0; i <= 4; ++i) p.nodes.push_back({origin + Vec3{2.0f * i, 0, 0}, i == 0 || i == 4});
  for (int i = 1; i <= 3; ++i) p.nodes.push_back({origin + Vec3{2.0f * i, 2, 0}, false});
  p.beams = {{0, 1}, {2, 3}, {3, 4},       // bottom chord
             {5, 6}, {6, 7},                // top chord
             {1, 5}, {2, 6}, {3, 7},        // verticals
             {0, 5}, {5, 2}, {7, 2}, {4, 7}};  // diagonals
  return p;
}

/// A Pratt truss of `panels` 2 m panels (an even count), 2 m high, pinned at both ends:
/// bottom nodes 0..panels (0 and `panels` the anchors), then the top nodes over bottom
/// nodes 1..panels-1; diagonals slope down towards mid-span. As in the 12-beam truss (which
/// is the 4-panel one) the bottom-chord bar 1-2 is left out, so that the truss is statically
/// determinate between its two pins: 4 x panels - 4 beams.
inline Plan PrattTruss(int panels, Vec3 origin = {}) {
  Plan p;
  for (int i = 0; i <= panels; ++i) p.nodes.push_back({origin + Vec3{2.0f * i, 0, 0}, i == 0 || i == panels});
  for (int i = 1; i < panels; ++i) p.nodes.push_back({origin + Vec3{2.0f * i, 2, 0}, false});
  auto top = [&](int i) { return panels + i; };  // the top node over bottom node i
  for (int i = 0; i < panels; ++i)
    if (i != 1) p.beams.push_back({i, i + 1});
  for (int i = 1; i + 1 < panels; ++i) p.beams.push_back({top(i), top(i + 1)});
  for (int i = 1; i < panels; ++i) p.beams.push_back({i, top(i)});
  p.beams.push_back({0, top(1)});
  p.beams.push_back({panels, top(panels - 1)});
  for (int i = 1; i + 1 < panels; ++i) {
    if (i + 1 <= panels / 2)
      p.beams.push_back({top(i), i + 1});
    else
      p.beams.push_back({top(i + 1), i});
  }
  return p;
}

/// A Warren truss of `panels` 2 m panels, 2 m high, pinned at both ends: bottom nodes
/// 0..panels, top nodes over the panels' middles; bottom bar 1-2 left out as in PrattTruss.
inline Plan WarrenTruss(int panels, Vec3 origin = {}) {
  Plan p;
  for (int i = 0; i <= panels; ++i) p.nodes.push_back({origin + Vec3{2.0f * i, 0, 0}, i == 0 || i == panels});
  for (int i = 0; i < panels; ++i) p.nodes.push_back({origin + Vec3{2.0f * i + 1, 2, 0}, false});
  auto top = [&](int i) { return panels + 1 + i; };  // the top node over panel i
  for (int i = 0; i < panels; ++i)
    if (i != 1) p.beams.push_back({i, i + 1});
  for (int i = 0; i + 1 < panels; ++i) p.beams.push_back({top(i), top(i + 1)});
  for (int i = 0; i < panels; ++i) {
    p.beams.push_back({i, top(i)});
    p.beams.push_back({top(i), i + 1});
  }
  return p;
}

/// Two rafters from anchors `span` apart to an apex `rise` above their middle.
inline Plan Triangle(float span, float rise, Vec3 origin = {}) {
  Plan p;
  p.nodes = {{origin, true}, {origin + Vec3{span, 0, 0}, true}, {origin + Vec3{span / 2, rise, 0}, false}};
  p.beams = {{0, 2}, {2, 1}};
  return p;
}

struct NodeObjects {
  GameObject* root = nullptr;
  Rigidbody* kanan = nullptr;  // right point body (or the anchor body)
  Rigidbody* kiri = nullptr;   // left point body (or the anchor body)
};

struct Built {
  std::vector<NodeObjects> nodes;
  std::vector<GameObject*> beams;
  std::vector<HingeJoint*> hinges;  // per beam its hinge at node a, then at node b
};

inline Rigidbody* AddBody(GameObject* o, float mass) {
  auto* rb = o->AddComponent<Rigidbody>();
  rb->set_mass(mass);
  return rb;
}

inline Built Build(Engine& engine, const Plan& plan) {
  World& world = engine.world();
  Built out;
  for (size_t i = 0; i < plan.nodes.size(); ++i) {
    const auto& n = plan.nodes[i];
    NodeObjects no;
    no.root = world.CreateObject("Node" + std::to_string(i));
    no.root->transform().set_position(n.position);
    if (n.anchor) {
      no.kanan = no.kiri = AddBody(no.root, 100000);
      no.kanan->set_isKinematic(true);
    } else {
      GameObject* kanan = world.CreateObject("Kanan", &no.root->transform());
      GameObject* kiri = world.CreateObject("Kiri", &no.root->transform());
      no.kanan = AddBody(kanan, kNodeMass);
      no.kiri = AddBody(kiri, kNodeMass);
      auto* weld = kanan->AddComponent<FixedJoint>();
      weld->set_connectedBody(no.kiri);
    }
    out.nodes.push_back(no);
  }
  for (size_t i = 0; i < plan.beams.size(); ++i) {
    const auto& bm = plan.beams[i];
    Vec3 a = plan.nodes[static_cast<size_t>(bm.a)].position, b = plan.nodes[static_cast<size_t>(bm.b)].position;
    Vec3 d = b - a;
    float len = d.Length();
    Quat along = Quat::FromToRotation(Vec3::Right(), d);
    GameObject* root = world.CreateObject("Beam" + std::to_string(i));
    root->transform().set_position((a + b) * 0.5f);
    GameObject* start = world.CreateObject("PointStart", &root->transform());
    GameObject* end = world.CreateObject("PointEnd", &root->transform());
    GameObject* span = world.CreateObject("Beam", &root->transform());
    start->transform().set_position(a);
    end->transform().set_position(b);
    span->transform().set_rotation(along);
    span->set_layer(kBeamLayer);
    Rigidbody* rs = AddBody(start, kEndMassPerMetre * len);
    Rigidbody* re = AddBody(end, kEndMassPerMetre * len);
    Rigidbody* rspan = AddBody(span, kSpanMassPerMetre * len);
    auto* box = span->AddComponent<BoxCollider>();
    box->set_size({len, kBeamThickness, kBeamThickness});
    start->AddComponent<FixedJoint>()->set_connectedBody(rspan);
    end->AddComponent<FixedJoint>()->set_connectedBody(rspan);
    // Each end hinges to the node body on the beam's side (right body when the beam lies right).
    auto hingeTo = [&](GameObject* endObj, int node) {
      const NodeObjects& no = out.nodes[static_cast<size_t>(node)];
      Vec3 mid = (a + b) * 0.5f;
      Rigidbody* target = mid.x >= plan.nodes[static_cast<size_t>(node)].position.x ? no.kanan : no.kiri;
      auto* h = endObj->AddComponent<HingeJoint>();
      h->set_axis({0, 0, 1});
      h->set_anchor({0, 0, 0});
      h->set_connectedBody(target);
      out.hinges.push_back(h);
    };
    hingeTo(start, bm.a);
    hingeTo(end, bm.b);
    (void)rs;
    (void)re;
    out.beams.push_back(root);
  }
  return out;
}

}  // namespace tw::trusskit
