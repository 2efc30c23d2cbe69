#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Color.h"

namespace tw {

class BridgeSetup;

/// The hinge marker of a joint node: manages the weld between the node's two point bodies.
/// A marked node lets its weld go at the start of the test run and welds again where the
/// bodies are once the hydraulic sequence reports back.
class NullFixed : public Behaviour<NullFixed> {
 public:
  Ref<GameObject> Hinge;        ///< carries the weld (a fixed joint)
  Ref<GameObject> TargetHinge;  ///< whose body the weld holds
  Ref<GameObject> Base;         ///< the node carrying MeshControl
  Ref<GameObject> RedSnap, WhiteSnap, ChildRed;
  bool mark = false;
  bool Joint = false;
  bool off = false;   ///< weld re-made in this test run
  bool off2 = false;  ///< weld released in this test run
  bool RedOn = false;  ///< automatic blink (template value)
  float necessaryTime = 2.5f;
  float elapsed = 0;
  tw::Color colorEnd{1, 0, 0, 1}, colorStart{1, 1, 1, 1};
  bool DestroyHinge = false;

  void Awake() override;
  void Update() override;
  void JointOn();
  void JointOff();
  void VisitRefs(RefVisitor& v) override {
    for (Ref<GameObject>* r : {&Hinge, &TargetHinge, &Base, &RedSnap, &WhiteSnap, &ChildRed}) v(*r);
  }

 private:
  void Weld();
  /// The blink's colour steps on every sprite tagged "PointColor".
  void FadePointColors();
  void ShowSprite(bool red);
  /// The marker's own collider (if any) takes presses only while the node is marked.
  void SetTapArea(bool on);
  bool spriteShown_ = true;
};

}  // namespace tw
