#pragma once

namespace tw {

class GameObject;
class Transform;
class World;

/// The menu's rating pieces: the dialog, its automatic offer, a Rate button beside the
/// Language button under `buttonParent` (the menu's canvas, under every dialog; hidden once
/// rated or without a store page), and the update box.
void AddMenuRating(World& world, Transform& buttonParent);
/// The finish panel's rating dialog and its Rate button at the card's top right; returns
/// the dialog (the panel's `RateObj`).
GameObject* AddFinishRating(World& world, Transform& finishPanel);

}  // namespace tw
