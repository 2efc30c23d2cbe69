/*
 * Links the map scores to the game service's leaderboards. SelectMap sets the flags,
 * ExcuteLeaderboard turns them into board ids, and the OnAddScore methods report the scores held
 * here to those boards. SelectMap must therefore come before a report, or the score goes to the
 * board chosen earlier.
 */
#include "services/LeaderboardMap.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "services/GameService.h"

namespace tw {

const MethodTable* LeaderboardMap::Methods() const {
  static const MethodTable table = MakeMethods<LeaderboardMap>({
      {"OnAddScoreToLeaderBorad", &LeaderboardMap::OnAddScoreToLeaderBorad},
      {"OnAddScoreToLeaderBorad_Total", &LeaderboardMap::OnAddScoreToLeaderBorad_Total},
      {"OnShowLeaderBoard", &LeaderboardMap::OnShowLeaderBoard},
      {"_1LeaderboardShow", &LeaderboardMap::_1LeaderboardShow},
      {"_2LeaderboardShow", &LeaderboardMap::_2LeaderboardShow},
      {"_3LeaderboardShow", &LeaderboardMap::_3LeaderboardShow},
      {"_4LeaderboardShow", &LeaderboardMap::_4LeaderboardShow},
  });
  return &table;
}

void LeaderboardMap::SelectMap(int map) {
  // A number outside 1 to 4 clears all four flags, which leaves no map board.
  LeaderMap1 = map == 1;
  LeaderMap2 = map == 2;
  LeaderMap3 = map == 3;
  LeaderMap4 = map == 4;
  ExcuteLeaderboard();
}

void LeaderboardMap::ExcuteLeaderboard() {
  GameService* service = GameService::Of(engine());
  if (!service) return;
  const GameServiceConfig& c = service->config();
  // Cleared first, so with no flag set the previous map's board does not linger.
  leaderboardID.clear();
  const bool flags[] = {LeaderMap1, LeaderMap2, LeaderMap3, LeaderMap4};
  // SelectMap(3) sets only flags[2], which looks up "Map3".
  for (int i = 0; i < 4; ++i)
    if (flags[i]) leaderboardID = c.LeaderboardId("Map" + std::to_string(i + 1));
  leaderboardTotal = c.LeaderboardId("AllMaps");
  service->Activate(true);
}

void LeaderboardMap::Report(const std::string& board, int score) {
  GameService* service = GameService::Of(engine());
  // A score is dropped here, not kept for later, when there is no board or nobody is signed in.
  if (!service || board.empty() || !service->IsSignedIn()) return;
  service->ReportScore(board, score, [](bool ok) { Log::Debug(ok ? "Update Score Success" : "Update Score Fail"); });
}

void LeaderboardMap::OnAddScoreToLeaderBorad() { Report(leaderboardID, CurrentScore); }
void LeaderboardMap::OnAddScoreToLeaderBorad_Total() { Report(leaderboardTotal, TotalMapScore); }

void LeaderboardMap::OnShowLeaderBoard() {
  if (GameService* service = GameService::Of(engine()); service && !leaderboardID.empty())
    service->ShowLeaderboard(leaderboardID);
}

// Looks the board up afresh from its role, so it works whatever map is selected.
void LeaderboardMap::Show(const std::string& role) {
  if (GameService* service = GameService::Of(engine()))
    if (std::string id = service->config().LeaderboardId(role); !id.empty()) service->ShowLeaderboard(id);
}
void LeaderboardMap::_1LeaderboardShow() { Show("Map1"); }
void LeaderboardMap::_2LeaderboardShow() { Show("Map2"); }
void LeaderboardMap::_3LeaderboardShow() { Show("Map3"); }
void LeaderboardMap::_4LeaderboardShow() { Show("Map4"); }

}  // namespace tw
