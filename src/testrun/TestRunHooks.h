#pragma once
#include <memory>
#include <string>

namespace tw {

class Engine;
class GameObject;
class World;
struct StageData;

/// Where the test run plugs into the gameplay scene, the stage builder and the headless tool.

/// Adds the scene objects the test run needs (Run toggle and pedals, sound objects' parts,
/// launch platform, stop target …) to the gameplay scene.
void BuildTestRunObjects(Engine& engine);

/// Adds the stage's test vehicles to its landscape template.
void BuildStageVehicles(World& world, GameObject* landscapeRoot, const StageData& stage);

/// Adds the stage's ship (every stage has one; only a stage with a lane sails it) and the
/// lane's volumes to its landscape template.
void BuildStageShip(World& world, GameObject* landscapeRoot, const StageData& stage);

/// Headless driving: switches the Run toggle on and holds the gas pedal, through the same
/// calls the on-screen controls make.
void HeadlessDriveStart(Engine& engine);

struct DriveReport {
  bool hasVehicle = false;
  bool handedOver = false;      ///< the finish or fail hand-over has happened
  std::string result = "timeout";  ///< "finish", "fall" or "timeout"
  float vehicleX = 0;
};
/// Watches the stage's vehicles through a run (found once, when the watch is made).
class DriveWatch {
 public:
  explicit DriveWatch(Engine& engine);
  ~DriveWatch();
  DriveReport Status() const;

 private:
  struct Vehicles;
  std::unique_ptr<Vehicles> vehicles_;
};

}  // namespace tw
