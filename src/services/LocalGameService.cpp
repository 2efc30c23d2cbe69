/*
 * Keeps achievements and best scores per player in a key-value store and answers requests later.
 * Each request does its work at once but queues its answer in due_; DeliverAnswers, run from
 * BeginFrame, calls them. Progress and scores only rise through these methods, so repeating a
 * request that failed does no harm beyond counting an increment again.
 */
#include "services/LocalGameService.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace tw {
namespace {

std::string LoginName() {
  // A variable that is set but empty counts as missing.
  for (const char* var : {"USER", "LOGNAME"})
    if (const char* v = std::getenv(var); v && *v) return v;
  return "Player";
}

std::string AchievementKey(const std::string& id, const std::string& player) { return "ach." + id + "." + player; }
// The closing dot keeps "board.Map1." from also matching the keys of a board named "Map10".
std::string BoardPrefix(const std::string& board) { return "board." + board + "."; }
constexpr const char* kPlayerPrefix = "player.";

}  // namespace

GameService* GameService::Of(const Engine& engine) { return engine.GetSystem<GameService>(); }

LocalGameService::LocalGameService(const std::string& dataDirectory, GameServiceConfig config, std::string player)
    : GameService(std::move(config)),
      store_(std::make_unique<KeyValueStore>(dataDirectory, "gameservice.db", "Game service", true)),
      player_(player.empty() ? LoginName() : std::move(player)) {}

LocalGameService::~LocalGameService() = default;

void LocalGameService::DeliverAnswers() {
  // An answer may ask again (and queue a new answer): deliver until none is left.
  while (!due_.empty()) {
    // The queue is emptied before any answer runs, because an answer may add to due_, which would
    // invalidate the loop's iterators.
    auto due = std::move(due_);
    due_.clear();
    for (auto& [answer, ok] : due)
      if (answer) answer(ok);
  }
}

void LocalGameService::Answer_(Answer answer, bool ok) { due_.emplace_back(std::move(answer), ok); }

bool LocalGameService::Kept() const { return store_->persistent(); }

const GameServiceConfig::Entry* LocalGameService::EntryOfId(const std::string& id) const {
  for (const auto& e : config_.achievements)
    if (e.id == id) return &e;
  return nullptr;
}

void LocalGameService::SignIn(Answer answer) {
  if (!signedIn_) {
    store_->SetInt(kPlayerPrefix + player_, 1);
    signedIn_ = true;
    if (debugLog_) Log::Debug("Game service: signed in as " + player_);
  }
  // A repeated sign-in skips the store but still gets its answer.
  Answer_(std::move(answer), true);
}

void LocalGameService::UnlockAchievement(const std::string& id, Answer answer) {
  const auto* entry = EntryOfId(id);
  if (!entry) return Answer_(std::move(answer), false);
  std::string key = AchievementKey(id, player_);
  // Unlocked means the full step count is stored; an achievement already there is not written
  // again.
  if (store_->GetInt(key) < entry->steps) store_->SetInt(key, entry->steps);
  Answer_(std::move(answer), Kept());
}

void LocalGameService::IncrementAchievement(const std::string& id, int steps, Answer answer) {
  const auto* entry = EntryOfId(id);
  if (!entry || steps < 0) return Answer_(std::move(answer), false);
  std::string key = AchievementKey(id, player_);
  // Added as long long so the sum cannot overflow, then capped: 8 saved plus 5 more of 10 steps
  // stores 10.
  long long now = std::min<long long>(static_cast<long long>(store_->GetInt(key)) + steps, entry->steps);
  store_->SetInt(key, static_cast<int>(now));
  Answer_(std::move(answer), Kept());
}

void LocalGameService::ReportScore(const std::string& board, std::int64_t score, Answer answer) {
  if (board.empty()) return Answer_(std::move(answer), false);
  // The file keeps 32-bit whole numbers; every score this game reports fits.
  int clamped = static_cast<int>(std::clamp<std::int64_t>(score, INT_MIN, INT_MAX));
  std::string key = BoardPrefix(board) + player_;
  // HasKey lets a player's first score in even when it is not above what GetInt returns for a
  // missing key, such as a negative one.
  if (!store_->HasKey(key) || store_->GetInt(key) < clamped) store_->SetInt(key, clamped);
  Answer_(std::move(answer), Kept());
}

std::vector<GameService::AchievementState> LocalGameService::Achievements() const {
  // Saved progress is limited to 0 up to the configured steps, so it stays in range even if the
  // step count is lowered later.
  std::vector<AchievementState> out;
  for (const auto& e : config_.achievements)
    out.push_back({e, std::clamp(store_->GetInt(AchievementKey(e.id, player_)), 0, e.steps)});
  return out;
}

std::vector<GameService::ScoreRow> LocalGameService::TopScores(const std::string& board, int count) const {
  std::vector<ScoreRow> rows;
  std::string prefix = BoardPrefix(board);
  // What follows the prefix in a key is the player's name.
  for (const std::string& key : store_->Keys(prefix)) rows.push_back({key.substr(prefix.size()), store_->GetInt(key), 0});
  std::stable_sort(rows.begin(), rows.end(), [](const ScoreRow& a, const ScoreRow& b) { return a.score > b.score; });
  // Equal scores share a rank and the next one skips ahead: 50, 40, 40, 30 rank 1, 2, 2, 4. This
  // relies on the sort above.
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i].rank = (i > 0 && rows[i].score == rows[i - 1].score) ? rows[i - 1].rank : static_cast<int>(i) + 1;
  // A negative count returns every row.
  if (count >= 0 && static_cast<int>(rows.size()) > count) rows.resize(static_cast<size_t>(count));
  return rows;
}

}  // namespace tw
