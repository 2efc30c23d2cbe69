#pragma once
#include "app/CommandLine.h"

namespace tw {

/// The content check: for every installed stage (or the one of --check) it runs the stage's
/// reference solution and two bridges that must fail — none at all, and the reference's deck
/// alone — each as a headless copy of this program, `cl.jobs` at a time. Prints one table
/// row per stage and a summary line; returns 1 when any stage breaks a rule.
int RunStageCheck(const CommandLine& cl);

}  // namespace tw
