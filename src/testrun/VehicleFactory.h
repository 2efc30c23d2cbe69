#pragma once
#include "platform/math/Vec3.h"

namespace tw {

class GameObject;
class World;
struct StageData;
struct VehicleClass;

/// Builds test vehicles by code: body, wheels, kit, driver, set-up and test-run controller,
/// and for a head truck its trailer behind it.
class VehicleFactory {
 public:
  explicit VehicleFactory(World& world) : world_(world) {}

  /// A vehicle of `kind` with its origin at `position`, under `parent`.
  /// `lead` marks the vehicle the player drives (it may finish the stage).
  GameObject* Build(GameObject& parent, const char* name, const VehicleClass& c, Vec3 position, float mass, bool lead);

 private:
  GameObject* Trailer(GameObject& parent, GameObject& truck, const VehicleClass& c, Vec3 hitch, float mass);
  void Wheel(GameObject& body, const char* name, Vec3 local, const VehicleClass& c);
  World& world_;
};

}  // namespace tw
