/*
 * Fills in the dimensions and torques for one kind of vehicle, picked by an exact, case-sensitive
 * match. Fields that a branch does not set, such as engineBrake, keep the defaults of the struct.
 */
#include "testrun/VehicleClass.h"

namespace tw {

VehicleClass VehicleClass::For(std::string_view kind) {
  VehicleClass c;
  if (kind == "truck") {
    c.truck = true;
    c.bodySize = {5.5f, 1.8f, 1.8f};
    c.bodyLift = 0.75f;
    c.wheelRadius = 0.45f;
    c.axleX = 1.9f;
    c.wheelY = -0.15f;
    c.trackZ = 0.75f;
    c.suspensionTravel = 0.6f;
    c.maxMotorTorque = 9;
    c.maxBrakeTorque = 1000;
  } else if (kind == "headtruck") {
    // The truck flag stays false here, so code that means both kinds has to test headTruck as
    // well.
    c.headTruck = true;
    c.trailer = true;
    c.bodySize = {3.2f, 1.8f, 1.8f};
    c.bodyLift = 0.75f;
    c.wheelRadius = 0.45f;
    c.axleX = 1.1f;
    c.wheelY = -0.15f;
    c.trackZ = 0.75f;
    c.suspensionTravel = 0.4f;
    c.maxMotorTorque = 12;
    c.maxBrakeTorque = 1200;
  } else {
    c.car = true;
    c.bodySize = {3.4f, 0.8f, 1.6f};
    c.bodyLift = 0.3f;
    c.wheelRadius = 0.35f;
    c.axleX = 1.2f;
    c.wheelY = -0.15f;
    c.trackZ = 0.7f;
    c.suspensionTravel = 0.4f;
    c.maxMotorTorque = 6;
    c.maxBrakeTorque = 400;
  }
  return c;
}

}  // namespace tw
