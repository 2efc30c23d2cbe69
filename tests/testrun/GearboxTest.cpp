#include <gtest/gtest.h>

#include <cmath>

#include "TestRunFixture.h"
#include "testrun/Adjust_Vehicle.h"

namespace tw {
namespace {

using test::TestRunFixture;

class Gearbox : public TestRunFixture {};

/// One physics step of the driver with a chosen road speed: the vehicle is held kinematic
/// and its previous position is set so that the step measures `speed`.
struct Case {
  const char* what;
  float speed;            // Speed units (100 × m per step)
  bool gas, brake;
  bool aheadOfStart;      // x beyond the start point
  float distance;         // to the stop target
  bool pressedBefore;     // the gas has been pressed before in this vehicle's life
  float expectAccel, expectBrake;
  bool expectAirBrake;
};

TEST_F(Gearbox, OneStepCommandsAtTheSpeedThresholds) {
  // Car: gear 1 ratio 3.5, reverse 3.0; gas 20, reverse 5, brake 40.
  const Case cases[] = {
      {"gas rolling forward", 3, true, false, true, 50, true, 3.5f * 20 - 0.06f, 0, false},
      {"gas just under the threshold counts as standing (not yet engaged)", 0.49f, true, false, true, 50, true, 0, 40, false},
      {"first gas press from standstill engages at once", 0, true, false, true, 50, false, 3.5f * 20, 0, false},
      {"gas while rolling backwards holds with the air brake", -0.6f, true, false, true, 50, true, 0, 40, true},
      {"gas just inside the backward threshold does not air-brake", -0.49f, true, false, true, 50, true, 0, 40, false},
      {"brake rolling forward holds with the air brake", 0.6f, false, true, true, 50, true, 0, 40, true},
      {"brake rolling backwards ahead of start reverses at once", -0.6f, false, true, true, 50, true, -(3.0f * 5 - 0.012f), 0, false},
      {"brake standing ahead of start waits to reverse", 0, false, true, true, 50, true, 0, 40, false},
      {"brake rolling backwards behind the start never reverses", -0.6f, false, true, false, 50, true, 0, 40, false},
      {"stop target within 5 overrides the gas", 3, true, false, true, 5, true, 0, 40, false},
  };
  OpenFlat("1A");
  StartRun();
  NewPower* power = Lead();
  CarControl_Connect* driver = Driver();
  VehicleKit* kit = Kit();
  ASSERT_TRUE(power && driver && kit);
  ASSERT_TRUE(driver->IgnitionEngine);
  Body()->set_isKinematic(true);
  Vec3 start = power->OriginalPosition;
  // Keep the stop target out of the way; the cases set the distance themselves.
  power->_targetDistance.Reset();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vec3 at = start + Vec3{c.aheadOfStart ? 1.0f : -0.5f, 0, 0};
    power->transform().set_position(at);
    driver->_lastPosition = at - Vec3{c.speed / 100, 0, 0};
    driver->_forwardTimer = driver->_reverseTimer = driver->_shiftDelayTimer = 0;
    driver->_hasPressedGasBefore = c.pressedBefore;
    driver->CurrentGear = 1;
    driver->EngineRPM = 1000;
    driver->_startOK = true;
    power->GasHeld = c.gas;
    power->BrakeHeld = c.brake;
    power->Distance = c.distance;
    Steps(1);
    EXPECT_NEAR(driver->Speed, c.speed, 1e-3f);
    EXPECT_NEAR(kit->acceleration, c.expectAccel, 1e-3f);
    EXPECT_NEAR(kit->brake, c.expectBrake, 1e-3f);
    EXPECT_EQ(driver->IsAirBraking, c.expectAirBrake);
  }
}

TEST_F(Gearbox, DownShiftUnderGasBelowTheLimitAndTheGearStaysInRange) {
  OpenFlat("1A");
  StartRun();
  NewPower* power = Lead();
  CarControl_Connect* driver = Driver();
  Body()->set_isKinematic(true);
  power->_targetDistance.Reset();
  power->Distance = 50;
  power->GasHeld = true;
  Vec3 at = power->transform().position();
  auto stepAt = [&](float speed) {
    power->transform().set_position(at);
    driver->_lastPosition = at - Vec3{speed / 100, 0, 0};
    Steps(1);
  };
  driver->CurrentGear = 3;
  driver->EngineRPM = 2000;
  stepAt(3);
  EXPECT_EQ(driver->CurrentGear, 2);
  EXPECT_NEAR(driver->_shiftDelayTimer, 0.35f * 0.5f - 0.02f, 1e-4f);  // one coasting step already
  EXPECT_GT(driver->EngineRPM, 3000);  // + 1000 after the shift
  // In gear 1 nothing lower exists; at the top gear no up-shift, whatever the engine speed.
  driver->CurrentGear = 1;
  driver->EngineRPM = 1000;
  stepAt(0.2f);
  EXPECT_EQ(driver->CurrentGear, 1);
  driver->CurrentGear = driver->MaxGear;
  driver->EngineRPM = 6000;
  stepAt(50);
  EXPECT_EQ(driver->CurrentGear, 5);
  // At the engine-speed limit the power drops to a fifth: (0.8 × 20 − 0.02 × 50) × 0.2 = 3.
  driver->_shiftDelayTimer = 0;
  driver->EngineRPM = 6000;
  stepAt(50);
  EXPECT_FLOAT_EQ(driver->EngineRPM, 6000);
  EXPECT_NEAR(Kit()->acceleration, 3.0f, 1e-3f);
}

TEST_F(Gearbox, GasFromStandstillShiftsUpAtTheLimitWithATractionCut) {
  OpenFlat("1A");
  Play();
  GasDown();
  PressRun();
  CarControl_Connect* driver = Driver();
  VehicleKit* kit = Kit();
  int gear = driver->CurrentGear, upShifts = 0, cutSteps = 0;
  float speedAtFirstShift = 0;
  for (int i = 0; i < 12 * 50; ++i) {
    float rpmBefore = driver->EngineRPM;
    Steps(1);
    if (driver->CurrentGear > gear) {
      ++upShifts;
      // The shift was made once the smoothed engine speed passed 5200, then 1500 came off.
      EXPECT_GT(driver->EngineRPM + 1500, 5200) << "gear " << driver->CurrentGear << " from " << rpmBefore;
      EXPECT_GT(driver->Speed, 2);
      if (upShifts == 1) speedAtFirstShift = driver->Speed;
    }
    if (driver->_shiftDelayTimer > 0 && driver->IgnitionEngine) {
      ++cutSteps;
      EXPECT_EQ(kit->acceleration, 0) << "no drive while the gear changes";
    }
    EXPECT_GE(driver->CurrentGear, 1);
    EXPECT_LE(driver->CurrentGear, driver->MaxGear);
    gear = driver->CurrentGear;
  }
  EXPECT_GE(upShifts, 2);
  EXPECT_GE(cutSteps, upShifts * 15);  // 0.35 s = 17 steps of 0.02 s per up-shift
  // First gear 3.5 reaches 5200 near Speed (5200 − 1000) / (3.5 × 150) = 8.
  EXPECT_NEAR(speedAtFirstShift, 8, 2.5f);
  EXPECT_GT(X(), Lead()->OriginalPosition.x + 20);

  // Off the gas below Speed 2 the box goes back to first.
  GasUp();
  BrakeDown();
  // To a stop; held on after it the brake would start reversing.
  for (int i = 0; i < 500 && std::abs(driver->Speed) > 0.3f; ++i) Steps(1);
  BrakeUp();
  Seconds(0.2);
  EXPECT_LT(driver->Speed, 2);
  EXPECT_EQ(driver->CurrentGear, 1);
}

TEST_F(Gearbox, OnlyTheFirstGasPressOfAVehicleEngagesAtOnce) {
  OpenFlat("1A");
  Play();
  PressRun();
  Seconds(1.4);  // released, standing
  CarControl_Connect* driver = Driver();
  VehicleKit* kit = Kit();
  auto stepsUntilDrive = [&] {
    for (int i = 0; i < 200; ++i) {
      Steps(1);
      if (kit->acceleration > 0) return i;
    }
    return -1;
  };
  GasDown();
  EXPECT_EQ(stepsUntilDrive(), 0);
  Seconds(1);
  GasUp();
  BrakeDown();
  for (int i = 0; i < 250 && std::abs(driver->Speed) > 0.2f; ++i) Steps(1);  // to a stop
  ASSERT_LT(std::abs(driver->Speed), 0.5f);
  BrakeUp();
  Seconds(3);  // let it settle on its springs (they are lightly damped)
  ASSERT_LT(std::abs(driver->Speed), 0.5f);  // standing, as far as the gearbox is concerned
  GasDown();
  Steps(10);
  EXPECT_EQ(kit->acceleration, 0);
  EXPECT_EQ(kit->brake, 40) << "held on the brake while the drive engages";
  // Engaged is the end of the hold: from then on it drives, or coasts while a gear change
  // that the stop asked for completes.
  int held = 0;
  while (held < 200 && kit->acceleration <= 0 && kit->brake > 0) {
    Steps(1);
    ++held;
  }
  int wait = 10 + held - 1;
  EXPECT_NEAR(wait, 49, 2) << "GearTransitionDelay of 1 s";
}

TEST_F(Gearbox, TruckAndHeadTruckTakeTheirGearTables) {
  struct Row {
    const char* kind;
    int maxGear;
    float reverse, first, top;
  };
  for (Row r : {Row{"car", 5, 3.0f, 3.5f, 0.8f}, Row{"truck", 10, 4.0f, 4.8f, 0.5f}, Row{"headtruck", 14, 5.0f, 6.0f, 0.5f}}) {
    SCOPED_TRACE(r.kind);
    OpenFlat("1A", [&](StageData& s) { s.vehicles = {{r.kind, {-14, 0.8f}}}; });
    CarControl_Connect* d = Driver();
    ASSERT_EQ(d->MaxGear, r.maxGear);
    ASSERT_EQ(d->GearRatios.size(), size_t(r.maxGear + 1));
    EXPECT_FLOAT_EQ(d->GearRatios[0], r.reverse);
    EXPECT_FLOAT_EQ(d->GearRatios[1], r.first);
    EXPECT_FLOAT_EQ(d->GearRatios.back(), r.top);
    EXPECT_EQ(d->isTruckTrailer, std::string(r.kind) == "headtruck");
  }
}

}  // namespace
}  // namespace tw
