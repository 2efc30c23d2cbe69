/*
 * Watches for a change of the current stage and redraws its solution as coloured sprites. Update
 * notices the new stage, Repaint finds its code and loads the file, and Paint turns each stroke
 * into a child of the picture object. Those children are the only record of the result: HasHint
 * just counts them.
 */
#include "screens/HintPicture.h"

#include <cmath>
#include <numbers>

#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/GameData.h"
#include "progress/LevelLoad.h"
#include "progress/SolutionFile.h"
#include "screens/SingleBarHint.h"

namespace tw {
namespace {

/// The sprites' own colours, by material, so the hint reads like the beams the player draws;
/// the pulse multiplies them by its opacity.
Color KindColor(const std::string& kind) {
  if (kind == "road") return {0.95f, 0.55f, 0.1f, 1};
  if (kind == "steel2") return {0.15f, 0.35f, 0.85f, 1};
  if (kind == "cable") return {0.1f, 0.1f, 0.1f, 1};
  if (kind == "hydraulic" || kind == "revhydraulic") return {0.1f, 0.6f, 0.25f, 1};
  if (kind == "hinge") return {0.9f, 0.1f, 0.6f, 1};
  // An unrecognised kind also gets this colour.
  return {0.8f, 0.1f, 0.1f, 1};  // steel 1
}

}  // namespace

bool HintPicture::HasHint() const { return picture && picture->transform().childCount() > 0; }

void HintPicture::Update() {
  if (stage.get() == BridgeSetup::Instance) return;
  // Stored before Repaint, which reads it; a stage that has gone away leaves null here, so the old
  // picture is just cleared.
  stage.Reset(BridgeSetup::Instance);
  Repaint();
  // A stage opens with its hint off, whatever the last one showed.
  if (auto* toggle = gameObject()->world().FindObjectOfType<SingleBarHint>(true)) toggle->ResetHintState();
}

void HintPicture::Repaint() {
  // Clearing first means that each early return below leaves an empty picture, not the previous
  // stage's.
  Clear();
  auto* loader = gameObject()->world().FindObjectOfType<LevelLoad>();
  stageCode = loader && stage ? loader->stageCode() : "";
  if (stageCode.empty()) return;
  std::string path = GameDataDir() + "/solutions/" + stageCode + ".json";
  auto bridge = Solution::Load(path, problem);
  if (!bridge) {
    Log::Debug("Hint: stage " + stageCode + " has no hint picture (" + problem + ")");
    return;
  }
  problem.clear();
  Paint(*bridge);
}

// Children must go immediately, since the loop ends only when the child count reaches zero.
void HintPicture::Clear() {
  if (!picture) return;
  World& world = gameObject()->world();
  while (picture->transform().childCount() > 0) world.DestroyImmediate(picture->transform().GetChild(0)->gameObject());
}

void HintPicture::Paint(const Solution& bridge) {
  // Paint is public, so it clears for callers that do not come through Repaint.
  Clear();
  if (!picture) return;
  World& world = gameObject()->world();
  for (const auto& beam : bridge.beams) {
    GameObject* part = world.CreateObject("HintBeam " + beam.kind, &picture->transform());
    Vec2 d = beam.to - beam.from;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    Vec2 mid = (beam.from + beam.to) * 0.5f;
    part->transform().set_position({mid.x, mid.y, depth});
    // A beam from (0, 0) to (3, 3) is centred on (1.5, 1.5), turned 45 degrees and about 4.24
    // long, so its sprite is 4.46 by 0.22 at the default width.
    part->transform().set_eulerAngles({0, 0, std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>});
    auto* sprite = part->AddComponent<SpriteRenderer>();
    sprite->set_sharedMaterial(std::make_shared<Material>(KindColor(beam.kind), Material::Shader::Unlit));
    sprite->sortingOrder = 5;
    // A stroke whose ends coincide has no direction to draw along, so it becomes a dot.
    if (length < 1e-3f) {
      sprite->shape = SpriteRenderer::Shape::Circle;
      sprite->size = {0.6f, 0.6f};
    } else {
      sprite->size = {length + width, width};  // reaching a little past both joint points
    }
  }
}

}  // namespace tw
