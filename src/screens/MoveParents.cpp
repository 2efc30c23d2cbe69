/*
 * Turns the bridge drawn so far into the hint picture by way of the solution file: MoveChild has
 * HintPrefabs write it, then Repaint loads it back and paints, so a file that fails to load leaves
 * the picture as it was.
 */
#include "screens/MoveParents.h"

#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "progress/SolutionFile.h"
#include "screens/HintPicture.h"
#include "screens/HintPrefabs.h"

namespace tw {

const MethodTable* MoveParents::Methods() const {
  static const MethodTable table = MakeMethods<MoveParents>({{"MoveChild", &MoveParents::MoveChild}});
  return &table;
}

void MoveParents::MoveChild() {
  if (!gameObject()->activeInHierarchy()) return;
  if (auto* author = gameObject()->GetComponent<HintPrefabs>()) author->Keep();
  Repaint();
}

void MoveParents::Repaint() {
  auto* author = gameObject()->GetComponent<HintPrefabs>();
  std::string file = author ? author->Target() : "";
  if (!Child || file.empty()) return;
  std::string error;
  auto kept = Solution::Load(file, error);
  if (!kept) {
    Log::Debug("Hint authoring: no picture yet (" + error + ")");
    return;
  }
  // Inactive painters are searched too, because the hint picture is switched off whenever the hint
  // is.
  for (HintPicture* painter : gameObject()->world().FindObjectsOfType<HintPicture>(true))
    if (painter->picture == Child.get()) painter->Paint(*kept);
}

}  // namespace tw
