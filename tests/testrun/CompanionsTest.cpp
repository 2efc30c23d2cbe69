// The vehicles' small companions: the loose-part reset, the visibility switch, the speed
// readout, the trailer set-ups and the menu's click sound.
#include <gtest/gtest.h>

#include "support/PhysicsEngine.h"

#include <algorithm>
#include <cstdio>

#include "construction/BridgeSetup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/ui/UiText.h"
#include "services/AudioMenu.h"
#include "testrun/CarControl_Connect.h"
#include "testrun/ResetRoda.h"
#include "testrun/SingleBar.h"
#include "testrun/Speed_Monitor.h"
#include "testrun/StartVehicle.h"
#include "testrun/TestRunNames.h"
#include "testrun/Trailer_Whell.h"

namespace tw {
namespace {

using Bare = test::PhysicsEngine;

TEST(Companions, ALoosePartRestsOnItsPoseWhileRunIsOff) {
  Bare s;
  auto* toggle = s.world.CreateObject(TestRunNames::kStartChild)->AddComponent<SingleBar>();
  GameObject* part = s.world.CreateObject("Part");
  part->transform().set_position({1, 2, 0});
  part->AddComponent<Rigidbody>();
  auto* reset = part->AddComponent<ResetRoda>();
  // The mass is set on the reset component and not on the body, so the 7 read from the body below
  // shows that the component passes it on.
  reset->Mass = 7;
  s.engine.RunFrames(2, 0.02);
  auto* body = part->GetComponent<Rigidbody>();
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FLOAT_EQ(body->mass(), 7);
  toggle->Active = true;
  // 30 frames of 0.02 s are 0.6 s; at ordinary gravity the part falls about 1.8 m from y = 2, well
  // below the 1.5 checked.
  s.engine.RunFrames(30, 0.02);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_LT(part->transform().position().y, 1.5f) << "free to fall while Run is on";
  toggle->Active = false;
  s.engine.RunFrames(2, 0.02);
  EXPECT_TRUE(body->isKinematic());
  // The pose must match exactly, so the part is put back where it started and not merely stopped
  // where it fell.
  EXPECT_EQ(part->transform().position(), Vec3(1, 2, 0));
}

TEST(Companions, TheVehicleShowsOnlyDuringTheTestRun) {
  Bare s;
  auto* setup = s.world.CreateObject("Stage")->AddComponent<BridgeSetup>();
  GameObject* vehicle = s.world.CreateObject("Vehicle");
  // The switch sits on an object of its own, apart from the vehicle it turns off, and reaches the
  // vehicle and the stage through its two references.
  auto* sw = s.world.CreateObject("Switch")->AddComponent<StartVehicle>();
  sw->Vehicle.Reset(vehicle);
  sw->Setup.Reset(setup);
  s.engine.RunFrames(1);
  EXPECT_FALSE(vehicle->activeSelf());
  setup->OnOff2 = true;
  s.engine.RunFrames(1);
  EXPECT_TRUE(vehicle->activeSelf());
}

TEST(Companions, TheSpeedReadoutFollowsTheDriverAndResetsWithTheIgnitionOff) {
  Bare s;
  GameObject* car = s.world.CreateObject("Car");
  auto* driver = car->AddComponent<CarControl_Connect>();
  GameObject* text = s.world.CreateObject("Max");
  text->AddComponent<UiText>();
  auto* monitor = s.world.CreateObject("Monitor")->AddComponent<Speed_Monitor>();
  monitor->record_speed = true;
  monitor->Text_Max_Speed.Reset(text);
  // One frame at the origin with the ignition still off comes before the recorded travel begins.
  s.engine.RunFrames(1);
  driver->IgnitionEngine = true;
  float seen = 0;  // the driver works out its speed from the travel of each physics step
  // Each frame moves the car 0.1 m in 0.02 s. The driver's Speed counts 100 × metres per step, so
  // this is about 10, far above the 1 asked for below.
  for (int i = 1; i <= 30; ++i) {
    car->transform().set_position({0.1f * static_cast<float>(i), 0, 0});
    s.engine.RunFrames(1, 0.02);
    seen = std::max(seen, driver->Speed);
  }
  EXPECT_GT(seen, 1);
  EXPECT_FLOAT_EQ(monitor->Max_Speed, seen);
  // 30 moves of 0.1 m add up to 3 m.
  EXPECT_NEAR(monitor->totaldistance, 3, 1e-4f);
  EXPECT_NEAR(monitor->Avg_Speed, monitor->totaldistance / monitor->time, 0.2f);
  char expected[32];
  std::snprintf(expected, sizeof expected, "Max = %.1f", static_cast<double>(seen));
  // 12 frames of 0.02 s are 0.24 s, so at least one refresh falls among them. The car stands still
  // meanwhile, which leaves the maximum at `seen`.
  s.engine.RunFrames(12, 0.02);  // the texts refresh every 0.2 s
  EXPECT_EQ(text->GetComponent<UiText>()->text, expected);
  driver->IgnitionEngine = false;
  // One frame with the ignition off is enough to clear both the maximum and the clock.
  s.engine.RunFrames(1);
  EXPECT_EQ(monitor->Max_Speed, 0);
  EXPECT_EQ(monitor->time, 0);
}

TEST(Companions, ATrailerWheelWithoutItsModelDisablesTheSetUpWithAnErrorLine) {
  Bare s;
  GameObject* trailer = s.world.CreateObject("Trailer");
  trailer->AddComponent<Rigidbody>()->set_velocity({1, 0, 0});
  auto* v2 = trailer->AddComponent<Trailer_Whell_V2>();
  GameObject* wheel = s.world.CreateObject("Wheel", &trailer->transform());
  // The empty second member is the missing wheel model; the collider itself is present, so only
  // the model can cause the error.
  v2->trailerWheels.push_back({Ref<WheelCollider>(wheel->AddComponent<WheelCollider>()), {}});
  std::string errors;
  // SetSink returns the sink it replaces. The lambda holds `errors` by reference, so the old sink
  // must be back before this local goes out of scope.
  auto old = Log::SetSink([&](Log::Level level, std::string_view line) {
    if (level == Log::Level::Error) errors += std::string(line) + "\n";
  });
  s.engine.RunFrames(2, 0.02);
  Log::SetSink(old);
  EXPECT_FALSE(v2->enabled());
  // The message names the object that carries the set-up, here "Trailer", so the expected text
  // depends on the name given above.
  EXPECT_NE(errors.find("Trailer wheel of the Trailer is missing wheel model. This wheel is disabled"), std::string::npos)
      << errors;
}

TEST(Companions, TheMenuClickPlaysOnItsOwnSource) {
  Bare s;
  GameObject* o = s.world.CreateObject("Menu");
  auto* menu = o->AddComponent<AudioMenu>();
  menu->Audio.Reset(o->AddComponent<AudioSource>());
  menu->Button = ClipLibrary().Get("click");
  // The click is sent by method name, so renaming ButtonClick on the component makes this fail at
  // run time and not at compile time.
  EXPECT_TRUE(menu->SendMessage("ButtonClick"));
  EXPECT_EQ(menu->Audio->oneShotCount(), 1u);
}

}  // namespace
}  // namespace tw
