#pragma once
#include "screens/HintPart.h"

namespace tw {

/// The hint part of a hydraulic ram drawn in the authoring mode. A ram's parts follow its
/// stroke as it pushes out in the test run; its hint copy stops following and stays at the
/// length it was drawn, which is the length a player must draw.
class HIntDestroyer : public Behaviour<HIntDestroyer, BeamHintPart> {};

}  // namespace tw
