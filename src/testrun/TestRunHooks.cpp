/*
 * Gives four hooks bodies that do nothing; the status is a default DriveReport, whose result is
 * "timeout".
 */
#include "testrun/TestRunHooks.h"

namespace tw {

void BuildTestRunObjects(Engine&) {}
void BuildStageVehicles(World&, GameObject*, const StageData&) {}
void HeadlessDriveStart(Engine&) {}
DriveReport HeadlessDriveStatus(Engine&) { return {}; }

}  // namespace tw
