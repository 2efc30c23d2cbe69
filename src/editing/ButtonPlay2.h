#pragma once
#include "editing/ButtonPlay.h"

namespace tw {

/// The second play button: held like ButtonPlay.
class ButtonPlay2 : public Behaviour<ButtonPlay2, ButtonPlay> {};

}  // namespace tw
