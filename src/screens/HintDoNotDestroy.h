#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// The one hint-authoring session of a program run: which stage it draws the hint of. The
/// hint is drawn in that stage itself, opened by `--author-hint CODE`, so no scene is loaded
/// for it; in a player's run nothing registers and nothing is loaded.
class HintDoNotDestroy : public Behaviour<HintDoNotDestroy> {
 public:
  /// The registered session (empty in a player's run).
  static inline Ref<HintDoNotDestroy> HintDont;

  // ----- template -----
  std::string hintScene;  ///< the code of the stage whose hint is drawn ("" = none)

  // ----- run-time state -----
  bool gameStart = false;  ///< registered already

  /// True when `code` is the stage this session draws: only its solution file is written,
  /// never that of a stage opened afterwards.
  static bool Authors(const std::string& code);

  void Awake() override;
};

}  // namespace tw
