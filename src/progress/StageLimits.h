#pragma once
#include <cstddef>

namespace tw {

/// The limits of stage and solution files (docs/stage-format.md lists them for authors).
/// They sit far above any stage the game ships, and low enough that a file within them opens
/// in well under a second: a file past one is refused with one line naming the field.
namespace StageLimits {

constexpr size_t kFileBytes = 256 * 1024;  ///< a stage or solution file
constexpr float kCoordinate = 200;         ///< m, |x| and |y| of every point and box
constexpr size_t kOutlinePoints = 256;     ///< points of one bank outline
constexpr float kMinOutlineArea = 0.01f;   ///< m², a bank outline must enclose at least this
constexpr size_t kAnchors = 32;
constexpr int kGridHalfExtent = 40;        ///< grid.width and grid.height
constexpr size_t kNodes = 3000;            ///< grid block and extra nodes together
constexpr size_t kSnapAreas = 16;
constexpr size_t kVehicles = 4;
constexpr size_t kNameBytes = 80;          ///< stage and anchor names
constexpr double kScore = 1e7;             ///< InputScore, MaxScore, Star1, Star2
constexpr double kBreakForce = 1e8;        ///< N, each break force
constexpr double kMultiplier = 100;        ///< EDIT_MultiplierBeam and the colour factors
constexpr double kBodyMass = 1e3;          ///< kg, MassPoint_OnJointBeams and Mass_SnapPoints
constexpr double kVehicleMass = 1e5;       ///< kg, MassVehicle
constexpr size_t kStrokes = 500;           ///< beams and hinge marks of one solution

}  // namespace StageLimits
}  // namespace tw
