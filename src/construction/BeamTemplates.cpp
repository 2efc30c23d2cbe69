#include "construction/BeamTemplates.h"

#include "construction/AnchorControl.h"
#include "construction/ArrowControl.h"
#include "platform/render/MeshBuilder.h"
#include "structure/NullFixed2.h"
#include "construction/SnapOnTrigger.h"
#include "construction/ScalePoint.h"
#include "construction/SnapOff.h"
#include "construction/AnchorSnap.h"
#include "construction/BeamMeshes.h"
#include "construction/BridgeBeam.h"
#include "construction/CheckerPoint.h"
#include "construction/CollideSame.h"
#include "construction/OnLineDisabled.h"
#include "construction/Looks.h"
#include "construction/DestroySnap.h"
#include "construction/InstantiateSteel1.h"
#include "construction/RedTrigControl.h"
#include "construction/SnapControl.h"
#include "construction/SnapPoint.h"
#include "editing/Click2D.h"
#include "editing/MaterialRoad.h"
#include "editing/Undo/Destroyer.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/TextMesh.h"
#include "shared/Layers.h"
#include "shared/Tags.h"
#include "structure/CabelComponentChild.h"
#include "structure/CableComponent.h"
#include "structure/CableExplode.h"
#include "structure/Cable_Spring.h"
#include "structure/CrossBeamDestroy.h"
#include "structure/ForceCable.h"
#include "structure/DestroyFixed.h"
#include "structure/DetectBeamDestroy.h"
#include "structure/ExplosionScript.h"
#include "structure/FixedController.h"
#include "structure/FollowHydro.h"
#include "structure/HingeController.h"
#include "structure/ForceBeam_Display.h"
#include "structure/ForceCable_Display.h"
#include "structure/MaterialSteel1.h"
#include "structure/MoveInside.h"
#include "structure/ParticleCall.h"
#include "structure/ReportBreak.h"
#include "structure/HydraulicComponent.h"
#include "structure/HydraulicOnoff.h"
#include "structure/MeshControl.h"
#include "structure/NullFixed.h"
#include "structure/ResetPhysics.h"
#include "structure/RigidPoint.h"
#include "testrun/ColliderControl.h"
#include "testrun/MoveTrigger.h"
#include "testrun/TriggerShip.h"

namespace tw {
namespace {

enum class Kind { Road, Steel1, Steel2, Cable, Hydraulic, RevHydraulic };

GameObject* Child(World& world, GameObject* parent, const char* name, int layer = Layers::kDefault) {
  GameObject* o = world.CreateObject(name, &parent->transform());
  o->set_layer(layer);
  return o;
}

BoxCollider2D* Box2D(GameObject* o, Vec2 size, bool enabled = true) {
  auto* box = o->AddComponent<BoxCollider2D>();
  box->set_size(size);
  box->set_isTrigger(true);
  box->set_enabled(enabled);
  return box;
}

Rigidbody* Body(GameObject* o, float mass, bool kinematic) {
  auto* body = o->AddComponent<Rigidbody>();
  body->set_mass(mass);
  body->set_isKinematic(kinematic);
  return body;
}

/// A beam end body with its checker. Returns the checker object.
GameObject* BuildEnd(World& world, GameObject* root, GameObject* endBody, GameObject* beamBody, const char* checkerName) {
  endBody->set_tag(Tags::kPoint);
  // The end body's centre of mass stays on its joint, whatever colliders it carries (the
  // road deck's collider is added for the test run); stages may ask for it to be computed.
  Body(endBody, 1, true)->set_centerOfMass({0, 0, 0});
  endBody->AddComponent<SnapPoint>();
  endBody->AddComponent<ResetPhysics>();
  Looks::AddSphere(endBody, Looks::kJointPoint, 0.22f);
  GameObject* checker = Child(world, endBody, checkerName);
  auto* cp = checker->AddComponent<CheckerPoint>();
  cp->Parents3D.Reset(endBody);
  cp->Beam.Reset(beamBody);
  // What a node's switch feels: this end touching the node (SnapOff counts it).
  GameObject* touch = Child(world, endBody, "SnapOn");
  touch->set_tag(Tags::kSnapOn);
  Box2D(touch, {0.2f, 0.2f});
  GameObject* pack = Child(world, endBody, "Pack3D");
  GameObject* effect = Child(world, endBody, "Explosion");
  GameObject* dust = Child(world, effect, "Dust");
  dust->SetActive(false);
  // While shown (from the break to the end of the run) the torn end keeps smoking.
  auto* puff = dust->AddComponent<ParticleEmitter>();
  puff->lifetime = 0.8f;
  puff->startSize = 0.25f;
  puff->spreadAngle = 60;
  dust->AddComponent<ParticleCall>();
  endBody->AddComponent<ReportBreak>();
  auto* boom = effect->AddComponent<ExplosionScript>();
  boom->target.Reset(endBody);
  boom->ExpObject.Reset(dust);
  auto* hinge = endBody->AddComponent<HingeController>();
  hinge->Checker2D.Reset(checker);
  hinge->explodeObj.Reset(effect);
  hinge->BeamSetup.Reset(root);
  hinge->Pack3D.Reset(pack);
  return checker;
}

/// A load number beside a beam (kept only where the template asks for it: `IsCalculate`).
GameObject* Label(World& world, GameObject* parent) {
  GameObject* label = Child(world, parent, "ForceLabel");
  auto* text = label->AddComponent<TextMesh>();
  text->characterSize = 0.35f;
  text->color = {0.1f, 0.1f, 0.1f, 1};
  return label;
}

LineRenderer* RopeLine(GameObject* o, bool shown) {
  auto* line = o->AddComponent<LineRenderer>();
  line->set_sharedMaterial(std::make_shared<Material>(Color{1, 1, 1, 1}, Material::Shader::Unlit));
  // The rope's own tint; the material's colour (white, red under load) multiplies it.
  line->SetColors(Looks::kRope, Looks::kRope);
  line->set_enabled(shown);
  return line;
}

/// A cable's link, load, and its two ropes: "LineBase" shown while building, "LineObj1"
/// (with its second line "LineObj2") in the test run.
void AddRopes(World& world, GameObject* root, GameObject* start, GameObject* end) {
  constexpr float kWidth = 0.15f;
  auto* link = start->AddComponent<Cable_Spring>();
  link->cekcek.Reset(root);
  link->End.Reset(end);
  auto* load = root->AddComponent<ForceCable>();
  load->JointStart.Reset(start);
  load->JointEnd.Reset(end);

  GameObject* base = Child(world, root, "LineBase");
  auto* building = base->AddComponent<CableComponent>();
  building->startPoint.Reset(start);
  building->endPoint.Reset(end);
  building->line.Reset(RopeLine(base, true));
  building->cekcek.Reset(root);
  building->cableWidth = kWidth;

  GameObject* run1 = Child(world, root, "LineObj1");
  GameObject* run2 = Child(world, run1, "LineObj2");  // hidden with the first when an end tears
  auto* running = run1->AddComponent<CabelComponentChild>();
  running->startPoint.Reset(start);
  running->endPoint.Reset(end);
  running->line.Reset(RopeLine(run1, false));
  running->line2.Reset(RopeLine(run2, false));
  running->cekcek.Reset(root);
  running->cableWidth = kWidth;
  running->Is3D = true;
  running->set_enabled(false);  // switched on at the first Run, with its segment count

  auto* lines = root->AddComponent<OnLineDisabled>();
  lines->Bridge.Reset(root);
  lines->LineBase.Reset(base);
  lines->LineObj1.Reset(run1);
  lines->LineObj2.Reset(run2);
  lines->line1.Reset(running);
  for (GameObject* e : {start, end}) e->AddComponent<CableExplode>()->LineObj.Reset(run1);
}

// The ram's spring: stiff enough to act as a rod under a loaded span, damped so the stroke
// does not ring. Inside the tolerance the spring does nothing.
constexpr float kRamSpring = 200000;   // N/m
constexpr float kRamDamper = 4000;     // N·s/m
constexpr float kRamTolerance = 0.002f;  // m
constexpr float kRamSpeed = 0.5f;      // m/s, the stroke

/// One sliding part of a ram's dressing under the ram's middle body (local y spans the
/// built length, +y toward the start end): a box `size` (fractions of the body's scale)
/// at local y `at`, moving with the start end (sleeve) or the other end (rod).
GameObject* RamPart(World& world, GameObject* beamBody, GameObject* end, const char* name, Vec3 size, float at,
                    bool inside, bool reversed, Color color) {
  GameObject* part = Child(world, beamBody, name, beamBody->layer());
  part->transform().set_localPosition({0, at, 0});
  GameObject* mesh = Child(world, part, "Mesh", beamBody->layer());
  mesh->transform().set_localScale(size);
  Looks::AddBox(mesh, color);
  auto* follow = part->AddComponent<FollowHydro>();
  follow->Hydro.Reset(end);
  follow->Inside = inside;
  follow->Rev = reversed;
  part->SetActive(false);  // shown in the test run
  return part;
}

/// The inner piston, a band round the sleeve that slides along it with the stroke. Its frame
/// puts the piston's place at rest just inside the sleeve's closed end (the start end, at
/// half the sleeve's `reach` above the sleeve's middle).
void AddPiston(World& world, GameObject* sleeve, float reach, bool reversed) {
  constexpr float kInsideEnd = 0.04f;  // of the built length, from the closed end
  GameObject* frame = Child(world, sleeve, "Inside", sleeve->layer());
  frame->transform().set_localPosition({0, reach * 0.5f - kInsideEnd - MoveInside::kRestY, 0});
  GameObject* piston = Child(world, frame, "Piston", sleeve->layer());
  GameObject* mesh = Child(world, piston, "Mesh", sleeve->layer());
  mesh->transform().set_localScale({1.3f, 0.06f, 1.0f});
  Looks::AddBox(mesh, Looks::kRamRod);
  piston->transform().set_localPosition({0, reversed ? MoveInside::kRestYReversed : MoveInside::kRestY, MoveInside::kFrontZ});
  piston->AddComponent<MoveInside>();
}

/// The ram's joint and actuator on its end body, and its sliding dressing. The sleeve is
/// long enough to cover the rod at full extension (a normal ram reaches 1.5 × its length)
/// and short enough to stay inside the ends when a reversed ram is in (0.65 ×).
void BuildRam(World& world, GameObject* root, GameObject* beamBody, GameObject* bodyLook, GameObject* start,
              GameObject* end, bool reversed) {
  beamBody->set_tag(Tags::kHydraulic);
  auto* spring = end->AddComponent<SpringJoint>();
  spring->set_connectedBody(start->GetComponent<Rigidbody>());
  spring->set_autoConfigureConnectedAnchor(false);
  spring->set_connectedAnchor({0, 0, 0});
  spring->set_spring(kRamSpring);
  spring->set_damper(kRamDamper);
  spring->set_tolerance(kRamTolerance);
  auto* ram = end->AddComponent<HydraulicComponent>();
  ram->Spring.Reset(spring);
  ram->SpringTarget.Reset(start);
  ram->IsReversed = reversed;
  ram->Increase = kRamSpeed;

  float reach = reversed ? 0.6f : 0.8f;  // of the built length, each of sleeve and rod
  float mid = 0.5f - reach * 0.5f;
  auto* look = root->AddComponent<HydraulicOnoff>();
  GameObject* sleeve = RamPart(world, beamBody, end, "Sleeve", {0.9f, reach, 1.2f}, mid, false, reversed, Looks::kHydraulic);
  look->Obj3.Reset(sleeve);
  AddPiston(world, sleeve, reach, reversed);
  look->Obj4.Reset(RamPart(world, beamBody, end, "SleeveEye", {1.2f, 0.06f, 1.3f}, 0.5f, false, reversed, Looks::kHydraulic));
  look->Obj1.Reset(RamPart(world, beamBody, end, "Rod", {0.4f, reach, 0.6f}, -mid, true, reversed, Looks::kRamRod));
  look->Obj2.Reset(RamPart(world, beamBody, end, "RodEye", {0.8f, 0.06f, 0.9f}, -0.5f, true, reversed, Looks::kRamRod));
  look->Obj1off.Reset(bodyLook);
}

/// The ship probe of a non-cable beam: armed in the test run of a hydraulic-span stage.
void BuildShipProbe(World& world, GameObject* root, GameObject* holder, GameObject* beamBody, GameObject* bodyLook,
                    Kind kind) {
  GameObject* probe = Child(world, holder, "Collider3D", Layers::kShipProbe);
  Body(probe, 1, true);
  auto* trigger = probe->AddComponent<TriggerShip>();
  trigger->Beam.Reset(root);
  trigger->Look.Reset(bodyLook);
  trigger->BBeam = kind == Kind::Steel1 || kind == Kind::Steel2;
  trigger->Road = kind == Kind::Road;
  trigger->Hydro = kind == Kind::Hydraulic || kind == Kind::RevHydraulic;
  probe->SetActive(false);
  auto* holderPart = holder->AddComponent<MoveTrigger>();
  holderPart->Collider3D.Reset(probe);
  holderPart->Follow.Reset(beamBody);
  // The holder's own 2D box, the probe's footprint. Untagged and not a trigger: the 2D
  // checks of building all go by the other box's tag, so none of them counts it.
  float across = 2 * MoveTrigger::kProbeRadius;
  holder->AddComponent<BoxCollider2D>()->set_size({across, across});
}

/// The test run's decks for 1 to 4 m, classic and modern, under the deck body; each draws
/// through its child 0, in the look object's unit space (as "Look").
void AddDeckLooks(World& world, GameObject* beamBody, GameObject* root) {
  auto* road = beamBody->AddComponent<MaterialRoad>();
  road->Beam.Reset(root);
  if (Transform* flat = beamBody->transform().Find("Look")) road->rend2d.Reset(flat->gameObject()->GetComponent<MeshRenderer>());
  Ref<GameObject>* classic[] = {&road->Road1, &road->Road2, &road->Road3, &road->Road4};
  Ref<GameObject>* modern[] = {&road->Road1Modern, &road->Road2Modern, &road->Road3Modern, &road->Road4Modern};
  for (int metres = 1; metres <= 4; ++metres)
    for (bool isModern : {false, true}) {
      GameObject* deck = Child(world, beamBody, (std::string("Road") + std::to_string(metres) + (isModern ? "Modern" : "")).c_str(),
                               beamBody->layer());
      deck->transform().set_localScale({0.25f, 1, 10});
      GameObject* mesh = Child(world, deck, "Mesh", beamBody->layer());
      mesh->AddComponent<MeshRenderer>(BeamMeshes::Deck(metres, isModern),
                                       std::make_shared<Material>(isModern ? Looks::kRoad : Looks::kTimber));
      deck->SetActive(false);
      (isModern ? modern : classic)[metres - 1]->Reset(deck);
    }
}

/// The test run's girders for each length band, classic and modern, under the steel body:
/// the frame draws with the beam's load colour and shares it with its end plates.
void AddGirderLooks(World& world, GameObject* beamBody, MaterialSteel1& steel) {
  Ref<GameObject>* classic[] = {&steel.Road1Classic, &steel.Road2Classic, &steel.Road3Classic, &steel.Road4Classic,
                                &steel.Road5Classic};
  Ref<GameObject>* modern[] = {&steel.Road1Modern, &steel.Road2Modern, &steel.Road3Modern, &steel.Road4Modern,
                               &steel.Road5Modern};
  int bands = steel.Steel2 ? 5 : 4;  // grade 1 has no girder of 5 m and up
  MeshPtr plates = BeamMeshes::GirderPlates();
  for (int metres = 1; metres <= bands; ++metres)
    for (bool isModern : {false, true}) {
      GameObject* girder = Child(world, beamBody, (std::string("Girder") + std::to_string(metres) + (isModern ? "Modern" : "Classic")).c_str(),
                                 beamBody->layer());
      // A little larger than the flat look across the plane, so it covers it without flicker.
      girder->transform().set_localScale({0.52f, 1, 1});
      auto* frame = girder->AddComponent<MeshRenderer>(BeamMeshes::GirderFrame(metres, isModern, steel.Steel2),
                                                       std::make_shared<Material>(Looks::kSteel1));
      GameObject* ends = Child(world, girder, "Plates", beamBody->layer());
      auto* plateLook = ends->AddComponent<MeshRenderer>(plates, std::make_shared<Material>(Looks::kSteel1));
      auto* share = girder->AddComponent<InstantiateSteel1>();
      share->Rend2.Reset(frame);
      share->Obj1.Reset(plateLook);
      girder->SetActive(false);
      (isModern ? modern : classic)[metres - 1]->Reset(girder);
    }
}

GameObject* BuildBeam(World& world, Kind kind) {
  static constexpr const char* kNames[] = {"RoadBeam", "Steel1Beam", "Steel2Beam", "CableBeam", "HydraulicBeam",
                                           "RevHydraulicBeam"};
  GameObject* root = world.CreateTemplate(kNames[static_cast<int>(kind)]);
  root->set_tag(Tags::kBBeam);
  bool road = kind == Kind::Road;

  GameObject* beamBody = Child(world, root, "Beam", road ? Layers::kRoadBeam : Layers::kBeam);
  Body(beamBody, 2, true);
  auto* span = beamBody->AddComponent<BoxCollider>();  // what Ctrl-click and delete rays hit
  span->set_isTrigger(true);
  beamBody->AddComponent<ResetPhysics>();
  static constexpr Color kColors[] = {Looks::kRoad, Looks::kSteel1, Looks::kSteel2, Looks::kCable, Looks::kHydraulic,
                                      Looks::kHydraulic};
  // The look is a child of the scaled body: a deck 0.3 m thick and 3 m wide, a girder
  // about 0.19 × 0.3 m (the body itself is scaled 1.2 or 0.375 across, 0.3 deep).
  // A cable shows its rope instead.
  GameObject* bodyLook = nullptr;
  if (kind != Kind::Cable) {
    bodyLook = Child(world, beamBody, "Look", beamBody->layer());
    bodyLook->transform().set_localScale(road ? Vec3{0.25f, 1, 10} : Vec3{0.5f, 1, 1});
    Looks::AddBox(bodyLook, kColors[static_cast<int>(kind)]);
  }
  GameObject* start = Child(world, root, "PointStart", Layers::kJointPoint);
  GameObject* end = Child(world, root, "PointEnd", Layers::kJointPoint);
  GameObject* checkStart = BuildEnd(world, root, start, beamBody, "CheckObj2");
  GameObject* checkEnd = BuildEnd(world, root, end, beamBody, "CheckObj");

  // The end checker also decides whether the end may rest where it is, and toggles hinge marks.
  Box2D(checkEnd, {0.2f, 0.2f});
  auto* area = checkEnd->AddComponent<DetectBeamDestroy>();
  area->Beam.Reset(root);
  area->BeamObj.Reset(beamBody);
  checkEnd->AddComponent<RedTrigControl>();

  // Welds: start body to the span, span to the end body (made on release, remade after a
  // run). A cable has none: its ends hang on its rope link.
  if (kind != Kind::Cable) {
    start->AddComponent<FixedController>()->TargetJoint.Reset(beamBody);
    beamBody->AddComponent<FixedController>()->TargetJoint.Reset(end);
  }

  // 2D parts along the middle 70 % of the span, a tenth of the beam's thickness wide: this
  // beam's crossing check, and once accepted, the body later beams must not cross. The ends
  // stay free, so beams meeting at a node at grid angles (14° and up) never touch.
  constexpr Vec2 kMiddle{0.1f, 0.7f};
  GameObject* cross = Child(world, beamBody, "CrossBeam");
  Box2D(cross, kMiddle);
  auto* crossing = cross->AddComponent<CrossBeamDestroy>();
  GameObject* body2D = Child(world, beamBody, "Beam2D");
  body2D->set_tag(Tags::kTrig2D);
  Box2D(body2D, kMiddle, false);
  crossing->Beam.Reset(root);
  crossing->BeamObj.Reset(beamBody);
  crossing->Beam2D.Reset(body2D);
  crossing->End2D.Reset(checkEnd);

  GameObject* clickTarget = Child(world, root, "PointChecker");
  clickTarget->set_tag(Tags::kPointChecker);
  Box2D(clickTarget, {4, 4})->set_enabled(false);  // sized only; presses are tested by Click2D
  clickTarget->AddComponent<Click2D>()->Destroyed.Reset(root);

  Child(world, root, "UndoTrig")->AddComponent<UndoDestroy>()->Beam.Reset(root);
  GameObject* arrowBase = Child(world, root, "ArrowBase");
  GameObject* arrow = Child(world, arrowBase, "Arrow");
  Child(world, arrowBase, "Start");
  Child(world, arrowBase, "End");
  arrowBase->AddComponent<ArrowControl>()->Arrow.Reset(arrow);
  GameObject* look = Child(world, root, "cosmetic3d");
  look->SetActive(false);
  GameObject* marker = Child(world, root, "Point2d");
  GameObject* shipTrigger = Child(world, root, "PointTrigger");
  if (kind != Kind::Cable) BuildShipProbe(world, root, shipTrigger, beamBody, bodyLook, kind);
  GameObject* tes1 = Child(world, root, "Tes1");

  auto* watch = beamBody->AddComponent<CollideSame>();
  watch->BeamSetup.Reset(root);
  watch->explObj.Reset(end->transform().Find("Explosion")->gameObject());

  auto* destroyer = root->AddComponent<Destroyer>();
  destroyer->Obj1.Reset(checkEnd);
  destroyer->Obj2.Reset(checkStart);

  auto* beam = root->AddComponent<BridgeBeam>();
  beam->StartObj.Reset(start);
  beam->EndObj.Reset(end);
  beam->BeamObj.Reset(beamBody);
  beam->CheckObj.Reset(checkEnd);
  beam->CheckObj2.Reset(checkStart);
  beam->CrossBeam.Reset(cross);
  beam->cosmetic3d.Reset(look);
  beam->Point2d.Reset(marker);
  beam->PointTrigger.Reset(shipTrigger);
  beam->Tes1.Reset(tes1);
  beam->Road = road;
  beam->Steel1 = kind == Kind::Steel1;
  beam->Steel2 = kind == Kind::Steel2;
  beam->CableBeam = kind == Kind::Cable;
  beam->IsCable = kind == Kind::Cable;
  beam->Hydraulic = kind == Kind::Hydraulic;
  beam->RevHydraulic = kind == Kind::RevHydraulic;
  beam->IsRoad2 = road;
  beam->ActiveCollider = road;
  // Heavy ram ends: the ram spring is solved against its two end bodies, so their mass sets
  // how firmly the ram holds a loaded span.
  beam->MassMultiplier = kind == Kind::Hydraulic || kind == Kind::RevHydraulic ? 40.0f : 1.0f;
  if (kind == Kind::Cable) {
    AddRopes(world, root, start, end);
    auto* label = Label(world, root)->AddComponent<ForceCable_Display>();
    label->_cable.Reset(root->GetComponent<ForceCable>());
    label->_valueText.Reset(label->gameObject()->GetComponent<TextMesh>());
    label->_beam.Reset(beam);
  }
  if (road) AddDeckLooks(world, beamBody, root);
  if (kind == Kind::Steel1 || kind == Kind::Steel2) {
    auto* load = beamBody->AddComponent<MaterialSteel1>();
    AddGirderLooks(world, beamBody, *load);
    load->Steel2 = kind == Kind::Steel2;
    load->start.Reset(start);
    load->end.Reset(end);
    load->beam.Reset(beam);
    load->rend2d.Reset(bodyLook->GetComponent<MeshRenderer>());
    // Grade 2 is the darker girder in either style.
    load->ColorModern = load->Steel2 ? 95 : 150;
    load->ColorClassic = load->Steel2 ? 80 : 120;
    auto* label = Label(world, root)->AddComponent<ForceBeam_Display>();
    label->_Beam.Reset(load);
    label->Value_text.Reset(label->gameObject()->GetComponent<TextMesh>());
  }
  if (kind == Kind::Hydraulic || kind == Kind::RevHydraulic) {
    for (GameObject* c : {checkStart, checkEnd}) c->GetComponent<CheckerPoint>()->Hydro = true;
    BuildRam(world, root, beamBody, bodyLook, start, end, kind == Kind::RevHydraulic);
  }
  if (road) {
    auto* deck = end->AddComponent<ColliderControl>();
    deck->BaseBeam.Reset(beamBody);
    deck->Object3D.Reset(look);
  }
  return root;
}

}  // namespace

BeamTemplates BeamTemplates::Build(World& world) {
  BeamTemplates t;
  t.road = BuildBeam(world, Kind::Road);
  t.steel1 = BuildBeam(world, Kind::Steel1);
  t.steel2 = BuildBeam(world, Kind::Steel2);
  t.cable = BuildBeam(world, Kind::Cable);
  t.hydraulic = BuildBeam(world, Kind::Hydraulic);
  t.revHydraulic = BuildBeam(world, Kind::RevHydraulic);
  return t;
}

GameObject* BuildJointNodeTemplate(World& world) {
  GameObject* root = world.CreateTemplate("SnapNode");
  root->set_tag(Tags::kNonSnap);
  root->set_layer(Layers::kStructure);
  Body(root, 1, true);  // the node's own body only marks the place; the point bodies carry loads

  GameObject* kanan = Child(world, root, "Kanan", Layers::kStructure);
  GameObject* kiri = Child(world, root, "Kiri", Layers::kStructure);
  for (GameObject* side : {kanan, kiri}) {
    Body(side, 5, false)->set_constraints(kFreezePosition);
    side->AddComponent<RigidPoint>();
  }
  kanan->AddComponent<FixedJoint>()->set_connectedBody(kiri->GetComponent<Rigidbody>());
  kiri->AddComponent<DestroyFixed>()->HingeDstry.Reset(kanan);

  GameObject* marker = Child(world, root, "RedObj");
  GameObject* red = Child(world, marker, "RedSnap");
  GameObject* white = Child(world, marker, "WhiteSnap");
  GameObject* childRed = Child(world, marker, "ChildRed");
  // While the node is marked, a press on its centre meets the marker first (in front of
  // the beam ends there): a double tap on it lets go of the mark.
  marker->set_layer(Layers::kJointPoint);
  auto* tapArea = marker->AddComponent<SphereCollider>();
  tapArea->set_radius(0.8f);
  tapArea->set_isTrigger(true);
  tapArea->set_enabled(false);
  marker->AddComponent<NullFixed2>()->NullObjl.Reset(marker);
  auto* weld = marker->AddComponent<NullFixed>();
  weld->Hinge.Reset(kanan);
  weld->TargetHinge.Reset(kiri);
  weld->Base.Reset(root);
  weld->RedSnap.Reset(red);
  weld->WhiteSnap.Reset(white);
  weld->ChildRed.Reset(childRed);

  // Shown while the node is in use: a dark ring behind its point.
  GameObject* snap1 = Child(world, root, "Snap1");
  GameObject* ring = Child(world, snap1, "Ring");
  ring->transform().set_localPosition({0, 0, 0.08f});
  ring->transform().set_localEulerAngles({90, 0, 0});
  ring->AddComponent<MeshRenderer>(MeshBuilder::Cylinder(0.2f, 0.04f, 20), std::make_shared<Material>(Looks::kNodeInUse));
  snap1->SetActive(false);
  GameObject* point = Child(world, root, "Point", Layers::kJointPoint);
  point->set_tag(Tags::kPoint);
  auto* sphere = point->AddComponent<SphereCollider>();
  sphere->set_radius(0.45f);
  sphere->set_isTrigger(true);
  point->AddComponent<SnapPoint>()->isBase = true;
  point->AddComponent<ScalePoint>();  // smaller when the stage opens zoomed in
  Looks::AddSphere(point, Looks::kJointPoint, 0.12f);

  GameObject* halfKanan = Child(world, root, "HalfKanan");
  GameObject* halfKiri = Child(world, root, "HalfKiri");
  GameObject* full = Child(world, root, "Full3D");
  auto* mesh = root->AddComponent<MeshControl>();
  mesh->HalfKanan.Reset(halfKanan);
  mesh->HalfKiri.Reset(halfKiri);
  mesh->Full3D.Reset(full);

  auto* node = root->AddComponent<SnapControl>();
  node->Snap1.Reset(snap1);
  node->Kanan.Reset(kanan);
  node->Kiri.Reset(kiri);
  node->RedObj.Reset(marker);

  // Free or taken by the beam ends touching it.
  auto* taken = root->AddComponent<SnapOff>();
  taken->Snap1.Reset(snap1);
  taken->Kanan.Reset(kanan);
  taken->Kiri.Reset(kiri);
  taken->SnapBase.Reset(root);
  taken->RedPoint.Reset(marker);
  GameObject* feel = Child(world, root, "Switch");
  Box2D(feel, {0.2f, 0.2f});
  feel->AddComponent<SnapOnTrigger>()->Switch.Reset(taken);
  return root;
}

GameObject* BuildAnchorTemplate(World& world) {
  GameObject* root = world.CreateTemplate("AnchorPoints");
  root->set_tag(Tags::kAnchorDelete);
  root->set_layer(Layers::kStructure);
  Body(root, 100000, true);
  GameObject* snapOnOff = Child(world, root, "SnapOnOff", Layers::kJointPoint);
  auto* sphere = snapOnOff->AddComponent<SphereCollider>();
  sphere->set_radius(0.45f);
  sphere->set_isTrigger(true);
  snapOnOff->AddComponent<SnapPoint>()->isBase = true;
  Looks::AddSphere(snapOnOff, Looks::kAnchor, 0.3f);
  GameObject* snap2d = Child(world, root, "Snap2D");
  // The anchor's joint in the test run: a pin through the beam ends resting on it.
  GameObject* snap3d = Child(world, root, "Snap3D");
  snap3d->transform().set_localEulerAngles({90, 0, 0});
  snap3d->AddComponent<MeshRenderer>(MeshBuilder::Cylinder(0.12f, 0.8f, 16), std::make_shared<Material>(Looks::kPin));
  snap3d->SetActive(false);
  auto* anchor = root->AddComponent<AnchorControl>();
  anchor->Snap2D.Reset(snap2d);
  anchor->Snap3D.Reset(snap3d);
  anchor->SnapOnOff.Reset(snapOnOff);
  root->AddComponent<DestroySnap>();

  // The part that feels the beam ends on the anchor (a simple end joint tells it too), with
  // its collar shown in the test run. Its trigger has a body of its own so it meets beam ends
  // (the anchor's body is on the structure layer).
  GameObject* touch = Child(world, root, "AnchorSnap");
  Body(touch, 1, true);
  auto* feel = touch->AddComponent<SphereCollider>();
  feel->set_radius(0.1f);  // beam ends one cell away stay clear of it
  feel->set_isTrigger(true);
  GameObject* collar = Child(world, touch, "Collar");
  collar->transform().set_localEulerAngles({90, 0, 0});
  collar->AddComponent<MeshRenderer>(MeshBuilder::Cylinder(0.2f, 0.9f, 16), std::make_shared<Material>(Looks::kPin));
  collar->SetActive(false);
  touch->AddComponent<AnchorSnap>()->Obj3D.Reset(collar);
  return root;
}

}  // namespace tw
