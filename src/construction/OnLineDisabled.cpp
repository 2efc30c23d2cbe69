/*
 * Swaps a cable between its building rope and its test-run rope. InlineOn measures the cable,
 * shows the test-run lines, restarts their rope and turns the building rope off; InlineOff
 * reverses the switch.
 */
#include "construction/OnLineDisabled.h"

#include "construction/BridgeBeam.h"
#include "platform/render/LineRenderer.h"
#include "structure/CabelComponentChild.h"
#include "structure/CableComponent.h"

namespace tw {

int OnLineDisabled::SegmentsFor(float length) {
  struct Row {
    float upTo;  // m
    int segments;
  };
  static constexpr Row kRows[] = {{0.5f, 0}, {2, 8}, {3, 15}, {4, 23}, {5, 29}, {6, 36}, {7, 42}};
  // The first row that fits wins, so rows must stay in rising order: 2.5 m passes the 2 m row and
  // gets 15 segments, and 9 m falls through to 50.
  for (const Row& r : kRows)
    if (length <= r.upTo) return r.segments;
  return 50;
}

void OnLineDisabled::Start() {
  if (Bridge) change.Reset(Bridge->GetComponent<BridgeBeam>());
}

void OnLineDisabled::ShowLine(const Ref<GameObject>& o, bool on) {
  if (auto* l = o ? o->GetComponent<LineRenderer>() : nullptr) l->set_enabled(on);
}

void OnLineDisabled::InlineOn() {
  // Looks the beam up again in case Start has not found it yet.
  if (!change && Bridge) change.Reset(Bridge->GetComponent<BridgeBeam>());
  Panjang = change ? change->Length : 0;
  ShowLine(LineObj1, true);
  ShowLine(LineObj2, true);
  if (auto* rope = LineObj1 ? LineObj1->GetComponent<CabelComponentChild>() : nullptr) {
    rope->Relay();  // a rope left where the last run dropped it starts from the drawn cable
    rope->set_enabled(true);
  }
  if (auto* rope = LineBase ? LineBase->GetComponent<CableComponent>() : nullptr) rope->set_enabled(false);
  ShowLine(LineBase, false);
  // A cable of 0.5 m or less gives 0 and leaves totalSegments as it was.
  if (int n = SegmentsFor(Panjang); n > 0 && line1) line1->totalSegments = n;
}

void OnLineDisabled::InlineOff() {
  if (LineObj1) LineObj1->SetActive(true);  // a torn cable hid its rope
  ShowLine(LineObj1, false);
  ShowLine(LineObj2, false);
  if (auto* rope = LineBase ? LineBase->GetComponent<CableComponent>() : nullptr) rope->set_enabled(true);
  ShowLine(LineBase, true);
}

}  // namespace tw
