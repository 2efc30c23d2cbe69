/*
 * Samples the driver's speed each frame while the ignition is on, and writes peak, average and
 * current values to three texts on a slower repeating call. Start takes the position of the driver
 * it finds as the origin for the distance.
 */
#include "testrun/Speed_Monitor.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/ui/UiText.h"
#include "testrun/CarControl_Connect.h"
#include "testrun/NewPower.h"

namespace tw {
namespace {
void Show(const Ref<GameObject>& text, const char* label, float value) {
  if (!text) return;
  auto* t = text->GetComponent<UiText>();
  if (!t) return;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%.1f", label, static_cast<double>(value));
  t->set_text(buf);
}
}  // namespace

void Speed_Monitor::VisitRefs(RefVisitor& v) {
  v(Text_Max_Speed);
  v(Text_Avg_Speed);
  v(Text_Current_Speed);
  v(EngineScript);
  v(Engine_X2);
}

const MethodTable* Speed_Monitor::Methods() const {
  static const MethodTable table = MakeMethods<Speed_Monitor>({{"Text_Update", &Speed_Monitor::Text_Update}});
  return &table;
}

void Speed_Monitor::Start() {
  if (!record_speed) {
    set_enabled(false);
    return;
  }
  World& world = gameObject()->world();
  EngineScript.Reset(world.FindObjectOfType<CarControl_Connect>());
  Engine_X2.Reset(EngineScript ? EngineScript->gameObject()->GetComponent<NewPower>() : nullptr);
  if (EngineScript) originalPos = EngineScript->transform().position();
  // Called by name, so the string must match the entry in Methods; the texts refresh five times a
  // second.
  InvokeRepeating("Text_Update", 0, 0.2f);
}

void Speed_Monitor::Update() {
  if (!EngineScript) return;
  CarControl_Connect& driver = *EngineScript;
  if (driver.IgnitionEngine) {
    time += engine().clock().deltaTime();
    // Net distance along x over ignition time, with the distance stored last frame: 20 m after 4 s
    // gives 5. The check avoids dividing by zero before any time has passed.
    Avg_Speed = time > 0 ? totaldistance / time : 0;
    Current_Speed = driver.Speed;
    Max_Speed = std::max(Max_Speed, driver.Speed);
  } else if (!(Engine_X2 && Engine_X2->Finished)) {
    // With the ignition off the readings clear, unless the vehicle has finished: then the last
    // speeds stay on show.
    time = Max_Speed = Avg_Speed = Current_Speed = totaldistance = 0;
  }
  totaldistance = driver.transform().position().x - originalPos.x;
}

void Speed_Monitor::Text_Update() {
  Show(Text_Max_Speed, "Max = ", Max_Speed);
  Show(Text_Avg_Speed, "Avg. = ", Avg_Speed);
  Show(Text_Current_Speed, "Speed = ", Current_Speed);
}

}  // namespace tw
