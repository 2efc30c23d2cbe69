#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vec3.h"

namespace tw {

/// An axis-aligned box in the building plane, metres.
struct PlaneBox {
  Vec2 min{};
  Vec2 max{};
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
};

/// One stage as authored in data/stages/<code>.json (see docs/stage-format.md).
struct StageData {
  std::string code;  ///< "1A"
  std::string name;

  // Landscape: the two banks as closed outlines in the building plane, and the water.
  std::vector<std::vector<Vec2>> banks;
  float waterLevel = -5;

  struct Anchor {
    std::string name;
    Vec2 position;
  };
  std::vector<Anchor> anchors;

  int gridWidth = 0;   ///< half-extent in columns (nodes at x = -width … width)
  int gridHeight = 0;  ///< half-extent in rows
  std::vector<Vec2> nodes;  ///< explicit nodes instead of (or as well as) the grid block

  std::vector<PlaneBox> snapAreas;  ///< where beam ends may rest ("AreaSnap")
  PlaneBox finish;                  ///< "Finish" volume
  PlaneBox fall;                    ///< "Fall" volume

  struct Vehicle {
    std::string kind;  ///< "car", "truck", "headtruck"
    Vec2 position;
  };
  std::vector<Vehicle> vehicles;
  /// The ship of a ship stage: its cross-section in the building plane (x across the lane,
  /// y from the waterline to the top of its mast); it sails across the plane.
  std::optional<PlaneBox> shipLane;
  float SpeedShip = 4;       ///< m/s, base sailing speed
  bool NonHydroMap = false;  ///< the ship sails at once, without waiting for a span

  // The stage controller's tuning.
  bool AutoScore = false;
  float InputScore = 0, MaxScore = 1000, Star1 = 800, Star2 = 600;
  float MaxPowerRoad = 2000, MaxPowerBeam1 = 3000, MaxPowerBeam2 = 5000, MaxPowerCable = 4000, MaxPowerHydro = 8000,
        RevMaxPowerHydro = 8000;
  float EDIT_MultiplierBeam = 1;
  float MassPoint_OnJointBeams = 5, Mass_SnapPoints = 5, MassVehicle = 1000;
  float ColorMultiSteel1 = 1, ColorMultiSteel2 = 1, ColorMultiCable = 1;
  int NumberMap = 1;
  bool Beam2Map = false, CableMap = false, HydraulicMap = false, COM_ForRoadMap1 = false, isMap1 = false,
       Hint = false, Color = true, AllowSnap = true;
};

}  // namespace tw
