/*
 * Answers the remote calls of the Rank class through Ranked. Start does more than pass its
 * arguments on: it counts a mission and tells the player about item changes that the start brought
 * with it. The other handlers return what Ranked gives them, some for the calling player and some,
 * such as the ranking and the cell trend, without naming a player. The table at the end binds wire
 * names to handlers, all of them for players.
 */
#include "net/api_code.h"
#include "server/call.h"
#include "server/ranked.h"
#include "server/remote_class.h"
#include "server/store/missions.h"

namespace Program::Server {

namespace {

using Access = RemoteMethod::Access;

Json Start(Call& call) {
    // Ranked::Start receives this list to fill, so the item changes come back beside the session
    // that it returns.
    List<Ref<Ranked::Entity::ItemTransactionEntity>> changes;
    const auto session = Ranked::Start(call.Store(), call.Rules(), call.Player(), call.NowMs(), changes);
    // A match counts for the day's ranked mission once it has started, whatever its end.
    Missions::Count(call.Store(), call.Rules(), call.Player(), Missions::AchieveType::RankModePlay, 1, call.NowMs());
    // Without changes nothing is pushed. With two changes the player gets one ItemTransaction push
    // whose array holds both, not two pushes.
    if (!changes.IsEmpty()) {
        Json params = Json::Array();
        for (const auto& change : changes) params.Add(Json(change));
        call.Push(SpmAction::ActionType::ItemTransaction, params);
    }
    // The session is the reply itself, while the item changes travel separately in the push.
    return session;
}

Json Complete(Call& call) {
    return Ranked::Complete(call.Store(), call.Rules(), call.Player(), call.NowMs(), call.Arg<std::string>(0));
}

Json SeasonOff(Call& call) {
    return Ranked::SeasonOff(call.Store(), call.Rules(), call.Player(), call.NowMs(), call.Arg<int64_t>(0));
}

Json GetMyRank(Call& call) { return Ranked::MyRank(call.Store(), call.Rules(), call.Player(), call.NowMs()); }

Json GetRankStatus(Call& call) { return Ranked::Status(call.Store(), call.Rules(), call.Player(), call.NowMs()); }

Json GetPastRankStatus(Call& call) {
    return Ranked::PastStatuses(call.Store(), call.Rules(), call.Player(), call.NowMs());
}

// Argument 0 is the page, as in GetCellTrend, and neither call hands on the player.
Json GetRanking(Call& call) {
    return Ranked::Ranking(call.Store(), call.Rules(), call.NowMs(), call.Page(0));
}

Json GetCellTrend(Call& call) {
    return Ranked::CellTrend(call.Store(), call.Rules(), call.NowMs(), call.Page(0));
}

// The wire name differs from the method behind it, HasStickerReward. Like GetTotalSticker, it
// passes the player and a 64-bit argument but no time.
Json IsTakeStickerReward(Call& call) {
    return Ranked::HasStickerReward(call.Store(), call.Rules(), call.Player(), call.Arg<int64_t>(0));
}

Json GetTotalSticker(Call& call) {
    return Ranked::TotalStickers(call.Store(), call.Rules(), call.Player(), call.Arg<int64_t>(0));
}

const RemoteClass rank("Rank", {
                                   {"start", Access::Player, &Start},
                                   {"complete", Access::Player, &Complete},
                                   {"seasonOff", Access::Player, &SeasonOff},
                                   {"getMyRank", Access::Player, &GetMyRank},
                                   {"getRankStatus", Access::Player, &GetRankStatus},
                                   {"getPastRankStatus", Access::Player, &GetPastRankStatus},
                                   {"getRanking", Access::Player, &GetRanking},
                                   {"getCellTrend", Access::Player, &GetCellTrend},
                                   {"isTakeStickerReward", Access::Player, &IsTakeStickerReward},
                                   {"getTotalSticker", Access::Player, &GetTotalSticker},
                               });

}

}
