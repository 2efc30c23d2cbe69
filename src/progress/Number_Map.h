#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace tw {

/// The map number of an in-stage map page, read by its cards.
class Number_Map : public Behaviour<Number_Map> {
 public:
  std::string NumberMap = "1";
};

}  // namespace tw
