#pragma once
#include "construction/BeamTemplates.h"
#include "progress/StageData.h"

namespace tw {

class GameObject;
class World;

/// Turns a stage's data into its landscape template: the stage controller with its tuning,
/// "SnapPoints" with the grid builder, the anchors, terrain, snap areas and the finish
/// and fall volumes. The template is copied into the scene by the stage loader.
class StageBuilder {
 public:
  StageBuilder(World& world, const BeamTemplates& beams, GameObject* nodeTemplate, GameObject* anchorTemplate)
      : world_(world), beams_(beams), node_(nodeTemplate), anchor_(anchorTemplate) {}

  GameObject* BuildLandscape(const StageData& stage);

 private:
  void AddController(GameObject* root, const StageData& stage);
  void AddTerrain(GameObject* root, const StageData& stage);
  void AddVolumes(GameObject* root, const StageData& stage);

  World& world_;
  BeamTemplates beams_;
  GameObject* node_;
  GameObject* anchor_;
};

}  // namespace tw
