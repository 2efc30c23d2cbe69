#pragma once

namespace tw {

class GameObject;
class World;

/// The six beam templates, built by code. Each is a root ("BBeam") with the children the
/// beam component finds by name: "Beam" (the body), "PointStart" and "PointEnd" (end
/// bodies with their checkers "CheckObj2" and "CheckObj"), "CrossBeam", "Beam2D",
/// "PointChecker", "UndoTrig", "ArrowBase", "cosmetic3d", "Point2d", "PointTrigger", "Tes1".
struct BeamTemplates {
  GameObject* road = nullptr;
  GameObject* steel1 = nullptr;
  GameObject* steel2 = nullptr;
  GameObject* cable = nullptr;
  GameObject* hydraulic = nullptr;
  GameObject* revHydraulic = nullptr;

  static BeamTemplates Build(World& world);
};

/// The joint-node template of the grid: root (tag "NonSnap") with the point bodies "Kanan"
/// and "Kiri" welded together, the hinge marker "RedObj", "Snap1" and the clickable "Point".
GameObject* BuildJointNodeTemplate(World& world);

/// The anchor template (tag "AnchorDelete"): a fixed body with child 0 "SnapOnOff" (the
/// clickable sphere), "Snap2D" and "Snap3D". The stage's snap areas cover the anchors.
GameObject* BuildAnchorTemplate(World& world);

}  // namespace tw
