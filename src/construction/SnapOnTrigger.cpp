/*
 * Passes SnapOn contacts on to Switch, which keeps the count and decides whether a contact counts;
 * without a Switch they are ignored.
 */
#include "construction/SnapOnTrigger.h"

#include "construction/SnapOff.h"
#include "platform/physics/Collider2D.h"
#include "shared/Tags.h"

namespace tw {

void SnapOnTrigger::OnTriggerEnter2D(Collider2D& other) {
  if (Switch && other.CompareTag(Tags::kSnapOn)) Switch->Plus();
}

void SnapOnTrigger::OnTriggerExit2D(Collider2D& other) {
  if (Switch && other.CompareTag(Tags::kSnapOn)) Switch->Min();
}

}  // namespace tw
