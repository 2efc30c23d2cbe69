#pragma once
#include <string_view>

#include "platform/math/Vec3.h"

namespace tw {

/// The build of one kind of test vehicle: body box, wheels and the kit's torques. Masses
/// come from the stage (`MassVehicle`); these are the shapes and strengths around it.
struct VehicleClass {
  bool car = false, truck = false, headTruck = false;
  Vec3 bodySize{};         ///< m, box of the body (x along the road)
  float bodyLift = 0;      ///< m, body box centre above the vehicle's origin
  float wheelRadius = 0;   ///< m
  float axleX = 0;         ///< m, wheels at ±axleX along the body
  float wheelY = 0;        ///< m, wheel mount below the origin (negative)
  float trackZ = 0.7f;     ///< m, wheels at ±trackZ across the road
  float suspensionTravel = 0.4f;  ///< m
  float maxMotorTorque = 0;  ///< N·m per wheel at acceleration 1
  float maxBrakeTorque = 0;  ///< N·m per wheel at brake 1
  float engineBrake = 2;     ///< brake command while coasting
  bool trailer = false;      ///< tows a trailer behind it

  /// "car", "truck" or "headtruck"; anything else builds a car.
  static VehicleClass For(std::string_view kind);
};

}  // namespace tw
