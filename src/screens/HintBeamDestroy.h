#pragma once
#include "screens/HintPart.h"

namespace tw {

/// The hint part of a deck or a steel beam drawn in the authoring mode: in the hint the beam
/// is a bar from end to end, with none of its click handler, boxes, bodies or welds.
class HintBeamDestroy : public Behaviour<HintBeamDestroy, BeamHintPart> {};

}  // namespace tw
