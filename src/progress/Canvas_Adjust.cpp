/*
 * Looks up the scene manager's ScoreManager, parses its SceneName as a stage code and moves this
 * object to the spot for that map.
 */
#include "progress/Canvas_Adjust.h"

#include "platform/engine/World.h"
#include "progress/ScoreManager.h"
#include "shared/StageCode.h"
#include "shared/Tags.h"

namespace tw {

const MethodTable* Canvas_Adjust::Methods() const {
  static const MethodTable table = MakeMethods<Canvas_Adjust>({{"Adjust", &Canvas_Adjust::Adjust}});
  return &table;
}

void Canvas_Adjust::Adjust() {
  GameObject* manager = gameObject()->world().Find(Names::kMapSceneManager);
  auto* score = manager ? manager->GetComponent<ScoreManager>() : nullptr;
  auto code = score ? StageCode::Parse(score->SceneName) : std::nullopt;
  // Any failed lookup or parse ends here, so NameMap and the position keep their former values.
  if (!code) return;
  NameMap = std::to_string(code->map);
  static constexpr Vec3 kSpots[] = {{0.62f, 0.92f, -6.6f}, {0.62f, 2, -14.8f}, {0.62f, 0.3f, -14.8f}, {0.62f, 0.2f, -17.6f}};
  // Map 3 takes kSpots[2].
  if (code->map <= 4) transform().set_position(kSpots[code->map - 1]);
}

}  // namespace tw
