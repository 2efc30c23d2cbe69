/*
 * Colours a steel beam by the load on its end joints and picks the girder mesh that fits its
 * length. Start gathers the hinges, checkers and stage settings; Update then reads the loads in a
 * test run and writes the colour to whichever look is visible. ChangeRoad and AllOff work on the
 * girders alone, through the style that ChooseStyle copies into the _road references. A girder
 * borrows the 2D look's material.
 */
#include "structure/MaterialSteel1.h"

#include <algorithm>

#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"
#include "construction/CheckerPoint.h"
#include "construction/InstantiateSteel1.h"
#include "platform/engine/World.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "structure/ForceCable.h"
#include "structure/HingeController.h"
#include "testrun/MoveShip.h"

namespace tw {

void MaterialSteel1::Start() {
  _setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>());
  _ship.Reset(gameObject()->world().FindObjectOfType<MoveShip>());
  if (_setup) {
    ColorMultiplier = Steel2 ? _setup->ColorMultiSteel2 : _setup->ColorMultiSteel1;
    ResetBaseColor(_setup->Modern);
  }
  _startHinge.Reset(start ? start->GetComponent<HingeController>() : nullptr);
  _endHinge.Reset(end ? end->GetComponent<HingeController>() : nullptr);
  _check1.Reset(ForceCable::CheckerOf(start.get()));
  _check2.Reset(ForceCable::CheckerOf(end.get()));
}

void MaterialSteel1::ResetBaseColor(bool modern) {
  NoColor1 = NoColor2 = NoColor3 = modern ? ColorModern : ColorClassic;
  if (rend2d) rend2d->material().color = LoadColor(0);
  if (rend3d) rend3d->material().color = LoadColor(0);
}

Color MaterialSteel1::LoadColor(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  Color base{NoColor1 / 255.0f, NoColor2 / 255.0f, NoColor3 / 255.0f, 1};
  // Red rises to 1 while green and blue fall to 0. With a base of 150 (0.588), t = 0.5 gives about
  // 0.794 red and 0.294 for the other two.
  return {base.r + (1 - base.r) * t, base.g * (1 - t), base.b * (1 - t), 1};
}

void MaterialSteel1::Update() {
  bool shown3d = beam && beam->OnOff;
  if (rend3d) rend3d->set_enabled(shown3d);
  if (rend2d) rend2d->set_enabled(!shown3d);
  if (!_setup || !_setup->OnOff2) return;
  if ((_startHinge && _startHinge->Broken) || (_endHinge && _endHinge->Broken)) return;  // the last colour stays
  // With 500 N on each end this is 5 + 5 = 10, and at a multiplier of 1 the ramp input below
  // becomes 0.5, halfway to red.
  force = 0.01f * ForceCable::LoadOf(_check1) + 0.01f * ForceCable::LoadOf(_check2);
  bool allowed = !_ship || _ship->AllowColor;
  // With colouring switched off or withheld by the ship the input is 0, which paints the base
  // colour instead of leaving an old one.
  _colorForce = _setup->Color && allowed ? force * 0.05f * ColorMultiplier : 0;
  Renderer* shown = shown3d ? rend3d.get() : rend2d.get();
  if (shown) shown->material().color = LoadColor(_colorForce);
}

}  // namespace tw

namespace tw {

void MaterialSteel1::ChooseStyle() {
  // Without a stage, as before Start has run, the modern style is used.
  bool modern = !_setup || _setup->Modern;
  _road1 = modern ? Road1Modern : Road1Classic;
  _road2 = modern ? Road2Modern : Road2Classic;
  _road3 = modern ? Road3Modern : Road3Classic;
  _road4 = modern ? Road4Modern : Road4Classic;
  _road5 = modern ? Road5Modern : Road5Classic;
  NoColor1 = NoColor2 = NoColor3 = modern ? ColorModern : ColorClassic;
}

void MaterialSteel1::ChangeRoad() {
  ChooseStyle();
  AllOffMeshes();
  float l = beam ? beam->Length : 0;
  // Lengths between the bands (1.95 … 2 and the like) show no girder.
  GameObject* shown = l <= 1.95f                ? _road1.get()
                      : l >= 2 && l <= 2.95f    ? _road2.get()
                      : l >= 3 && l <= 3.95f    ? _road3.get()
                      : l >= 4 && l <= 4.95f    ? _road4.get()
                      : l >= 5 && Steel2        ? _road5.get()
                                                : nullptr;
  // Cleared ahead of the early return, so it does not keep naming a girder that is now hidden.
  _instaSteel1.Reset();
  if (!shown) return;
  shown->SetActive(true);
  // The girder draws with the beam's own load-coloured material, so it turns red live with
  // the load rather than keeping the colour it had when shown.
  auto* girder = shown->GetComponent<Renderer>();
  if (girder && rend2d) girder->set_sharedMaterial(rend2d->sharedMaterial);
  _instaSteel1.Reset(shown->GetComponent<InstantiateSteel1>());
  if (_instaSteel1) _instaSteel1->Share();
}

void MaterialSteel1::AllOff() {
  // The style comes first because the _road references are empty until it has been chosen once.
  ChooseStyle();
  AllOffMeshes();
}

void MaterialSteel1::AllOffMeshes() {
  for (GameObject* o : {_road1.get(), _road2.get(), _road3.get(), _road4.get(), _road5.get()})
    if (o) o->SetActive(false);
}

}  // namespace tw
