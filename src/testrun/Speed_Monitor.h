#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class CarControl_Connect;
class NewPower;

/// A debug readout of the test vehicle's speeds (active only with `record_speed`).
class Speed_Monitor : public Behaviour<Speed_Monitor> {
 public:
  bool record_speed = false;
  Ref<GameObject> Text_Max_Speed, Text_Avg_Speed, Text_Current_Speed;  ///< UI texts

  // ----- run-time state -----
  float time = 0;  ///< s with the ignition on
  Ref<CarControl_Connect> EngineScript;
  Ref<NewPower> Engine_X2;
  float Max_Speed = 0, Avg_Speed = 0, Current_Speed = 0;
  Vec3 originalPos{};
  float totaldistance = 0;  ///< m along x from the start

  void Start() override;
  void Update() override;
  void Text_Update();
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;
};

}  // namespace tw
