#include "editing/MaterialKeys.h"

#include "construction/BridgeSetup.h"
#include "platform/engine/Engine.h"

namespace tw {

void MaterialKeys::Update() {
  BridgeSetup* s = BridgeSetup::Instance;
  if (!s) return;
  Input& in = engine().input();
  using Select = void (BridgeSetup::*)();
  static constexpr std::pair<KeyCode, Select> kKeys[] = {
      {KeyCode::Alpha1, &BridgeSetup::ChangeRoad},  {KeyCode::Alpha2, &BridgeSetup::ChangeSteel1},
      {KeyCode::Alpha3, &BridgeSetup::ChangeSteel2}, {KeyCode::Alpha4, &BridgeSetup::ChangeCable},
      {KeyCode::Alpha5, &BridgeSetup::Hydraulic},    {KeyCode::Alpha6, &BridgeSetup::RevHydraulic},
      {KeyCode::Alpha7, &BridgeSetup::LockUnlock},
  };
  for (auto [key, select] : kKeys)
    if (in.GetKeyDown(key)) (s->*select)();
}

}  // namespace tw
