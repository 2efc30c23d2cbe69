#pragma once
#include <string>

#include "construction/BridgeBuilderGUI.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiButton.h"
#include "progress/SolutionFile.h"
#include "support/StageFixture.h"
#include "testrun/CarControl_Connect.h"
#include "testrun/NewPower.h"
#include "testrun/UI_PedalInput.h"
#include "testrun/VehicleKit.h"

namespace tw::test {

/// A real stage, built and test-run as a player would: solution strokes through the
/// pointer, Play, the Run button and the pedals.
class TestRunFixture : public StageFixture {
 protected:
  void SetUp() override {}

  /// A stage turned into one long flat bank (x −60 … 400, top at y = 0) with the finish far
  /// ahead: the vehicles drive on solid ground, no bridge needed.
  void OpenFlat(const std::string& code, const std::function<void(StageData&)>& more = {}) {
    Open(code, [&](StageData& s) {
      s.banks = {{{-60, -12}, {400, -12}, {400, 0}, {-60, 0}}};
      s.finish = {{350, 0}, {354, 4}};
      if (more) more(s);
    });
  }

  void BuildSolution(const std::string& path) {
    std::string error;
    auto solution = Solution::Load(path, error);
    ASSERT_TRUE(solution) << error;
    for (const auto& stroke : solution->beams) {
      Key(Solution::KeyFor(stroke.kind));
      Drag(stroke.from, stroke.to);
    }
  }

  void Play() {
    Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>()->Play();
    Frames(1);
  }
  void PressRun() {
    world().Find("Run")->GetComponent<UiButton>()->Press();
    Frames(1);
  }
  UI_PedalInput* Pedal(bool gas) {
    for (auto* p : world().FindObjectsOfType<UI_PedalInput>(true))
      if (p->IsGas == gas) return p;
    return nullptr;
  }
  void GasDown() { Pedal(true)->OnUiPointerDown(); }
  void GasUp() { Pedal(true)->OnUiPointerUp(); }
  void BrakeDown() { Pedal(false)->OnUiPointerDown(); }
  void BrakeUp() { Pedal(false)->OnUiPointerUp(); }

  /// Runs whole physics steps (frames as long as one step).
  void Steps(int n) { engine().RunFrames(n, engine().clock().fixedDeltaTime()); }
  void Seconds(double s) { Steps(static_cast<int>(s / engine().clock().fixedDeltaTime() + 0.5)); }

  NewPower* Lead() {
    for (auto* p : world().FindObjectsOfType<NewPower>())
      if (p->Front) return p;
    return nullptr;
  }
  CarControl_Connect* Driver(NewPower* p = nullptr) { return (p ? p : Lead())->gameObject()->GetComponent<CarControl_Connect>(); }
  VehicleKit* Kit(NewPower* p = nullptr) { return (p ? p : Lead())->gameObject()->GetComponent<VehicleKit>(); }
  Rigidbody* Body(NewPower* p = nullptr) { return (p ? p : Lead())->gameObject()->GetComponent<Rigidbody>(); }
  float X(NewPower* p = nullptr) { return (p ? p : Lead())->transform().position().x; }

  /// Play, Run on, and wait until the lookups are done and the vehicle is released.
  void StartRun() {
    Play();
    PressRun();
    Seconds(1.4);
  }

  static std::string DataFile(const std::string& rel) { return GameDataDir() + "/" + rel; }
};

}  // namespace tw::test
