#pragma once
#include "editing/ButtonPlay.h"

namespace tw {

/// The steel button: held like ButtonPlay.
class ButtonSteel : public Behaviour<ButtonSteel, ButtonPlay> {};

}  // namespace tw
