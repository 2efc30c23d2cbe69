#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Vec3.h"

namespace tw {

class Camera;

/// Pan and zoom of the stage camera, which looks along +z at the building plane.
///
/// One finger (or the mouse) drags the view so the world point first pressed stays under
/// the pointer; a pinch or the wheel moves the camera along z between `zoomOutMin` (the
/// farthest) and `zoomOutMax`. The camera stays inside a rectangle that widens with how far
/// the player has zoomed in. While building, dragging pans only in drag mode (`dragOn`);
/// during the test run it always pans. Arrow keys / WASD pan and + / − zoom as well.
class PerspectivePan : public Behaviour<PerspectivePan> {
 public:
  // ----- template -----
  Ref<Camera> cam;          ///< the camera whose position pans (own object's camera if unset)
  float groundZ = 0;        ///< z of the plane drags are measured on, m
  float zoomOutMin = -17;   ///< farthest camera z, m (from the stage camera table)
  float zoomOutMax = -8;    ///< nearest camera z, m
  float PosXOutMin = -6, PosXOutMax = 0, PosYOutMin = -4, PosYOutMax = 2;  ///< base pan rectangle, m
  float MultiplyIncrease = 0.1f;  ///< rectangle growth per metre zoomed in
  Ref<GameObject> CamTarget;      ///< centre of the vertical range during the test run
  float keyPanSpeed = 0.6f;       ///< arrow-key pan, camera distances per second

  // ----- run-time state -----
  Vec3 touchStart{};        ///< world point under the pointer when the press began, m
  float CurrentZoom = -17;  ///< camera local z, m
  bool StopPan = false;     ///< one-finger panning is suspended
  float CekTouch = 0;       ///< 2 after a pinch until every finger is lifted, else 0
  float Increase = 0;       ///< metres zoomed in, 0 .. zoomOutMax − zoomOutMin
  bool zoomlocked = false;  ///< a control holds the camera still
  bool onMovingCamera = false;  ///< the sideways camera slider is held
  bool dragMode = false;    ///< the player switched drag mode on while building

  void ZoomStop() { StopPan = zoomlocked = true; }
  void ZoomStart() { StopPan = zoomlocked = false; }
  void dragOn();
  void dragOff();
  /// Fully zoomed out; `Increase` (and so the rectangle's width) is kept.
  void OriginZoom() { CurrentZoom = zoomOutMin; }
  /// One wheel notch in or out (the on-screen + and − buttons).
  void ZoomInStep() { ChangeZoom(1); }
  void ZoomOutStep() { ChangeZoom(-1); }
  void offScript() { set_enabled(false); }
  void onScript() { set_enabled(true); }
  /// Where the ray from the camera through the pointer meets the plane z = `z` (the ray's
  /// origin when it runs parallel to the plane).
  Vec3 GetWorldPosition(float z) const;
  /// Rectangle growth for the current `Increase`.
  float Growth() const { return MultiplyIncrease * Increase + 1; }

  void Awake() override;
  void Update() override;
  void VisitRefs(RefVisitor& v) override {
    v(cam);
    v(CamTarget);
  }
  const MethodTable* Methods() const override;

 private:
  void Pinch();
  void Pan();
  void KeyboardMoves();
  void ChangeZoom(float change);
  void ClampToRectangle();

  bool pressOnUi_ = false;  // the press began on a widget: it is not a drag of the view
};

}  // namespace tw
