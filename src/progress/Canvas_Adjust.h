#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace tw {

/// Places its object (a world-space canvas) for the map of the stage being played: maps 1 to
/// 4 have their own spots, other maps leave it where it is.
class Canvas_Adjust : public Behaviour<Canvas_Adjust> {
 public:
  // ----- run-time state -----
  std::string NameMap;  ///< the map number of the current stage

  void Start() override { Adjust(); }
  void Adjust();
  const MethodTable* Methods() const override;
};

}  // namespace tw
