#pragma once

namespace tw {

/// Tags and object names through which components find each other.
namespace Tags {
constexpr const char* kUntagged = "Untagged";
constexpr const char* kMainCamera = "MainCamera";
constexpr const char* kNonSnap = "NonSnap";          ///< an enabled joint node
constexpr const char* kAnchorDelete = "AnchorDelete";  ///< an anchor of the landscape
constexpr const char* kPoint = "Point";              ///< a placed beam's end point
constexpr const char* kPointChecker = "PointChecker";  ///< a placed beam's click target
constexpr const char* kAreaSnap = "AreaSnap";        ///< 2D area where a beam end may rest
constexpr const char* kTrig2D = "2DTrig";            ///< 2D body a new beam must not touch
constexpr const char* kBBeam = "BBeam";              ///< every placed beam
constexpr const char* kRoadDestroy = "RoadDestroy";  ///< a 2D area that presses a button when a beam enters it
constexpr const char* kTrigTag = "TrigTag";          ///< marker of a hinge-marked node
constexpr const char* kHydraulic = "Hydraulic";      ///< one object per hydraulic ram (its middle body)
constexpr const char* kShipLaneEnd = "Ship";         ///< the end of a ship lane: the ship stops there
constexpr const char* kShipFade = "ShipHilang";      ///< where the ship fades out
constexpr const char* kShipCollide = "ShipCollide";  ///< the warning shown when the ship hits a beam
// The joint-point triggers decide by these.
constexpr const char* kSnapOn = "SnapOn";            ///< a beam end's trigger touching a node
constexpr const char* kAnchor = "Anchor";            ///< an anchor part: a node placed on it removes itself
constexpr const char* kDetectPoint = "DetectPoint";  ///< a free node's left point body
constexpr const char* kDetectPoint1 = "DetectPoint1";  ///< a free node's right point body
constexpr const char* kAnchorPoint = "AnchorPoint";  ///< an anchor a beam end may hinge to
constexpr const char* kTrigRed = "TrigRed";          ///< a hinge-marked node's part
constexpr const char* kSnaptag = "Snaptag";          ///< a node body freed at Run by its point detector
constexpr const char* kBeamDestroyCollider = "BeamDestroyCollider";  ///< landscape a beam must not touch
constexpr const char* kDestroy = "Destroy";          ///< a joint point marked for delete
constexpr const char* kPointColor = "PointColor";    ///< node sprites the hinge-mark blink fades
constexpr const char* kFinish = "Finish";
constexpr const char* kFall = "Fall";
}  // namespace Tags

namespace Names {
constexpr const char* kBridgeBeamsContainer = "BridgeBeamsContainer";
constexpr const char* kSnapPoints = "SnapPoints";
constexpr const char* kMapSceneManager = "MapSceneManager";
constexpr const char* kAudio = "Audio";
constexpr const char* kTutorialControl = "Tutorial_Control";
constexpr const char* kDCanvasDisp = "D_CanvasDisp";
}  // namespace Names

}  // namespace tw
