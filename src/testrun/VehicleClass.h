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
  /// N·m per wheel at brake 1. Brake 1 is a firm stop on its own (the follower's brake);
  /// the driver's full brake of 40 is far beyond what the tyres can take, so it locks to grip.
  float maxBrakeTorque = 0;
  float engineBrake = 0.1f;  ///< brake command while coasting: a gentle roll-out
  bool trailer = false;      ///< tows a trailer behind it

  /// "car", "truck" or "headtruck"; anything else builds a car.
  static VehicleClass For(std::string_view kind);
};

}  // namespace tw
