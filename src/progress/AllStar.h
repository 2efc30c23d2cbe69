#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// Developer action (only with --dev): gives every stage `PenambahanStar` stars, so every
/// stage and map opens. A star count is 0 … 3, so more than 3 is stored as 3.
class AllStar : public Behaviour<AllStar> {
 public:
  int PenambahanStar = 3;
  void GetAllStar();
  const MethodTable* Methods() const override;
};

}  // namespace tw
