/*
 * Swaps a node's meshes as the component is switched: enabling hides all three, disabling shows
 * the full mesh or, with `Half` set, just the halves whose side has a connection.
 */
#include "structure/MeshControl.h"

#include "construction/SnapControl.h"

namespace tw {

namespace {
void Show(const Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void MeshControl::OnEnable() {
  Show(HalfKanan, false);
  Show(HalfKiri, false);
  Show(Full3D, false);
}

void MeshControl::OnDisable() {
  if (Half) {
    auto* node = gameObject()->GetComponent<SnapControl>();
    Show(HalfKanan, node && node->JumlahKananConnect > 0);
    Show(HalfKiri, node && node->JumlahKiriConnect > 0);
    Show(Full3D, false);
  } else {
    Show(HalfKanan, false);
    Show(HalfKiri, false);
    Show(Full3D, true);
  }
}

}  // namespace tw
