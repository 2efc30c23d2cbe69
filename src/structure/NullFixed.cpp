/*
 * Runs a node's hinge mark. `JointOn` and `JointOff` switch its look, tag, tap area and the `mark`
 * flag, and `Update` polls `BridgeSetup` to act on that flag. On a marked node `OnOff2` removes
 * the weld and `HydroConnect` adds one, each held to a single time by its own latch. `JointOff`
 * welds directly, so a node that loses its mark is held again.
 */
#include "structure/NullFixed.h"

#include "construction/BridgeSetup.h"
#include "construction/Tint.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "shared/Tags.h"
#include "structure/MeshControl.h"

namespace tw {

void NullFixed::Awake() {
  if (ChildRed) ChildRed->transform().set_localPosition({0, 0, 50});  // out of sight
  ShowSprite(false);
}

void NullFixed::ShowSprite(bool red) {
  if (RedSnap) RedSnap->SetActive(red);
  if (WhiteSnap) WhiteSnap->SetActive(!red);
}

void NullFixed::SetTapArea(bool on) {
  if (auto* area = gameObject()->GetComponent<SphereCollider>()) area->set_enabled(on);
}

void NullFixed::Weld() {
  if (!Hinge) return;
  auto* weld = Hinge->GetComponent<FixedJoint>();
  // A weld already waiting to be destroyed can still be found here. Reusing it would leave the
  // bodies loose once it goes, so a new one is added.
  if (!weld || weld->destroy_pending()) weld = Hinge->AddComponent<FixedJoint>();
  weld->set_connectedBody(TargetHinge ? TargetHinge->GetComponent<Rigidbody>() : nullptr);
}

void NullFixed::JointOn() {
  if (Base)
    if (auto* mesh = Base->GetComponent<MeshControl>()) mesh->Half = true;
  gameObject()->set_tag(Tags::kTrigTag);
  ShowSprite(true);
  SetTapArea(true);
  mark = true;
  Joint = true;
  if (ChildRed) ChildRed->transform().set_localPosition({0, 0, 0});
}

void NullFixed::JointOff() {
  if (Base)
    if (auto* mesh = Base->GetComponent<MeshControl>()) mesh->Half = false;
  gameObject()->set_tag(Tags::kUntagged);
  ShowSprite(false);
  SetTapArea(false);
  mark = false;
  Joint = false;
  Weld();
  if (ChildRed) ChildRed->transform().set_localPosition({0, 0, 50});
}

namespace {
Color Toward(Color c, Color target, float share) {
  return {c.r + (target.r - c.r) * share, c.g + (target.g - c.g) * share, c.b + (target.b - c.b) * share,
          c.a + (target.a - c.a) * share};
}
}  // namespace

void NullFixed::FadePointColors() {
  if (!RedOn) return;
  // With the default `necessaryTime` of 2.5 s the fade starts after 1 s.
  float fadeFrom = 0.4f * necessaryTime;
  bool fadeOut = elapsed > fadeFrom && !Joint;  // toward the end colour before the mark comes on
  if (!fadeOut && !Joint) return;
  for (GameObject* o : gameObject()->world().FindGameObjectsWithTag(Tags::kPointColor)) {
    auto* sprite = o->GetComponent<SpriteRenderer>();
    if (!sprite) continue;
    if (fadeOut)
      sprite->color = Toward(sprite->color, colorEnd, 0.035f);
    else if (elapsed < fadeFrom)
      sprite->color = colorEnd;
    else if (elapsed > fadeFrom)
      sprite->color = Toward(sprite->color, colorStart, 0.035f);
  }
}

void NullFixed::Update() {
  BridgeSetup* setup = BridgeSetup::Instance;
  // Automatic blink of the marker (a template option).
  if (RedOn)
    elapsed += engine().clock().fixedDeltaTime();
  else
    elapsed = 0;
  if (elapsed > necessaryTime && !Joint) {
    JointOn();
    Joint = true;
    // Back to zero before the next test, which now sees `Joint` true and would otherwise take the
    // mark off in the same frame.
    elapsed = 0;
  }
  if (elapsed > necessaryTime && Joint) {
    JointOff();
    Joint = false;
    elapsed = 0;
  }
  FadePointColors();
  if (!setup) return;
  if (setup->HydroConnect && !off && mark) {
    if (Hinge) {
      auto* weld = Hinge->AddComponent<FixedJoint>();
      weld->set_connectedBody(TargetHinge ? TargetHinge->GetComponent<Rigidbody>() : nullptr);
    }
    off = true;
  }
  if (setup->OnOff2 && mark && !off2) {
    if (Hinge)
      if (auto* weld = Hinge->GetComponent<FixedJoint>()) {
        // Disabled first so that the hold ends now, even if the destruction is carried out later.
        weld->set_enabled(false);
        gameObject()->world().Destroy(weld);
      }
    off2 = true;
  }
  // Arms the release for the next run. `off` is not touched here; `TurnOffHydro::ToOff` clears it.
  if (!setup->OnOff2) off2 = false;
  bool show = !setup->OnOff2;  // the marker's sprite shows while building only
  if (show != spriteShown_) {
    Tint::SetRenderersEnabled(gameObject(), show);
    spriteShown_ = show;
  }
}

}  // namespace tw
