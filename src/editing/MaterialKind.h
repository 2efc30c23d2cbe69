#pragma once
#include <array>
#include <optional>

namespace tw {

class BridgeSetup;

/// The six beam kinds and the hinge-mark tool, in the order of the material panel and of
/// the keys 1–7.
enum class MaterialKind { Road, Steel1, Steel2, Cable, Hydraulic, RevHydraulic, Unlock };

namespace Materials {
constexpr std::array<MaterialKind, 7> kAll{MaterialKind::Road,      MaterialKind::Steel1,       MaterialKind::Steel2,
                                           MaterialKind::Cable,     MaterialKind::Hydraulic,    MaterialKind::RevHydraulic,
                                           MaterialKind::Unlock};

/// What the player reads on the panel.
const char* DisplayName(MaterialKind kind);
/// Whether the stage offers the kind: road and steel 1 always; steel 2 with `Beam2Map`,
/// cables with `CableMap`, both rams and the hinge-mark tool with `HydraulicMap`.
bool IsOffered(const BridgeSetup& stage, MaterialKind kind);
/// Price per metre on the stage's map; none for the hinge-mark tool.
std::optional<float> PricePerMetre(const BridgeSetup& stage, MaterialKind kind);
/// Selects the kind on the stage controller (its ChangeRoad … LockUnlock). The caller checks
/// IsOffered first; this does not.
void Select(BridgeSetup& stage, MaterialKind kind);
/// The kind the controller has selected now.
MaterialKind Selected(const BridgeSetup& stage);
}  // namespace Materials

}  // namespace tw
