/*
 * Counts presses and turns odd or even into a state: Call only adds one, and the next Update shows
 * or hides the indicator and sets Active, which other components poll. A toggle not marked
 * StartVehicle also drives the stage's Color, while one that is marked has its count cleared when
 * no test run is on.
 */
#include "testrun/SingleBar.h"

#include <cmath>

#include "shared/ChildAt.h"
#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "testrun/TestRunNames.h"

namespace tw {
const MethodTable* SingleBar::Methods() const {
  static const MethodTable table = MakeMethods<SingleBar>({{"Call", &SingleBar::Call}});
  return &table;
}

void SingleBar::Start() {
  Check = 0;
  World& world = gameObject()->world();
  if (isColorForce) {
    GameObject* canvas = world.FindIncludingInactive(TestRunNames::kCanvasButton2);
    if (!canvas)
      Log::Error("CRITICAL ERROR (SingleBar): '1N_CanvasButton2' tidak ditemukan di scene ini! Apakah objeknya mati/berbeda nama?");
    Bar.Reset(ChildAt(ChildAt(canvas, 2), 0));
  } else {
    GameObject* run = world.FindIncludingInactive(TestRunNames::kRunIndicator);
    if (!run) Log::Error("CRITICAL ERROR (SingleBar): Objek 'Run' tidak ditemukan di scene ini!");
    Bar.Reset(ChildAt(run, 0));
  }
}

void SingleBar::Call() {
  Check += 1;
  Log::Debug("<color=yellow>TOMBOL RUN DIKLIK!</color> Nilai Check sekarang: " + std::to_string(static_cast<int>(Check)));
}

// Three presses leave a remainder of 1, so on; a fourth leaves 0, so off. The reset at the end
// comes after the state is applied, so a cleared toggle goes dark one Update later.
void SingleBar::Update() {
  // Without an indicator nothing below runs: presses still count, but Active stays false.
  if (!Bar) return;
  BridgeSetup* setup = BridgeSetup::Instance;
  // The state is re-applied every frame; only the log lines mark a change.
  if (std::fmod(Check, 2.0f) == 1) {
    if (!Active) Log::Debug("<color=cyan>FASE RUN DIMULAI:</color> Kendaraan harusnya jalan & Tombol Gas/Brake muncul.");
    Bar->SetActive(true);
    Active = true;
    if (!StartVehicle && setup) setup->Color = true;
  } else {
    if (Active) Log::Debug("<color=orange>FASE BUILD / KEMBALI:</color> Game reset ke mode awal.");
    Bar->SetActive(false);
    Active = false;
    if (!StartVehicle && setup) setup->Color = false;
  }
  // The Run toggle only stays on during the test run.
  if (StartVehicle && setup && !setup->OnOff2) Check = 0;
}

}  // namespace tw
