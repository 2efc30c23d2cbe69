#pragma once
#include <string>

#include "platform/math/Vec3.h"

namespace tw {

class GameObject;
class Transform;

/// One map page of stage cards, as the menu's carousel and the in-stage map page show it:
/// the heading, eight cards (code, picture, best stars; closed ones say why) in two rows,
/// and the map's lock cover. Built inactive when `active` is false (the carousel switches
/// pages on as they come into view, and the cards read the store then).
namespace MapPage {
/// Stars over all stages needed to open map `map`'s page.
int LockMinimum(int map);
/// The code whose stars open the A stage of map `map` (empty: always open).
std::string KodeOnlyA(int map);
GameObject* Build(Transform& parent, int map, bool inGame, Vec2 position, bool active);
}  // namespace MapPage

}  // namespace tw
