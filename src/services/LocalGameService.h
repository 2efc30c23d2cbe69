#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "services/GameService.h"

namespace tw {

class KeyValueStore;

/// The game service of a desktop without an online one: profiles, achievement progress and
/// best scores kept in its own file (gameservice.db in the data folder), apart from the
/// saved progress. Each local user is a profile; leaderboards rank the local profiles.
/// Answers are delivered at the start of the next frame. A write that cannot be kept
/// (the file is read-only, the disk full) is answered as failed, so the game retries it.
class LocalGameService : public GameService {
 public:
  /// `player` "" = the login name of this user.
  LocalGameService(const std::string& dataDirectory, GameServiceConfig config, std::string player = {});
  ~LocalGameService() override;

  void Activate(bool debugLog) override { debugLog_ = debugLog; }
  void SignIn(Answer answer) override;
  bool IsSignedIn() const override { return signedIn_; }
  std::string playerName() const override { return player_; }
  void UnlockAchievement(const std::string& id, Answer answer) override;
  void IncrementAchievement(const std::string& id, int steps, Answer answer) override;
  void ReportScore(const std::string& board, std::int64_t score, Answer answer) override;
  std::vector<AchievementState> Achievements() const override;
  std::vector<ScoreRow> TopScores(const std::string& board, int count) const override;

  void DeliverAnswers() override;
  void BeginFrame() override { DeliverAnswers(); }

 private:
  void Answer_(Answer answer, bool ok);
  bool Kept() const;
  const GameServiceConfig::Entry* EntryOfId(const std::string& id) const;

  std::unique_ptr<KeyValueStore> store_;
  std::string player_;
  bool signedIn_ = false;
  bool debugLog_ = false;
  std::vector<std::pair<Answer, bool>> due_;
};

}  // namespace tw
