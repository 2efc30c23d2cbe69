/*
 * Joins the map group's number and this button's letter into a stage code, then tints the button's
 * image by that stage's stored stars.
 */
#include "progress/ColorButtonMap.h"

#include "platform/ui/UiImage.h"
#include "progress/ButtonColor.h"
#include "progress/StoredStars.h"

namespace tw {

void ColorButtonMap::VisitRefs(RefVisitor& v) { v(ParentMap); }

void ColorButtonMap::Start() {
  if (!ParentMap) return;
  MapTitle = ParentMap->NumberMap + ThisCodeMap;
  if (auto* image = gameObject()->GetComponent<UiImage>()) image->color = For(StoredStars(engine(), MapTitle));
}

}  // namespace tw
