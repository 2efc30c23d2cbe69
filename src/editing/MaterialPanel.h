#pragma once
#include "platform/math/Vec3.h"

namespace tw {

class AllMaterialUI;
class Transform;

/// Builds the material panel under a canvas object: a picture and name of the selected kind
/// on top, one button per kind below (picture, name, price per metre, key), locks on what the
/// stage does not offer, and the classic-style switch at the foot. 200 × 520 canvas units;
/// `position` and `anchor` place it inside `parent` like any UI object (the pivot is its
/// centre), and it can be moved afterwards through its UiRect.
namespace MaterialPanel {
constexpr Vec2 kSize{200, 520};
AllMaterialUI* Build(Transform& parent, Vec2 position, Vec2 anchor);
}  // namespace MaterialPanel

}  // namespace tw
