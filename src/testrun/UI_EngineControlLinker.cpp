/*
 * Ties the pedals' visibility to the Run toggle by polling it. Start finds the toggle and hides
 * both pedals for the build phase. Update compares the toggle's Active with _isUIActive and calls
 * ShowPedals when they differ, so a change is handled and logged once.
 */
#include "testrun/UI_EngineControlLinker.h"

#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "testrun/SingleBar.h"
#include "testrun/VehicleInputBroadcaster.h"

namespace tw {

void UI_EngineControlLinker::Start() {
  Log::Debug("<color=magenta>[LINKER: START]</color> Script Linker hidup di objek: " + gameObject()->name());
  // The scene creates the Run toggle before any other toggle, so the first one found is it.
  _gameState.Reset(gameObject()->world().FindObjectOfType<SingleBar>(true));
  if (!_gameState)
    Log::Error("<color=red>[LINKER: FATAL ERROR]</color> SingleBar TIDAK DITEMUKAN di scene ini!");
  else
    Log::Debug("<color=magenta>[LINKER: START]</color> SingleBar berhasil dideteksi.");
  if (!GasButton || !BrakeButton) {
    Log::Error("<color=red>[LINKER: ERROR]</color> GasButton / BrakeButton masih kosong! Assign objek tombolnya.");
    return;
  }
  Log::Debug("<color=magenta>[LINKER: START]</color> Mematikan (Hide) tombol Gas & Brake untuk fase Build awal.");
  // _isUIActive is still false here and matches the hidden pedals; if the toggle is already on,
  // the next Update shows them.
  GasButton->SetActive(false);
  BrakeButton->SetActive(false);
}

void UI_EngineControlLinker::ShowPedals(bool on) {
  if (GasButton) GasButton->SetActive(on);
  if (BrakeButton) BrakeButton->SetActive(on);
  // Set even when a button is unassigned, otherwise Update would repeat the switch and its log
  // lines on each frame.
  _isUIActive = on;
}

void UI_EngineControlLinker::Update() {
  // Searches again on each frame until a broadcaster exists, and once more when the reference
  // becomes empty. The pedals do not depend on the result.
  if (!_broadcaster) {
    _broadcaster.Reset(gameObject()->world().FindObjectOfType<VehicleInputBroadcaster>());
    if (_broadcaster) Log::Debug("<color=green>[LINKER: KENDARAAN]</color> Kendaraan ditemukan! (Bypass referensi diaktifkan)");
  }
  if (!_gameState) return;
  if (_gameState->Active && !_isUIActive) {
    Log::Debug("<color=green>[LINKER: TRIGGER]</color> Sinyal RUN diterima dari SingleBar.");
    ShowPedals(true);
    Log::Debug("<color=green>[LINKER: TRIGGER]</color> Tombol Gas & Brake sekarang terlihat.");
  } else if (!_gameState->Active && _isUIActive) {
    Log::Debug("<color=orange>[LINKER: TRIGGER]</color> Sinyal BUILD diterima. Mematikan tombol...");
    ShowPedals(false);
  }
}

void UI_EngineControlLinker::VisitRefs(RefVisitor& v) {
  v(GasButton);
  v(BrakeButton);
  v(_broadcaster);
  v(_gameState);
}

}  // namespace tw
