/*
 * Connects menu and finish-panel buttons to the game service. Each handler looks the service up
 * through the engine when it is pressed and does nothing if there is none. The Methods tables pair
 * a handler's name with its member function, and two of the components also sign the player in
 * from Awake through the shared SignIn helper.
 */
#include "services/ServiceButtons.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/UiText.h"
#include "services/GameService.h"

namespace tw {
namespace {
void SignIn(Engine& engine, Ref<UiText> status) {
  GameService* service = GameService::Of(engine);
  if (!service) return;
  service->Activate(true);
  // The callback keeps its own copy of the Ref because the answer may arrive after this function
  // has returned. An empty Ref, as TotalLeaderboard passes, leaves only the log line.
  service->SignIn([status](bool ok) {
    const char* answer = ok ? "Login Sucess" : "Login failed";
    Log::Debug(answer);
    if (status) status->set_text(answer);
  });
}
}  // namespace

const MethodTable* LeaderboardMenu::Methods() const {
  static const MethodTable table = MakeMethods<LeaderboardMenu>({{"OnShowLeaderBoard", &LeaderboardMenu::OnShowLeaderBoard}});
  return &table;
}

void LeaderboardMenu::Awake() { SignIn(engine(), Status); }

void LeaderboardMenu::OnShowLeaderBoard() {
  GameService* service = GameService::Of(engine());
  if (!service) return;
  // An authored id wins over the configured one; if both are empty, nothing opens.
  std::string board = leaderboard.empty() ? service->config().LeaderboardId("AllMaps") : leaderboard;
  if (!board.empty()) service->ShowLeaderboard(board);
}

const MethodTable* TotalLeaderboard::Methods() const {
  static const MethodTable table = MakeMethods<TotalLeaderboard>({{"OnShowLeaderBoard", &TotalLeaderboard::OnShowLeaderBoard}});
  return &table;
}

void TotalLeaderboard::Awake() { SignIn(engine(), {}); }

void TotalLeaderboard::OnShowLeaderBoard() {
  if (GameService* service = GameService::Of(engine()))
    if (std::string board = service->config().LeaderboardId("AllMaps"); !board.empty()) service->ShowLeaderboard(board);
}

const MethodTable* ShowAchivement::Methods() const {
  static const MethodTable table = MakeMethods<ShowAchivement>({{"ShowAchiv", &ShowAchivement::ShowAchiv}});
  return &table;
}

void ShowAchivement::ShowAchiv() {
  if (GameService* service = GameService::Of(engine())) service->ShowAchievements();
}

}  // namespace tw
