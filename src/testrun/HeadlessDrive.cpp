// Headless driving for the level designer's tool: the same presses the on-screen Run button
// and gas pedal make, and a report of how the run ended.
#include "platform/engine/Engine.h"
#include "platform/ui/UiButton.h"
#include "testrun/NewPower.h"
#include "testrun/TestRunHooks.h"
#include "testrun/TestRunNames.h"
#include "testrun/UI_PedalInput.h"
#include "testrun/VehicleInputBroadcaster.h"

namespace tw {
namespace {

// Prefers a vehicle marked Front and falls back to whichever one the world finds; null when there
// is none.
NewPower* LeadVehicle(World& world) {
  for (NewPower* p : world.FindObjectsOfType<NewPower>())
    if (p->Front) return p;
  return world.FindObjectOfType<NewPower>();
}

UI_PedalInput* Pedal(World& world, bool gas) {
  for (UI_PedalInput* p : world.FindObjectsOfType<UI_PedalInput>(true))
    if (p->IsGas == gas) return p;
  return nullptr;
}

}  // namespace

// Presses Run first, then holds the gas pedal down; nothing here releases it. A missing button or
// pedal is skipped without a report.
void HeadlessDriveStart(Engine& engine) {
  World& world = engine.world();
  if (GameObject* run = world.Find(TestRunNames::kRunIndicator))
    if (auto* button = run->GetComponent<UiButton>()) button->Press();
  if (UI_PedalInput* gas = Pedal(world, true)) gas->OnUiPointerDown();
}

struct DriveWatch::Vehicles {
  Ref<NewPower> lead;
  std::vector<Ref<NewPower>> all;
};

// The vehicles are gathered once, so one added to the scene later is not watched.
DriveWatch::DriveWatch(Engine& engine) : vehicles_(std::make_unique<Vehicles>()) {
  vehicles_->lead.Reset(LeadVehicle(engine.world()));
  for (NewPower* p : engine.world().FindObjectsOfType<NewPower>()) vehicles_->all.emplace_back(p);
}

DriveWatch::~DriveWatch() = default;

DriveReport DriveWatch::Status() const {
  DriveReport r;
  NewPower* lead = vehicles_->lead.get();
  if (!lead) return r;
  r.hasVehicle = true;
  r.vehicleX = lead->transform().position().x;
  for (auto& ref : vehicles_->all) {
    NewPower* p = ref.get();
    if (!p) continue;
    // A finish by one vehicle outranks a failure by another, whatever their order in the list: the
    // finish overwrites a failure, and the next line never overwrites a finish.
    if (p->outcome == NewPower::Outcome::Finished) r.result = "finish";
    if (p->outcome == NewPower::Outcome::Failed && r.result != "finish") r.result = p->failedByShip ? "fail" : "fall";
  }
  // Any result other than "timeout" means that a vehicle has reached an outcome.
  r.handedOver = r.result != "timeout";
  return r;
}

}  // namespace tw
