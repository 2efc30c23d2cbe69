#pragma once
#include <cstdint>

namespace tw {

/// The game's layer set-up. The ray masks below are part of the contract between the code
/// and the templates: 4096 finds joint points, 1536 finds beam bodies.
namespace Layers {
constexpr int kDefault = 0;
constexpr int kTerrain = 8;
constexpr int kRoadBeam = 9;     ///< road deck bodies
constexpr int kBeam = 10;        ///< every other beam body
constexpr int kStructure = 11;   ///< joint nodes' and beam ends' bodies
constexpr int kJointPoint = 12;  ///< anything a press can start a beam from
constexpr int kShipProbe = 13;   ///< the beams' ship probes: they meet the ship only
constexpr int kVehicle = 14;
constexpr int kVolume = 15;     ///< the landscape's "Finish" and "Fall" volumes

constexpr std::uint32_t Mask(int layer) { return 1u << layer; }
constexpr std::uint32_t kJointPointMask = Mask(kJointPoint);          // 4096
constexpr std::uint32_t kBeamBodyMask = Mask(kRoadBeam) | Mask(kBeam);  // 1536
static_assert(kJointPointMask == 4096 && kBeamBodyMask == 1536);
}  // namespace Layers

}  // namespace tw
