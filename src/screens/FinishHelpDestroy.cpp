#include "screens/FinishHelpDestroy.h"

#include "platform/engine/World.h"

namespace tw {

const MethodTable* FinishHelpDestroy::Methods() const {
  static const MethodTable table = MakeMethods<FinishHelpDestroy>({{"DestroyTarget", &FinishHelpDestroy::DestroyTarget}});
  return &table;
}

void FinishHelpDestroy::DestroyTarget() {
  if (TargetObj) gameObject()->world().Destroy(TargetObj.get());
}

}  // namespace tw
