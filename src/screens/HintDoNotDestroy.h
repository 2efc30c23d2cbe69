#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// The one hint-authoring session of a program run: which stage it draws the hint of, and
/// whether the stage's kept hint is still being drawn into it. The hint is drawn in that stage
/// itself, opened by `--author-hint CODE`, so no scene is loaded for it: what is loaded in
/// addition to the stage is its kept hint (its solution file), replayed by the program when
/// the session starts so the designer edits it rather than starting over. In a player's run
/// nothing registers and nothing is loaded.
class HintDoNotDestroy : public Behaviour<HintDoNotDestroy> {
 public:
  /// The registered session (empty in a player's run).
  static inline Ref<HintDoNotDestroy> HintDont;

  // ----- template -----
  std::string hintScene;  ///< the code of the stage whose hint is drawn ("" = none)

  // ----- run-time state -----
  bool gameStart = false;  ///< registered already
  bool loading = false;    ///< the kept hint is being drawn: its strokes are the starting point, not changes

  /// True when `code` is the stage this session draws: only its solution file is written,
  /// never that of a stage opened afterwards.
  static bool Authors(const std::string& code);
  /// The kept hint is being drawn into the stage.
  static bool Loading() { return HintDont && HintDont->loading; }
  /// Marks the start and the end of drawing the kept hint (no session: nothing happens).
  static void SetLoading(bool on);

  void Awake() override;
};

}  // namespace tw
