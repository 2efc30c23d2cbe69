/*
 * Gives a road beam the box that wheels ride on, for the length of one test run. InPlay creates
 * the box, Update switches it on later where a hydraulic span must first come back down, and
 * OnCollisionEnter makes other bodies pass through it. InSetup undoes the ignored pairs and drops
 * the box, so deck_ is set only between those two calls. Excute works apart from this cycle and
 * fits the body's angle and its 3D look to the beam.
 */
#include "testrun/ColliderControl.h"

#include "platform/engine/World.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "construction/BridgeSetup.h"
#include "structure/ResetPhysics.h"
#include "testrun/MoveShip.h"
#include "testrun/TestRunNames.h"

namespace tw {

void ColliderControl::Start() {
  World& world = gameObject()->world();
  _setup.Reset(world.FindObjectOfType<BridgeSetup>());
  _ship.Reset(world.FindObjectOfType<MoveShip>());
}

bool ColliderControl::HydraulicSpan() const { return _setup && _setup->HydraulicMap; }

void ColliderControl::Update() {
  if (deck_ && HydraulicSpan() && _ship && _ship->AllowColor && !deck_->enabled()) deck_->set_enabled(true);
}

// A negative local x of the beam body mirrors everything: the look and the box then extend towards
// negative y.
bool ColliderControl::Flipped() const { return BaseBeam && BaseBeam->transform().localPosition().x < 0; }

void ColliderControl::Excute() {
  if (!BaseBeam) return;
  Transform& base = BaseBeam->transform();
  transform().set_localRotation(Quat::Euler(0, 0, base.localEulerAngles().z));
  if (Object3D) {
    Object3D->transform().set_localScale(base.localScale());
    float s = Flipped() ? -0.5f : 0.5f;
    Object3D->transform().set_localPosition({0, s * base.localScale().y, 0});
  }
  if (auto* pose = gameObject()->GetComponent<ResetPhysics>()) pose->UpdatePosition();
}

void ColliderControl::InPlay() {
  if (!Road || !BaseBeam) return;
  float h = BaseBeam->transform().localScale().y;
  float sign = Flipped() ? -1.0f : 1.0f;
  auto* box = gameObject()->AddComponent<BoxCollider>();
  // With the default factors, a beam 4 long gets a box 4 long centred at y = 2, so it covers 0 to
  // 4; flipped, it covers -4 to 0.
  box->set_size({SizeXscale, h * SizeYscale, 2});
  box->set_center({CenterXpos, sign * h * CenterYpos, 0});
  if (!_setup) Start();  // a deck switched to the test run before its first frame
  if (HydraulicSpan()) box->set_enabled(false);  // the span is moving: nothing rests on it yet
  deck_.Reset(box);
}

void ColliderControl::OnCollisionEnter(const Collision& collision) {
  if (!Road || !deck_ || !collision.collider || collision.gameObject->CompareTag(TestRunNames::kWheelTag)) return;
  PhysicsWorld* physics = PhysicsWorld::Of(engine());
  if (!physics) return;
  physics->IgnoreCollision(*deck_, *collision.collider);
  // Remembered so that InSetup can lift the same pair again.
  ignored_.emplace_back(collision.collider);
}

void ColliderControl::InSetup() {
  if (!Road || !deck_) return;
  // The next run's deck starts with nothing passing through it.
  if (PhysicsWorld* physics = PhysicsWorld::Of(engine()))
    for (auto& other : ignored_)
      if (other) physics->IgnoreCollision(*deck_, *other, false);
  ignored_.clear();
  // Destroy leaves the box in place until the frame ends, so it is switched off first; the Reset
  // below then makes Update and OnCollisionEnter do nothing.
  deck_->set_enabled(false);
  gameObject()->world().Destroy(deck_.get());
  deck_.Reset();
}

}  // namespace tw
