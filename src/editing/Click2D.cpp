#include "editing/Click2D.h"

#include <cmath>

#include "construction/StageUi.h"
#include "editing/Undo/Destroyer.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "services/AudioManager.h"
#include "shared/Tags.h"

namespace tw {

bool Click2D::PointerInside() const {
  auto* box = gameObject()->GetComponent<BoxCollider2D>();
  Camera* cam = Camera::main(engine());
  if (!box || !cam) return false;
  Ray ray = cam->ScreenPointToRay(engine().input().mousePosition());
  if (std::fabs(ray.direction.z) < 1e-6f) return false;
  Vec3 p = ray.GetPoint(-ray.origin.z / ray.direction.z);
  // The box in the object's own frame (rotation about z and scale).
  Vec3 local = transform().InverseTransformPoint(p);
  Vec2 o = box->offset();
  Vec2 half = box->size() * 0.5f;
  return std::fabs(local.x - o.x) <= half.x && std::fabs(local.y - o.y) <= half.y;
}

void Click2D::Update() {
  if (!BisaDihapus || !engine().input().GetMouseButtonDown(0) || !Destroyed || !PointerInside()) return;
  if (StageUi::PointerOverUi(engine())) return;  // a press on a widget (or a panel over the beam) is not a tap on it
  if (auto* d = Destroyed->GetComponent<Destroyer>()) d->DeleteUndoable();
  if (GameObject* audio = gameObject()->world().Find(Names::kAudio))
    if (auto* sound = audio->GetComponent<AudioManager>()) sound->DeleteSound();
}

}  // namespace tw
