#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Vec3.h"

namespace tw {

/// One row of the stage camera table.
struct StageCameraData {
  std::string StageName;  ///< "Stage A" … "Stage H"
  float CameraZoom = 0;   ///< depth (z) of the three camera targets
  Vec2 Cam1{};            ///< test-run view target
  Vec2 Cam2{};            ///< building view target
  Vec2 MainCam{};         ///< the camera's own start
  float RangeX = 0, RangeY = 0;  ///< half-widths of the pan area
};

struct MapCameraData {
  std::string MapName;  ///< "MAP " + number
  std::vector<StageCameraData> Stages;  ///< A … H
};

/// The camera framing of all 128 stages (16 maps × 8 stages), built at creation.
class CameraDataMaster : public Behaviour<CameraDataMaster> {
 public:
  std::vector<MapCameraData> MapDatabase;

  void Awake() override { GenerateStructure(); }
  /// The row of a stage code such as "4H"; none for an unknown code.
  std::optional<StageCameraData> GetCameraData(std::string_view mapCode) const;
  void GenerateStructure();

 private:
  static StageCameraData CreateStage(std::string name, float zoom, float c1y, float c2y, float mainY, float rangeY);
  void AddUniformMap(int mapNum, float zoom, float c1y, float c2y, float mainY, float rangeY);
  void AddMap(int mapNum, std::vector<StageCameraData> rows);
};

}  // namespace tw
