/*
 * Shows a beam's road deck in 3D. Start finds the beam and the stage controller and notes both
 * styles' colours; ChangeRoad, ShipColor and ResetShipColor depend on what it found. Decks() fixes
 * the order in which the eight decks are addressed, and modern() decides which half applies.
 */
#include "editing/MaterialRoad.h"

#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"

namespace tw {
namespace {
// The drawing part is the deck's first child; a deck that is not set gives null, which the callers
// test for.
Renderer* DeckRenderer(GameObject* deck) {
  Transform* first = deck ? deck->transform().GetChild(0) : nullptr;
  return first ? first->gameObject()->GetComponent<Renderer>() : nullptr;
}
}  // namespace

void MaterialRoad::VisitRefs(RefVisitor& v) {
  v(rend3d);
  v(rend2d);
  for (Ref<GameObject>* r : {&Beam, &Road1, &Road2, &Road3, &Road4, &Road1Modern, &Road2Modern, &Road3Modern, &Road4Modern})
    v(*r);
  v(_beam);
  v(_setup);
}

// ChangeRoad computes indices into this order: classic decks for 1 to 4 m at 0 to 3, modern ones
// at 4 to 7.
std::array<GameObject*, 8> MaterialRoad::Decks() const {
  return {Road1.get(), Road2.get(), Road3.get(), Road4.get(), Road1Modern.get(), Road2Modern.get(), Road3Modern.get(),
          Road4Modern.get()};
}

// Without a stage controller the modern look applies.
bool MaterialRoad::modern() const { return !_setup || _setup->Modern; }

void MaterialRoad::Start() {
  _beam.Reset(Beam ? Beam->GetComponent<BridgeBeam>() : nullptr);
  _setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>());
  // Each style's own deck colour, restored after a ship has passed. (Taking each from the
  // other style's deck would paint a modern deck in the classic colour.)
  if (Renderer* r = DeckRenderer(Road4Modern.get()); r && r->sharedMaterial) _colorModern = r->sharedMaterial->color;
  if (Renderer* r = DeckRenderer(Road4.get()); r && r->sharedMaterial) _colorClassic = r->sharedMaterial->color;
}

void MaterialRoad::FixedUpdate() {
  // The flat look is hidden while the beam's OnOff is set; with no beam it stays visible.
  if (rend2d) rend2d->set_enabled(!(_beam && _beam->OnOff));
}

void MaterialRoad::ChangeRoad() {
  // Hiding everything first leaves at most one deck showing, and none when the beam is missing or
  // shorter than 1 m.
  AllOff();
  float length = _beam ? _beam->Length : 0;
  if (length < 1) return;
  // Rounds down to whole metres and stops at 4. A 2.5 m beam gives 2, hence index 1 in the classic
  // style and 5 in the modern; a beam of 4 m or more uses the 4 m deck.
  int metres = length < 2 ? 1 : length < 3 ? 2 : length < 4 ? 3 : 4;
  GameObject* deck = Decks()[static_cast<size_t>(metres - 1 + (modern() ? 4 : 0))];
  if (deck) deck->SetActive(true);
}

void MaterialRoad::AllOff() {
  for (GameObject* deck : Decks())
    if (deck) deck->SetActive(false);
}

void MaterialRoad::ChangeMass_Beam(float mass) {
  if (auto* body = gameObject()->GetComponent<Rigidbody>()) body->set_mass(mass);
}

void MaterialRoad::ShipColor() {
  Color tint = modern() ? Color{25 / 255.0f, 0, 80 / 255.0f, 1} : Color{0, 0, 139 / 255.0f, 1};
  // Hidden decks are tinted as well, so the result does not depend on which one is showing.
  for (GameObject* deck : Decks())
    if (Renderer* r = DeckRenderer(deck)) r->material().color = tint;
}

void MaterialRoad::ResetShipColor() {
  Color base = modern() ? _colorModern : _colorClassic;
  for (GameObject* deck : Decks())
    if (Renderer* r = DeckRenderer(deck)) r->material().color = base;
}

}  // namespace tw
