#pragma once
#include "screens/HintPart.h"

namespace tw {

/// The hint part of a cable drawn in the authoring mode: a straight bar between the two
/// points it was drawn to, without its rope, its spring or the bodies at its ends.
class HintCableDestroy : public Behaviour<HintCableDestroy, BeamHintPart> {};

}  // namespace tw
