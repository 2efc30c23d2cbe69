/*
 * Builds a stage's vehicles from its data and the dimensions of each kind. BuildStageVehicles puts
 * the first vehicle under the pedal-input object and the others under the landscape root, then
 * adds a launch pad and a stop target. Build creates the body, connects its control components and
 * adds four wheels through Wheel. For a kind that tows, it then calls Trailer, which joins a
 * second body to the truck with a hinge.
 */
#include "testrun/VehicleFactory.h"

#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Joint.h"
#include "platform/physics/WheelCollider.h"
#include "progress/StageData.h"
#include "shared/Layers.h"
#include "testrun/Adjust_Vehicle.h"
#include "testrun/CarControl_Connect.h"
#include "testrun/NewPower.h"
#include "testrun/StopTarget.h"
#include "testrun/TestRunHooks.h"
#include "testrun/TestRunNames.h"
#include "testrun/Truck_Control.h"
#include "testrun/VehicleClass.h"
#include "testrun/VehicleInputBroadcaster.h"
#include "testrun/VehicleKit.h"
#include "testrun/WheelVisual.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace tw {
namespace {

// Vehicles stay in the building plane: no drift across the road, no roll or yaw.
constexpr std::uint32_t kPlanar = kFreezePositionZ | kFreezeRotationX | kFreezeRotationY;
constexpr float kTrailerLength = 5.5f;  // m
constexpr float kStopBeyondFinish = 3;  // m past the finish box: the stop-target brake starts inside it

Rigidbody* Body(GameObject& o, float mass) {
  auto* rb = o.AddComponent<Rigidbody>();
  rb->set_mass(mass);
  rb->set_constraints(kPlanar);
  rb->set_isKinematic(true);  // waiting on the launch platform until Run
  rb->set_angularDrag(0.5f);
  return rb;
}

}  // namespace

void VehicleFactory::Wheel(GameObject& body, const char* name, Vec3 local, const VehicleClass& c) {
  GameObject* o = world_.CreateObject(name, &body.transform());
  o->set_tag(TestRunNames::kWheelTag);
  o->set_layer(Layers::kVehicle);
  o->transform().set_localPosition(local);
  o->transform().set_localRotation(Quat::Euler(0, 90, 0));  // the wheel rolls along its +z: make that +x
  auto* w = o->AddComponent<WheelCollider>();
  w->radius = c.wheelRadius;
  w->suspensionDistance = c.suspensionTravel;
  w->pushesGround = true;  // the vehicle's weight rests on the deck it drives over
  // The look is a child of the body, not of the wheel object, so it does not inherit the 90 degree
  // turn; WheelVisual gets a reference to it instead.
  GameObject* look = world_.CreateObject("Look", &body.transform());
  look->AddComponent<MeshRenderer>(MeshBuilder::Wheel(c.wheelRadius, 0.3f),
                                   std::make_shared<Material>(Color{0.12f, 0.12f, 0.13f, 1}));
  o->AddComponent<WheelVisual>()->look.Reset(look);
}

GameObject* VehicleFactory::Build(GameObject& parent, const char* name, const VehicleClass& c, Vec3 position, float mass,
                                  bool lead) {
  GameObject* v = world_.CreateObject(name, &parent.transform());
  v->set_layer(Layers::kVehicle);
  v->transform().set_localPosition(position);
  // Components in this order: the driver and the controller write the kit's commands
  // before the kit hands them to the wheels in the same physics step.
  auto* adjust = v->AddComponent<Adjust_Vehicle>();
  auto* driver = v->AddComponent<CarControl_Connect>();
  auto* power = v->AddComponent<NewPower>();
  auto* kit = v->AddComponent<VehicleKit>();
  Body(*v, mass);
  auto* box = v->AddComponent<BoxCollider>();
  box->set_size(c.bodySize);
  // The lift places the underside of the box: 0.3 - 0.8 / 2 = -0.1 m from the origin for a car,
  // 0.75 - 1.8 / 2 = -0.15 m for a truck.
  box->set_center({0, c.bodyLift, 0});
  GameObject* shell = world_.CreateObject("Body", &v->transform());
  shell->transform().set_localPosition({0, c.bodyLift, 0});
  Color paint = c.car ? Color{0.80f, 0.16f, 0.12f, 1} : c.truck ? Color{0.15f, 0.35f, 0.75f, 1} : Color{0.92f, 0.70f, 0.12f, 1};
  shell->AddComponent<MeshRenderer>(MeshBuilder::Box(c.bodySize), std::make_shared<Material>(paint));

  adjust->Mass = mass;
  adjust->Car = c.car;
  adjust->Truck = c.truck;
  adjust->HeadTruck = c.headTruck;
  adjust->_Torque = c.maxMotorTorque;
  adjust->_carControll.Reset(kit);
  driver->_adjustVehicleScript.Reset(adjust);
  driver->EngineBrakePower = c.engineBrake;
  // Both flags are set on the stage's first vehicle and cleared on the followers.
  power->Front = lead;
  power->AsTriggerFinish = lead;
  kit->maxMotorTorque = c.maxMotorTorque;
  kit->maxBrakeTorque = c.maxBrakeTorque;
  // A tenth of the full brake torque, so 40 for a car with 400.
  kit->brakeRampRate = c.maxBrakeTorque / 10;

  const char* names[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
  for (int i = 0; i < 4; ++i) {
    // The index follows the names: 0 and 1 are the front axle, and even numbers lie at +z. For a
    // car, wheel 0 is at x 1.2, z 0.7 and wheel 3 at x -1.2, z -0.7.
    float x = i < 2 ? c.axleX : -c.axleX, z = i % 2 == 0 ? c.trackZ : -c.trackZ;
    Wheel(*v, names[i], {x, c.wheelY, z}, c);
  }
  // Has to run after the wheels are created. All four are both driven and braked; a trailer's
  // wheels are not in this list because the trailer is a sibling of the truck, not its child.
  for (auto* w : v->GetComponentsInChildren<WheelCollider>(true)) {
    kit->drivenWheels.emplace_back(w);
    kit->brakedWheels.emplace_back(w);
  }
  // The hitch lies 0.3 m behind the truck's rear face: for a 3.2 m body, 1.6 + 0.3 = 1.9 m behind
  // its origin. It is given in the parent's space, like position.
  if (c.trailer) Trailer(parent, *v, c, position - Vec3{c.bodySize.x * 0.5f + 0.3f, 0, 0}, mass);
  return v;
}

GameObject* VehicleFactory::Trailer(GameObject& parent, GameObject& truck, const VehicleClass& c, Vec3 hitch, float mass) {
  GameObject* t = world_.CreateObject(TestRunNames::kTrailer, &parent.transform());
  t->set_layer(Layers::kVehicle);
  // Half a length behind the hitch, so the trailer's nose is at the hitch point: 1.9 + 2.75 = 4.65
  // m behind the head truck's origin.
  t->transform().set_localPosition(hitch - Vec3{kTrailerLength * 0.5f, 0, 0});
  auto* control = t->AddComponent<Truck_Control>();
  // A starting value: Truck_Control replaces it with the full vehicle mass when its delayed
  // adjustment runs.
  Body(*t, mass * 0.5f);
  auto* box = t->AddComponent<BoxCollider>();
  box->set_size({kTrailerLength, c.bodySize.y, c.bodySize.z});
  box->set_center({0, c.bodyLift, 0});
  GameObject* shell = world_.CreateObject("Body", &t->transform());
  shell->transform().set_localPosition({0, c.bodyLift, 0});
  shell->AddComponent<MeshRenderer>(MeshBuilder::Box({kTrailerLength, c.bodySize.y, c.bodySize.z}),
                                    std::make_shared<Material>(Color{0.55f, 0.57f, 0.60f, 1}));
  const char* names[4] = {"Trailer Wheel FL", "Trailer Wheel FR", "Trailer Wheel RL", "Trailer Wheel RR"};
  Ref<WheelCollider>* slots[4] = {&control->wheel1, &control->wheel2, &control->wheel3, &control->wheel4};
  for (int i = 0; i < 4; ++i) {
    // The axles are set in from the ends by 1.0 m at the front and 0.9 m at the rear, which gives
    // x = 1.75 and x = -1.85.
    float x = i < 2 ? kTrailerLength * 0.5f - 1.0f : -kTrailerLength * 0.5f + 0.9f;
    Wheel(*t, names[i], {x, c.wheelY, i % 2 == 0 ? c.trackZ : -c.trackZ}, c);
    // Wheel returns nothing, so the new wheel is fetched by its name; the four names must
    // therefore differ within the trailer.
    slots[i]->Reset(t->transform().Find(names[i])->gameObject()->GetComponent<WheelCollider>());
  }
  // The hitch: a hinge across the road at the trailer's nose.
  auto* hinge = t->AddComponent<HingeJoint>();
  // The truck's Rigidbody must already exist, which holds because Build adds it before calling
  // Trailer.
  hinge->set_connectedBody(truck.GetComponent<Rigidbody>());
  hinge->set_anchor({kTrailerLength * 0.5f, 0, 0});
  // Turning about z lets truck and trailer pitch separately over a slope, the one rotation that
  // kPlanar leaves free.
  hinge->set_axis({0, 0, 1});
  return t;
}

void BuildStageVehicles(World& world, GameObject* landscapeRoot, const StageData& stage) {
  // Without a root or vehicles, the pad and the stop target are not created either; first below
  // relies on a non-empty list.
  if (!landscapeRoot || stage.vehicles.empty()) return;
  VehicleFactory factory(world);
  // The player's vehicle sits under the pedal broadcaster; any further vehicle follows it.
  GameObject* input = world.CreateObject(TestRunNames::kVehicleInput, &landscapeRoot->transform());
  input->AddComponent<VehicleInputBroadcaster>();
  for (size_t i = 0; i < stage.vehicles.size(); ++i) {
    const auto& v = stage.vehicles[i];
    GameObject& parent = i == 0 ? *input : *landscapeRoot;
    std::string name = i == 0 ? "Vehicle" : "Vehicle (" + std::to_string(i) + ")";
    // Each vehicle gets the same stage mass, and z is 0 to put it in the building plane.
    factory.Build(parent, name.c_str(), VehicleClass::For(v.kind), {v.position.x, v.position.y, 0}, stage.MassVehicle, i == 0);
  }
  const auto& first = stage.vehicles.front();
  GameObject* pad = world.CreateObject(TestRunNames::kLaunchPlatform, &landscapeRoot->transform());
  pad->set_layer(Layers::kTerrain);
  // The centre at -0.05 with a thickness of 0.1 puts the top at y = 0; the pad reaches 3 m to
  // either side of the first vehicle's x.
  pad->transform().set_localPosition({first.position.x, -0.05f, 0});
  pad->AddComponent<BoxCollider>()->set_size({6, 0.1f, 3});

  GameObject* stop = world.CreateObject("StopTarget", &landscapeRoot->transform());
  // With a finish box ending at x = 50, the target stands at x = 53, half a metre above the box's
  // lower edge.
  stop->transform().set_localPosition({stage.finish.max.x + kStopBeyondFinish, stage.finish.min.y + 0.5f, 0});
  stop->AddComponent<StopTarget>();
}

}  // namespace tw
