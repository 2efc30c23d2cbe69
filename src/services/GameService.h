#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "services/GameServiceConfig.h"

namespace tw {

class Engine;

/// The game service the finishes are reported to: player sign-in, achievements and
/// leaderboards, and the service's own screens. Answers come asynchronously, on a later
/// frame, as a networked service's would; callers only log or show them.
/// One service per engine (installed by the game; absent in bare tool engines).
class GameService : public EngineSystem {
 public:
  /// `ok` false: the service could not do (or keep) what was asked.
  using Answer = std::function<void(bool ok)>;

  struct AchievementState {
    GameServiceConfig::Entry entry;
    int steps = 0;  ///< steps reached, at most entry.steps
    bool unlocked() const { return steps >= entry.steps; }
  };
  struct ScoreRow {
    std::string player;
    std::int64_t score = 0;
    int rank = 0;  ///< 1 = best
  };

  /// The engine's service, or null when none is installed.
  static GameService* Of(const Engine& engine);

  virtual void Activate(bool debugLog) = 0;
  /// Signs the local player in once per session; later calls get the same answer.
  virtual void SignIn(Answer answer) = 0;
  virtual bool IsSignedIn() const = 0;
  virtual std::string playerName() const = 0;

  virtual void UnlockAchievement(const std::string& id, Answer answer) = 0;
  virtual void IncrementAchievement(const std::string& id, int steps, Answer answer) = 0;
  /// Keeps the player's best score on `board`.
  virtual void ReportScore(const std::string& board, std::int64_t score, Answer answer) = 0;

  /// Delivers every answer that has come in (a tool that stops right after a finish calls
  /// this, so the finish's confirmations are not lost with the process).
  virtual void DeliverAnswers() = 0;

  virtual std::vector<AchievementState> Achievements() const = 0;
  /// The best `count` scores of `board`, best first, with the players' ranks.
  virtual std::vector<ScoreRow> TopScores(const std::string& board, int count) const = 0;

  /// Asks for the service's screens; the game's service panel shows them.
  void ShowAchievements() { requested_ = Screen::Achievements; }
  void ShowLeaderboard(const std::string& board) {
    requested_ = Screen::Leaderboard;
    requestedBoard_ = board;
  }
  enum class Screen { None, Achievements, Leaderboard };
  /// The screen asked for since the last call (and its board), once.
  Screen TakeScreenRequest(std::string& board) {
    board = requestedBoard_;
    Screen s = requested_;
    requested_ = Screen::None;
    return s;
  }

  const GameServiceConfig& config() const { return config_; }

 protected:
  explicit GameService(GameServiceConfig config) : config_(std::move(config)) {}
  GameServiceConfig config_;

 private:
  Screen requested_ = Screen::None;
  std::string requestedBoard_;
};

}  // namespace tw
