#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class BridgeSetup;
class Engine;
class World;
struct Solution;

/// Hint authoring: in a stage opened with `--author-hint CODE` the bridge drawn there is kept
/// as the stage's reference solution (data/solutions/CODE.json), rewritten after every change
/// made while building, and from then on it is the stage's hint picture. Every drawn part
/// gets its hint part (`HintBeamDestroy`, `HIntDestroyer`, `HintCableDestroy`,
/// `CableHintDestroyer`), whose strokes are what is written: the beams in placing order, then
/// the hinge marks. In a player's run its object is inactive; on a stage that scores itself
/// (`AutoScore`) it switches itself off.
class HintPrefabs : public Behaviour<HintPrefabs> {
 public:
  /// The stage being authored ("" in a player's run), set by the program at start-up.
  static inline std::string authorStage;

  // ----- template -----
  bool IsDrawHint = false;  ///< this run draws a hint
  std::string path;         ///< where the solution goes ("" = the stage's file in the game data)

  // ----- run-time state -----
  std::string written;        ///< the last text written (or found on opening), so an unchanged bridge is not rewritten
  Ref<BridgeSetup> primedOn;  ///< the opened stage whose opening bridge was taken as the starting point
  bool told = false;          ///< the designer was told where the bridge goes

  /// Builds the hint-authoring object (inactive in a player's run) and, when a stage is
  /// authored, the help strip that says where the bridge goes.
  static void Build(Engine& engine);

  /// The open stage's drawn bridge as a solution: its beams' strokes, then its hinge marks.
  static Solution Drawn(World& world, const std::string& code);
  /// The solution file text for `bridge`.
  static std::string Text(const Solution& bridge);

  /// The file written for the authored stage ("" when no authored stage is open).
  std::string Target() const;
  /// Writes the drawn bridge when it changed since the last write; true when it wrote.
  bool Keep();

  void Awake() override;
  void LateUpdate() override;
  void VisitRefs(RefVisitor& v) override { v(primedOn); }

 private:
  /// The open stage's code when it is the stage being authored, else "".
  std::string AuthoredCode() const;
  /// Gives each newly placed beam and newly marked node its hint part.
  void AddHintParts(BridgeSetup& stage);
};

}  // namespace tw
