/*
 * Turns pointer, wheel and key input into camera movement, once per frame. Update notes where a
 * press began, lets either a pinch or a drag act, adds wheel and key steps, and clamps last. Zoom
 * input changes only CurrentZoom and Increase; ClampToRectangle then writes CurrentZoom into the
 * local z, so it has to follow them. Dragging moves the transform of cam, while the keys and the
 * clamp move this object's own.
 */
#include "camera/PerspectivePan.h"

#include <algorithm>
#include <cmath>

#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

namespace tw {
namespace {

/// Building (the stage controller lets beams snap): panning waits for drag mode.
bool Building() { return BridgeSetup::Instance && BridgeSetup::Instance->AllowSnap; }
bool TestRunning() { return BridgeSetup::Instance && BridgeSetup::Instance->OnOff2; }

}  // namespace

const MethodTable* PerspectivePan::Methods() const {
  static const MethodTable table = MakeMethods<PerspectivePan>({
      {"ZoomStop", &PerspectivePan::ZoomStop},
      {"ZoomStart", &PerspectivePan::ZoomStart},
      {"dragOn", &PerspectivePan::dragOn},
      {"dragOff", &PerspectivePan::dragOff},
      {"OriginZoom", &PerspectivePan::OriginZoom},
      {"ZoomInStep", &PerspectivePan::ZoomInStep},
      {"ZoomOutStep", &PerspectivePan::ZoomOutStep},
      {"offScript", &PerspectivePan::offScript},
      {"onScript", &PerspectivePan::onScript},
  });
  return &table;
}

void PerspectivePan::Awake() {
  if (!cam) cam.Reset(gameObject()->GetComponent<Camera>());
}

void PerspectivePan::dragOn() {
  if (zoomlocked || !Building()) return;
  StopPan = false;
  dragMode = true;
}

void PerspectivePan::dragOff() {
  if (zoomlocked || !Building()) return;
  StopPan = true;
  // StopPan stays set while building, because Update clears it only outside building.
  dragMode = false;
}

Vec3 PerspectivePan::GetWorldPosition(float z) const {
  if (!cam) return transform().position();
  Ray ray = cam->ScreenPointToRay(engine().input().mousePosition());
  if (std::abs(ray.direction.z) < 1e-6f) return ray.origin;
  // Distance along the ray to the plane: from z = -17 with direction.z = 0.5, the plane z = 0 is
  // met at t = 34.
  float t = (z - ray.origin.z) / ray.direction.z;
  return ray.GetPoint(t);
}

void PerspectivePan::Update() {
  Input& input = engine().input();
  if (input.GetMouseButtonDown(0)) {
    touchStart = GetWorldPosition(groundZ);
    auto* ui = engine().GetSystem<UiSystem>();
    // Decided once per press, so a drag that starts on a widget and slides off it still does not
    // pan.
    pressOnUi_ = ui && ui->IsPointerOverUI();
  }
  // Cleared only when no touch is left: the finger remaining after a pinch would otherwise pan
  // from an old touchStart and make the view jump.
  if (input.touchCount() == 0) CekTouch = 0;
  if (input.touchCount() >= 2)
    Pinch();
  else if (input.GetMouseButton(0))
    Pan();

  float wheel = input.mouseScrollDelta();
  if (wheel > 0) ChangeZoom(1);
  if (wheel < 0) ChangeZoom(-1);
  KeyboardMoves();

  CurrentZoom = std::clamp(CurrentZoom, zoomOutMin, zoomOutMax);
  Increase = std::clamp(Increase, 0.0f, std::max(0.0f, zoomOutMax - zoomOutMin));
  ClampToRectangle();
  // Outside building a suspended pan lasts only until here, unless the slider is held.
  if (!Building() && !onMovingCamera) StopPan = false;
}

void PerspectivePan::ChangeZoom(float change) {
  CurrentZoom += change;
  Increase += change;
}

void PerspectivePan::Pinch() {
  Touch a = engine().input().GetTouch(0), b = engine().input().GetTouch(1);
  float now = (a.position - b.position).Length();
  // Taking away the deltas gives last frame's finger distance; spreading from 250 to 300 zooms in
  // by 0.5 m.
  float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Length();
  ChangeZoom((now - before) * 0.01f);
  CekTouch = 2;
}

void PerspectivePan::Pan() {
  if (CekTouch != 0 || StopPan || pressOnUi_ || !cam) return;
  if (Building() && !dragMode) return;  // until the switch is found and turned on, drags draw
  Transform& moved = cam->transform();
  // touchStart stays fixed during the drag: pressed at x = 2 with the pointer now over x = 3, the
  // camera moves by -1, which brings x = 2 back under the pointer.
  moved.set_position(moved.position() + (touchStart - GetWorldPosition(groundZ)));
}

void PerspectivePan::KeyboardMoves() {
  Input& input = engine().input();
  if (input.GetKeyDown(KeyCode::Plus)) ChangeZoom(1);
  if (input.GetKeyDown(KeyCode::Minus)) ChangeZoom(-1);
  // The lock stops key panning only; the zoom keys above still work.
  if (zoomlocked) return;
  float dx = 0, dy = 0;
  if (input.GetKey(KeyCode::LeftArrow) || input.GetKey(KeyCode::A)) dx -= 1;
  if (input.GetKey(KeyCode::RightArrow) || input.GetKey(KeyCode::D)) dx += 1;
  if (input.GetKey(KeyCode::DownArrow) || input.GetKey(KeyCode::S)) dy -= 1;
  if (input.GetKey(KeyCode::UpArrow) || input.GetKey(KeyCode::W)) dy += 1;
  if (dx == 0 && dy == 0) return;
  // The same key press moves the same share of the view at any zoom.
  float step = keyPanSpeed * std::abs(CurrentZoom - groundZ) * engine().clock().unscaledDeltaTime();
  // With the default keyPanSpeed and groundZ, a held key pans 10.2 m per second at z = -17 and 4.8
  // at z = -8, even when game time is scaled.
  Vec3 p = transform().localPosition();
  transform().set_localPosition({p.x + dx * step, p.y + dy * step, p.z});
}

void PerspectivePan::ClampToRectangle() {
  float k = Growth();
  Vec3 p = transform().localPosition();
  // std::clamp needs its bounds in order, hence the min and max. With the default edges and
  // Increase = 5, k is 1.5 and x may run from -9 to 0.
  float x = std::clamp(p.x, std::min(PosXOutMin * k, PosXOutMax * k), std::max(PosXOutMin * k, PosXOutMax * k));
  float y;
  if (TestRunning()) {
    // In the test run the range grows about a centre instead of about zero: k = 1.5 with the
    // default edges allows 4.5 m above and below c.
    float c = CamTarget ? CamTarget->transform().localPosition().y : (PosYOutMin + PosYOutMax) * 0.5f;
    float h = std::abs((PosYOutMax - PosYOutMin) * 0.5f) * k;
    y = std::clamp(p.y, c - h, c + h);
  } else {
    y = std::clamp(p.y, std::min(PosYOutMin * k, PosYOutMax * k), std::max(PosYOutMin * k, PosYOutMax * k));
  }
  transform().set_localPosition({x, y, CurrentZoom});
}

}  // namespace tw
