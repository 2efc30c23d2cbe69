#pragma once
#include "platform/engine/Component.h"

namespace tw {

/// Developer actions (only with --dev), for reaching any stage without playing the ones
/// before it. A star count is 0 … 3 and stars are only ever raised, so both work by giving
/// stages stars rather than by storing a large number on one stage.
class AllStar : public Behaviour<AllStar> {
 public:
  // ----- template -----
  int PenambahanStar = 3;  ///< stars given to every stage by GetAllStar

  // ----- run-time state -----
  int SaveMapInt = 0;  ///< stars handed out so far by UnlockAllMap

  /// Every stage gets `PenambahanStar` stars (where it has fewer).
  void GetAllStar();
  /// Ten more stars, as three-star finishes of the first stages that have none, and the
  /// tutorial marked done: each press opens about one more map.
  void UnlockAllMap();
  const MethodTable* Methods() const override;
};

}  // namespace tw
