/*
 * Turns a placed template into a bridge beam and carries it through drawing, pricing, test run and
 * reset. StartLayout sets BeamState to 0; while it stays 0, Update drags the free end after the
 * pointer and refits the body, and releasing the button runs FinalizeLayout, which sets masses,
 * welds, books the cost and moves BeamState to 1. SetToPlay then hands the bodies to physics, and
 * ResetToSetup takes them back to the building pose. PositionBeam derives the body's pose and
 * Length from the two ends, and masses and prices build on that result.
 */
#include "construction/BridgeBeam.h"

#include <cmath>
#include <limits>

#include "construction/ArrowControl.h"
#include "construction/BridgeSetup.h"
#include "construction/CheckerPoint.h"
#include "construction/CollideSame.h"
#include "construction/PointDetect3DNon.h"
#include "construction/OnLineDisabled.h"
#include "construction/RedTrigControl.h"
#include "construction/SnapPoint.h"
#include "camera/PerspectivePan.h"
#include "construction/Tint.h"
#include "editing/MaterialRoad.h"
#include "editing/Undo/Destroyer.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "services/AudioManager.h"
#include "shared/Layers.h"
#include "structure/Cable_Spring.h"
#include "structure/CrossBeamDestroy.h"
#include "structure/DetectBeamDestroy.h"
#include "structure/FixedController.h"
#include "structure/HingeController.h"
#include "structure/HydraulicOnoff.h"
#include "structure/MaterialSteel1.h"
#include "structure/ResetPhysics.h"
#include "testrun/ColliderControl.h"
#include "testrun/MoveTrigger.h"

namespace tw {
namespace {

// Both lookups accept an empty reference and return null for it, so callers test only the result,
// whether the object or just its component is absent.
Rigidbody* BodyOf(const Ref<GameObject>& o) { return o ? o->GetComponent<Rigidbody>() : nullptr; }

template <class T>
T* On(const Ref<GameObject>& o) {
  return o ? o->GetComponent<T>() : nullptr;
}

/// Where the pointer ray meets the building plane z = 0 (the ray's origin when parallel).
Vec3 PointerOnBuildingPlane(Engine& engine) {
  // Solves origin.z + t * direction.z = plane z for t. With the plane at 0, a ray from z = -10
  // with direction z 0.5 gives t = 20. The epsilon test keeps a nearly parallel ray from dividing
  // by almost zero, and without a camera the result is a default Vec3.
  Camera* cam = Camera::main(engine);
  if (!cam) return {};
  Ray ray = cam->ScreenPointToRay(engine.input().mousePosition());
  if (std::fabs(ray.direction.z) < std::numeric_limits<float>::epsilon()) return ray.origin;
  float t = (BridgeSetup::_gridOrigin.z - ray.origin.z) / ray.direction.z;
  return ray.GetPoint(t);
}

}  // namespace

// arrow_ is not among the visited references; GetArrow finds it by child name on first use.
void BridgeBeam::VisitRefs(RefVisitor& v) {
  for (Ref<GameObject>* r : {&StartObj, &EndObj, &BeamObj, &CheckObj, &CheckObj2, &CrossBeam, &cosmetic3d, &Point2d,
                             &PointTrigger, &Tes1, &_beam, &_pointStart, &_pointEnd})
    v(*r);
  v(bridgeSetupParent);
  v(_setup);
  v(_break1);
  v(_break2);
  v(_nonBreak1);
  v(_nonBreak2);
  v(_mtrRoad);
  v(_mtrSteel1);
  v(_zoom);
}

// ----- placement -----

void BridgeBeam::StartLayout(Vec3 clickPosition, GameObject*, BridgeSetup* bs) {
  // The root moves first, so the children found below start out at the clicked point. They are
  // looked up by name, and a missing one leaves its reference empty, which the drag and
  // positioning code tolerates.
  transform().set_position(clickPosition);
  Transform& t = transform();
  _beam.Reset(t.Find("Beam") ? t.Find("Beam")->gameObject() : nullptr);
  _pointStart.Reset(t.Find("PointStart") ? t.Find("PointStart")->gameObject() : nullptr);
  _pointEnd.Reset(t.Find("PointEnd") ? t.Find("PointEnd")->gameObject() : nullptr);
  for (auto* end : {_pointStart.get(), _pointEnd.get()}) {
    if (!end) continue;
    if (auto* sp = end->GetComponent<SnapPoint>()) {
      sp->bridgeSetupParent.Reset(bs);
      sp->bridgeBeamParent.Reset(this);
    }
    // Kinematic ends follow the positions set during the drag instead of being moved by forces;
    // SetToPlay lifts this.
    if (auto* body = end->GetComponent<Rigidbody>()) body->set_isKinematic(true);
  }
  BeamState = 0;
}

void BridgeBeam::Start() {
  _setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>());
  _zoom.Reset(gameObject()->world().FindObjectOfType<PerspectivePan>());
  BridgeSetup* s = _setup.get();
  // Only one pair of joint references is filled, depending on the map kind. ResetCheckerPoints and
  // SetToPlay branch on the same flag, so it must not change after this point.
  if (NonHydroMap) {
    _nonBreak1.Reset(On<PointDetect3DNon>(EndObj));
    _nonBreak2.Reset(On<PointDetect3DNon>(StartObj));
  } else {
    _break1.Reset(On<HingeController>(EndObj));
    _break2.Reset(On<HingeController>(StartObj));
  }
  // The first matching kind flag wins and picks the breaking force given to both end checkers.
  // Only road and steel beams take their MassMultiplier from the setup; cables and rams keep the
  // value they already have.
  if (s) {
    if (Road) {
      MassMultiplier = s->MassPoint_OnJointBeams;
      _mtrRoad.Reset(On<MaterialRoad>(BeamObj));
      if (_mtrRoad) _mtrRoad->ChangeMass_Beam(s->MassPoint_OnJointBeams);
      SetCheckerForce(s->MaxPowerRoad);
      if (bridgeSetupParent && bridgeSetupParent->COM_ForRoadMap1)
        for (auto* body : {BodyOf(EndObj), BodyOf(StartObj)})
          if (body) body->ResetCenterOfMass();
    } else if (Steel1 || Steel2) {
      MassMultiplier = s->MassPoint_OnJointBeams;
      _mtrSteel1.Reset(On<MaterialSteel1>(BeamObj));
      SetCheckerForce(Steel1 ? s->MaxPowerBeam1 : s->MaxPowerBeam2);
    } else if (CableBeam) {
      SetCheckerForce(s->MaxPowerCable);
    } else if (Hydraulic) {
      SetCheckerForce(s->MaxPowerHydro);
    } else if (RevHydraulic) {
      SetCheckerForce(s->RevMaxPowerHydro);
    }
  }
  engine().clock().set_timeScale(1);
}

void BridgeBeam::SetCheckerForce(float force) {
  for (auto* c : {On<CheckerPoint>(CheckObj), On<CheckerPoint>(CheckObj2)})
    if (c) c->TargetForce = force;
}

// The drag runs before the button test, so on the frame of release the beam is finalized at that
// frame's pointer position. Once FinalizeLayout sets BeamState to 1, only the OnOff copy
// continues.
void BridgeBeam::Update() {
  if (_setup) OnOff = _setup->OnOff2;
  if (BeamState != 0) return;
  HandleLayoutDrag();
  if (!_release && _zoom) _zoom->ZoomStop();  // the camera holds still while a beam is drawn
  if (engine().input().GetMouseButtonUp(0)) FinalizeLayout();
}

void BridgeBeam::HandleLayoutDrag() {
  Vec3 hit = PointerOnBuildingPlane(engine());
  bool unlock = bridgeSetupParent && bridgeSetupParent->Unlock;
  // The start end stays put and only the far end moves, to the snap point computed from the
  // pointer, the start and MAX_BEAM_DISTANCE. While Unlock is set the far end keeps its place, but
  // the body is still refitted below.
  if (_pointEnd && _pointStart && !unlock) {
    Vec3 start = _pointStart->transform().position();
    _pointEnd->transform().set_position(BridgeSetup::GetSnapPointFromPosition(hit, start, MAX_BEAM_DISTANCE));
  }
  if (!Road)
    if (auto* pose = On<ResetPhysics>(_pointEnd)) pose->UpdatePosition();
  IsRoadBeam = IsRoad2;
  PositionBeam();
}

// Derives everything from the two end positions, so it can be called repeatedly without drift. The
// body's long axis is its local y, hence the extra 90 degrees and Length as the y scale. Ends at
// (0, 0) and (3, 4) give a middle of (1.5, 2), a Length of 5 and an angle of about 143 degrees.
void BridgeBeam::PositionBeam() {
  if (!_beam || !_pointStart || !_pointEnd) return;
  Vec3 s = _pointStart->transform().position();
  Vec3 e = _pointEnd->transform().position();
  Vec3 d = e - s;
  Transform& body = _beam->transform();
  body.set_position(s + d * 0.5f);
  body.set_localRotation(Quat::Euler(0, 0, std::atan2(d.y, d.x) * 57.29578f + 90.0f));
  Length = d.Length();
  if (IsRoadBeam) {
    body.set_localScale({1.2f, Length, 0.3f});
    // The offset does not add up over frames, because set_position above has just put the body
    // back on the exact middle.
    body.set_localPosition(body.localPosition() + offset);
    _beam->set_layer(Layers::kRoadBeam);
    // A deck drawn right to left is turned the same way up as one drawn left to right.
    Vec3 world = body.eulerAngles();
    // Drawn left to right along x, the angle is 0 + 90 = 90 and stays. Drawn right to left it is
    // 180 + 90 = 270, which is over 180 and is turned back to 90.
    if (world.z > 180.0f) {
      Vec3 local = body.localEulerAngles();
      body.set_localEulerAngles({local.x, local.y, local.z - 180.0f});
    }
  } else {
    body.set_localScale({0.375f, Length, 0.3f});
    _beam->set_layer(Layers::kBeam);
  }
  // The delete-mode click target lies along the beam: its box (4, 4) spans the beam's length.
  if (Transform* target = transform().Find("PointChecker")) {
    target->set_position(s + d * 0.5f);
    target->set_localRotation(Quat::Euler(0, 0, std::atan2(d.y, d.x) * 57.29578f));
    // A Length of 2 gives an x scale of 0.5, and 4 * 0.5 = 2 covers the beam. The 0.01 floor keeps
    // the scale above zero while both ends still coincide.
    target->set_localScale({std::max(Length, 0.01f) / 4.0f, 0.1f, 1});
  }
}

// Runs once per drawn beam, on button release. The order matters: PositionBeam has already set the
// scale and Length read here, and the cost is booked before OverPrice is tested.
void BridgeBeam::FinalizeLayout() {
  BridgeSetup* bs = bridgeSetupParent.get();
  for (auto* checker : {On<CheckerPoint>(CheckObj), On<CheckerPoint>(CheckObj2)})
    if (checker) checker->InPosition();
  if (auto* area = On<DetectBeamDestroy>(CheckObj)) area->Excute();
  if (CheckObj) Tint::SetRenderersEnabled(CheckObj.get(), false);
  if (auto* cross = On<CrossBeamDestroy>(CrossBeam)) cross->Excute();
  if (!IsCable && BeamObj) {
    // The y scale is the beam's length, so a length of 2 with a multiplier of 0.5 gives each end a
    // mass of 1. The 0.01 floor keeps a very short beam from producing a zero mass.
    float mass = BeamObj->transform().localScale().y * MassMultiplier;
    for (auto* body : {BodyOf(StartObj), BodyOf(EndObj)})
      if (body) body->set_mass(std::max(mass, 0.01f));
  }
  if (ActiveCollider)
    if (auto* deck = On<ColliderControl>(EndObj)) deck->Excute();
  // Cables hold by their link and rams by their spring: only the other beams are welded.
  if (!IsCable && !Hydraulic && !RevHydraulic) {
    if (auto* weld = On<FixedController>(StartObj)) weld->OnJoint();
    if (auto* weld = On<FixedController>(BeamObj)) weld->OnJoint();
  }
  Arooww();
  BeamState = 1;
  // Comes before AddCost, yet a rejected beam of zero length adds nothing, since its price is
  // multiplied by a Length of 0.
  DestroyIfSamePosition();
  AddCost();
  _release = true;
  if (_zoom) _zoom->ZoomStart();
  if (Point2d) gameObject()->world().Destroy(Point2d.get());
  if (bs && bs->Unlock)
    if (auto* toggle = On<RedTrigControl>(CheckObj)) toggle->RedFire();
  // The beam is already charged here. Refund takes back exactly that amount, at the latest when
  // OnDestroy runs. The early return also skips the steel turn below.
  if (bs && bs->OverPrice) {
    Reject();
    bs->WarnCost();
    return;
  }
  // A body whose middle lies left of the root, or level with it as in a vertical beam, gets its
  // cosmetic mesh turned. Half turns about x and z together equal a half turn about y.
  if ((Steel1 || Steel2) && BeamObj && cosmetic3d && BeamObj->transform().localPosition().x <= 0)
    cosmetic3d->transform().set_localEulerAngles({180, 0, 180});
}

void BridgeBeam::Reject() {
  if (auto* d = gameObject()->GetComponent<Destroyer>()) d->DestroyObjectUndo();
}

void BridgeBeam::DestroyIfSamePosition() {
  if (!_pointStart || !_pointEnd) return;
  float d = Vec3::Distance(_pointStart->transform().position(), _pointEnd->transform().position());
  // No positive float is smaller than denorm_min, so this holds only for a distance of exactly 0;
  // ends that are merely close are kept.
  if (d < std::numeric_limits<float>::denorm_min()) Reject();
}

float BridgeBeam::PricePerUnit() const { return PriceOnMap(bridgeSetupParent ? bridgeSetupParent->NumberMap : 1); }

// Price per unit of length. Only Steel2 depends on the map: a beam of length 2 costs 300 on map 3
// and 500 on map 4. Kinds not tested here, road and Steel1 among them, cost 100.
float BridgeBeam::PriceOnMap(int map) const {
  if (Steel2) return map < 4 ? 150.0f : 250.0f;
  if (CableBeam) return 400.0f;
  if (Hydraulic || RevHydraulic) return 550.0f;
  return 100.0f;
}

void BridgeBeam::AddCost() {
  BridgeSetup* bs = bridgeSetupParent.get();
  if (!bs) return;
  // charged_ remembers the amount actually added, so a later refund does not depend on the Length
  // or map at that time.
  charged_ = PricePerUnit() * Length;
  bs->FinalCost += charged_;
  bs->MouseRelease();
}

void BridgeBeam::Refund() {
  // Exactly what was charged: the cost returns to its value before the placement.
  if (charged_ != 0 && bridgeSetupParent) {
    bridgeSetupParent->FinalCost -= charged_;
    bridgeSetupParent->ShowScore();
  }
  // Zeroing the amount makes a second call harmless, for example a refund followed by OnDestroy,
  // and it is also what lets Recharge book the beam again.
  charged_ = 0;
}

void BridgeBeam::Recharge() {
  BridgeSetup* bs = bridgeSetupParent.get();
  // A non-zero charge means the beam is already in the total, so repeated calls cannot count it
  // twice.
  if (charged_ != 0 || !bs) return;
  charged_ = PricePerUnit() * Length;
  bs->FinalCost += charged_;
  bs->ShowScore();
}

void BridgeBeam::OnDestroy() { Refund(); }

ArrowControl* BridgeBeam::GetArrow() {
  if (!arrow_)
    if (Transform* t = transform().Find("ArrowBase")) arrow_ = t->gameObject()->GetComponent<ArrowControl>();
  return arrow_;
}

void BridgeBeam::Arooww() {
  if (auto* a = GetArrow()) a->DestroyArrow();
}

void BridgeBeam::Arrow() {
  if (auto* a = GetArrow()) a->OffArrow();
}

// ----- enable / disable (building / test run) -----

void BridgeBeam::OnEnable() {
  for (auto* end : {EndObj.get(), StartObj.get()}) {
    if (!end) continue;
    if (auto* pose = end->GetComponent<ResetPhysics>()) pose->set_enabled(true);
    if (auto* sp = end->GetComponent<SnapPoint>()) sp->set_enabled(true);
    // The trigger sphere exists only while the beam is enabled; OnDisable removes it again.
    AddSphereCollider(end, 0.75f);
  }
  if (auto* watch = On<CollideSame>(BeamObj)) watch->set_enabled(true);
  if (Tes1) Tes1->SetActive(true);
}

void BridgeBeam::OnDisable() {
  for (auto* end : {EndObj.get(), StartObj.get()}) {
    if (!end) continue;
    if (auto* pose = end->GetComponent<ResetPhysics>()) pose->set_enabled(false);
    if (auto* sp = end->GetComponent<SnapPoint>()) sp->set_enabled(false);
    SafeDestroySphereCollider(end);
  }
  if (auto* watch = On<CollideSame>(BeamObj)) watch->set_enabled(false);
  if (Tes1) Tes1->SetActive(false);
}

void BridgeBeam::AddSphereCollider(GameObject* object, float radius) {
  auto* sphere = object->GetComponent<SphereCollider>();
  // A sphere queued for destruction is still found until the frame ends. Reusing it after a
  // disable and enable in the same frame would leave the end without a collider, so a new one is
  // added.
  if (!sphere || sphere->destroy_pending()) sphere = object->AddComponent<SphereCollider>();
  sphere->set_radius(radius);
  sphere->set_isTrigger(true);
}

void BridgeBeam::SafeDestroySphereCollider(GameObject* object) {
  if (auto* sphere = object->GetComponent<SphereCollider>()) {
    sphere->set_enabled(false);  // gone from the world now, removed at the end of the frame
    object->world().Destroy(sphere);
  }
}

// Switches the existing end spheres on without creating any; an end whose sphere OnDisable has
// removed is skipped.
void BridgeBeam::AllowSnapping() {
  for (auto* end : {StartObj.get(), _pointEnd.get()})
    if (end)
      if (auto* sphere = end->GetComponent<SphereCollider>()) sphere->set_enabled(true);
}

void BridgeBeam::NotAllowSnapping() {
  for (auto* end : {StartObj.get(), _pointEnd.get()})
    if (end)
      if (auto* sphere = end->GetComponent<SphereCollider>()) sphere->set_enabled(false);
}

void BridgeBeam::Change_Mass_Joint() {
  if (!BeamObj) return;
  // Same formula as in FinalizeLayout, for use when MassMultiplier or the length has changed; the
  // y scale must already be up to date from PositionBeam.
  float mass = BeamObj->transform().localScale().y * MassMultiplier;
  for (auto* body : {BodyOf(StartObj), BodyOf(EndObj)})
    if (body) body->set_mass(std::max(mass, 0.01f));
}

// ----- test run -----

void BridgeBeam::SetToPlay() {
  // The probes, deck and checkers are switched to play before the bodies stop being kinematic, so
  // they are set when physics takes over.
  if (!CableBeam)
    if (auto* probe = On<MoveTrigger>(PointTrigger)) probe->InPlay();
  Arrow();
  if (ActiveCollider)
    if (auto* deck = On<ColliderControl>(EndObj)) deck->InPlay();
  if (IsCable)
    if (auto* lines = gameObject()->GetComponent<OnLineDisabled>()) lines->InlineOn();
  if (NonHydroMap) {
    for (auto* end : {_nonBreak1.get(), _nonBreak2.get()})
      if (end) end->Play();
  } else {
    for (auto* checker : {On<CheckerPoint>(CheckObj), On<CheckerPoint>(CheckObj2)})
      if (checker) checker->Play();
  }
  bool ram = Hydraulic || RevHydraulic;
  // A cable's body only marks where it was drawn (its rope is what shows): it stays put. A
  // ram's middle body has no joint: it is carried along between the ends by its look.
  for (auto* body : {BodyOf(_pointStart), BodyOf(_pointEnd), IsCable || ram ? nullptr : BodyOf(BeamObj)}) {
    if (!body) continue;
    body->set_isKinematic(false);
    // A body that was resting may be asleep, so it is woken to react to gravity and its joints at
    // once.
    body->WakeUp();
  }
  if (auto* link = On<Cable_Spring>(StartObj)) link->InPlay();
  if (ram)
    if (auto* look = gameObject()->GetComponent<HydraulicOnoff>()) look->OnExcuteHydro();
  if (_mtrRoad) _mtrRoad->ChangeRoad();
  if (_mtrSteel1) _mtrSteel1->ChangeRoad();
  if (cosmetic3d) cosmetic3d->SetActive(true);
}

// Undoes SetToPlay and Break. Parts are reactivated and their poses reset first, then the bodies
// become kinematic, and only then does PositionBeam refit the body, because it reads the restored
// end positions.
void BridgeBeam::ResetToSetup() {
  if (auto* a = GetArrow()) a->OnArrow();
  if (!CableBeam)
    if (auto* probe = On<MoveTrigger>(PointTrigger)) probe->InSetup();
  if (!IsCable && !Hydraulic && !RevHydraulic) {
    if (auto* weld = On<FixedController>(StartObj)) weld->InSetup();
    if (auto* weld = On<FixedController>(BeamObj)) weld->InSetup();
  }
  if (ActiveCollider)
    if (auto* deck = On<ColliderControl>(EndObj)) deck->InSetup();
  if (auto* link = On<Cable_Spring>(StartObj)) link->InSetup();
  if (Hydraulic || RevHydraulic)
    if (auto* look = gameObject()->GetComponent<HydraulicOnoff>()) look->OffExcuteHydro();
  if (_mtrRoad) _mtrRoad->AllOff();
  if (_mtrSteel1) _mtrSteel1->AllOff();
  ResetCheckerPoints();
  if (IsCable)
    if (auto* lines = gameObject()->GetComponent<OnLineDisabled>()) lines->InlineOff();
  for (auto* o : {EndObj.get(), StartObj.get(), BeamObj.get()})
    if (o) o->SetActive(true);
  AltBreak = false;
  for (auto* o : {_beam.get(), _pointStart.get(), _pointEnd.get()})
    if (o)
      if (auto* pose = o->GetComponent<ResetPhysics>()) pose->Reset();
  for (auto* checker : {On<CheckerPoint>(CheckObj), On<CheckerPoint>(CheckObj2)})
    if (checker) checker->Draw();
  // Only decks lose their box here; it is queued for destruction, not removed on the spot.
  if (IsRoad2 && BeamObj)
    if (auto* deck = BeamObj->GetComponent<BoxCollider>()) gameObject()->world().Destroy(deck);
  for (auto* body : {BodyOf(_pointStart), BodyOf(_pointEnd), BodyOf(BeamObj)})
    if (body) body->set_isKinematic(true);
  PositionBeam();
  // Shows the ends again after Break has hidden them.
  for (auto* o : {_pointStart.get(), _pointEnd.get()})
    if (o) Tint::SetRenderersEnabled(o, true);
  BeamState = 1;
  RestorePackIfBroken(StartObj.get());
  RestorePackIfBroken(EndObj.get());
}

void BridgeBeam::ResetCheckerPoints() {
  // Uses the same joint kind that Start resolved. Ends or checkers that broke in the run are
  // redrawn through DrawBroke, the others through Draw.
  if (NonHydroMap) {
    for (auto* end : {_nonBreak1.get(), _nonBreak2.get()}) {
      if (!end) continue;  // a template without the simple joint skips that end
      if (end->Broken)
        end->DrawBroke();
      else
        end->Draw();
    }
    return;
  }
  for (auto* checker : {On<CheckerPoint>(CheckObj), On<CheckerPoint>(CheckObj2)}) {
    if (!checker) continue;
    if (checker->Broken)
      checker->DrawBroke();
    else
      checker->Draw();
  }
}

void BridgeBeam::RestorePackIfBroken(GameObject* end) {
  // By now the end checker's reset has cleared the end's Broken flag, so the hidden joint
  // mesh itself tells that the end broke.
  if (!end) return;
  if (auto* hinge = end->GetComponent<HingeController>(); hinge && hinge->Pack3D && !hinge->Pack3D->activeSelf())
    hinge->Pack3D->SetActive(true);
}

// Hides the renderers of the two ends and leaves the objects active; ResetToSetup clears the flag
// and shows them again.
void BridgeBeam::Break() {
  AltBreak = true;
  for (auto* o : {_pointStart.get(), _pointEnd.get()})
    if (o) Tint::SetRenderersEnabled(o, false);
}

}  // namespace tw
