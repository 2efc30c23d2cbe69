#pragma once
#include <string>

namespace tw {

class BridgeSetup;
class Engine;

/// Loads the gameplay scene and the stage `code` from the game's data folder into it.
/// Returns the stage controller, or null with a one-line reason in `error` (a missing or
/// broken stage file names the file and the field); the engine stays usable either way.
BridgeSetup* OpenStage(Engine& engine, const std::string& code, std::string& error);

}  // namespace tw
