// The ship of a stage, built by code: a kinematic body with its box and a procedural
// model, and the lane's two volumes. The ship starts behind the bridge and sails toward
// the camera: under the span at z = 0, fading out ("ShipHilang") and stopping at the end
// of the lane ("Ship") before it reaches the camera.
#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "progress/StageData.h"
#include "shared/Tags.h"
#include "testrun/MoveShip.h"
#include "testrun/PanelShip.h"
#include "testrun/TestRunHooks.h"
#include "testrun/TestRunNames.h"

namespace tw {
namespace {

constexpr float kStartZ = 30;   // m behind the building plane
constexpr float kFadeZ = -5;    // the ship fades out from here …
constexpr float kEndZ = -9;     // … and stops here, short of the camera
constexpr float kShipLength = 7;  // m along the lane

void Part(World& world, GameObject& parent, const char* name, MeshPtr mesh, Vec3 at, Color color) {
  GameObject* o = world.CreateObject(name, &parent.transform());
  o->transform().set_localPosition(at);
  o->AddComponent<MeshRenderer>(std::move(mesh), std::make_shared<Material>(color));
}

/// Hull, deck house, funnel and mast inside the ship's box `w` × `h` (origin at the keel).
GameObject* Model(World& world, GameObject& ship, float w, float h) {
  GameObject* model = world.CreateObject("Cosmetic", &ship.transform());
  float hull = h * 0.35f;
  Part(world, *model, "Hull", MeshBuilder::Box({w, hull, kShipLength}), {0, hull * 0.5f, 0}, {0.62f, 0.16f, 0.14f, 1});
  Part(world, *model, "Deck", MeshBuilder::Box({w * 0.96f, 0.08f, kShipLength * 0.96f}), {0, hull, 0}, {0.55f, 0.45f, 0.35f, 1});
  float house = h * 0.25f;
  Part(world, *model, "DeckHouse", MeshBuilder::Box({w * 0.7f, house, kShipLength * 0.35f}),
       {0, hull + house * 0.5f, -kShipLength * 0.15f}, {0.93f, 0.93f, 0.9f, 1});
  Part(world, *model, "Funnel", MeshBuilder::Cylinder(w * 0.12f, house * 0.8f), {0, hull + house * 1.3f, -kShipLength * 0.2f},
       {0.15f, 0.15f, 0.17f, 1});
  float mast = h - hull;
  Part(world, *model, "Mast", MeshBuilder::Cylinder(0.06f, mast), {0, hull + mast * 0.5f, kShipLength * 0.2f},
       {0.85f, 0.85f, 0.85f, 1});
  return model;
}

void Volume(World& world, GameObject& root, const char* tag, Vec2 laneCenter, Vec2 laneSize, float z) {
  GameObject* o = world.CreateObject(tag, &root.transform());
  o->set_tag(tag);
  o->transform().set_localPosition({laneCenter.x, laneCenter.y, z});
  auto* box = o->AddComponent<BoxCollider>();
  box->set_size({laneSize.x + 2, laneSize.y + 2, 1});
  box->set_isTrigger(true);
}

}  // namespace

void BuildStageShip(World& world, GameObject* landscapeRoot, const StageData& stage) {
  if (!landscapeRoot) return;
  // Every stage has its ship mover; without a lane it has nothing to sail.
  GameObject* ship = world.CreateObject("Ship", &landscapeRoot->transform());
  ship->set_tag(TestRunNames::kShipTag);
  auto* mover = ship->AddComponent<MoveShip>();
  if (auto* setup = landscapeRoot->GetComponent<BridgeSetup>()) setup->Ship.Reset(ship);
  if (!stage.shipLane) return;

  const PlaneBox& lane = *stage.shipLane;
  Vec2 size = lane.size();
  mover->SpeedShip = stage.SpeedShip;
  mover->NonHydroMap = stage.NonHydroMap;
  ship->transform().set_localPosition({lane.center().x, lane.min.y, kStartZ});
  ship->transform().set_localRotation(Quat::Euler(0, 180, 0));  // forward (+z) toward the camera
  auto* body = ship->AddComponent<Rigidbody>();
  body->set_isKinematic(true);
  body->set_mass(50000);
  auto* box = ship->AddComponent<BoxCollider>();
  box->set_size({size.x, size.y, kShipLength});
  box->set_center({0, size.y * 0.5f, 0});
  mover->Cosmetic.Reset(Model(world, *ship, size.x, size.y));
  ship->AddComponent<PanelShip>();

  Volume(world, *landscapeRoot, Tags::kShipFade, lane.center(), size, kFadeZ);
  Volume(world, *landscapeRoot, Tags::kShipLaneEnd, lane.center(), size, kEndZ);
}

}  // namespace tw
