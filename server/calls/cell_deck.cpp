/*
 * Carries the calls of "CellDeck" to the Cells module and sends results back along two paths.
 * Reads return their data as the reply, while upgrade and fusion push their item changes as an
 * ItemTransaction action beside a small reply. Equip, use and swap answer empty and push nothing.
 * Refusals are not caught here, so one thrown by Cells ends the handler before any later step.
 */
#include "net/api_code.h"
#include "server/call.h"
#include "server/cells.h"
#include "server/remote_class.h"
#include "server/store/missions.h"

namespace Program::Server {

namespace {

using Access = RemoteMethod::Access;

/// Pushes what the holdings gained or spent, in one action, if anything.
void PushChanges(Call& call, const List<Ref<Cells::Entity::ItemTransactionEntity>>& changes) {
    // Without this check an action with an empty array would go out.
    if (changes.IsEmpty()) return;
    Json params = Json::Array();
    for (const auto& change : changes) params.Add(Json(change));
    call.Push(SpmAction::ActionType::ItemTransaction, params);
}

Json GetCells(Call& call) { return Cells::Holdings(call.Store(), call.Player()); }

Json GetDecks(Call& call) { return Cells::Decks(call.Store(), call.Player()); }

Json Upgrade(Call& call) {
    // Cells::Upgrade runs first, as the argument, so its changes are complete before anything is
    // pushed.
    PushChanges(call, Cells::Upgrade(call.Store(), call.Rules(), call.Player(), call.Arg<int64_t>(0), call.NowMs()));
    // A refused upgrade has thrown before it counts.
    Missions::Count(call.Store(), call.Rules(), call.Player(), Missions::AchieveType::UpgradeCell, 1, call.NowMs());
    return {};
}

Json Fusion(Call& call) {
    // Unlike an upgrade, a fusion counts towards no mission here, and it answers true once
    // Cells::Fusion has returned.
    PushChanges(call, Cells::Fusion(call.Store(), call.Rules(), call.Player(), call.Arg<List<int64_t>>(0), call.NowMs()));
    return true;
}

Json Equip(Call& call) {
    Cells::Equip(call.Store(), call.Rules(), call.Player(), call.Arg<int32_t>(0), call.Arg<int32_t>(1),
                 call.Arg<int64_t>(2));
    return {};
}

Json Use(Call& call) {
    Cells::Use(call.Store(), call.Rules(), call.Player(), call.Arg<int32_t>(0));
    return {};
}

Json Swap(Call& call) {
    Cells::Swap(call.Store(), call.Player(), call.Arg<int32_t>(0), call.Arg<int32_t>(1), call.Arg<int32_t>(2));
    return {};
}

const RemoteClass cellDeck("CellDeck", {
                                           {"getCells", Access::Player, &GetCells},
                                           {"getDecks", Access::Player, &GetDecks},
                                           {"upgrade", Access::Player, &Upgrade},
                                           {"fusion", Access::Player, &Fusion},
                                           {"equip", Access::Player, &Equip},
                                           {"use", Access::Player, &Use},
                                           {"swap", Access::Player, &Swap},
                                       });

}

}
