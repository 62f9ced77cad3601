/*
 * Serves "Parcel" from the Boxes store, where unpacking and opening a box are separate calls.
 * Opening does the most: it gets the records from the store, counts towards a mission and pushes
 * the records as an ItemTransaction action.
 */
#include "net/api_code.h"
#include "server/call.h"
#include "server/remote_class.h"
#include "server/store/boxes.h"
#include "server/store/missions.h"

namespace Program::Server {

namespace {

using Access = RemoteMethod::Access;

Json GetBoxes(Call& call) { return Boxes::Owned(call.Store(), call.Player()); }

Json Unpack(Call& call) {
    Boxes::Unpack(call.Store(), call.Rules(), call.Player(), call.Arg<int64_t>(0), call.NowMs());
    return {};
}

Json Open(Call& call) {
    // This comes before the count, so an opening that throws counts for nothing and pushes
    // nothing.
    const auto records = Boxes::Open(call.Store(), call.Rules(), call.Player(), call.Arg<int64_t>(0),
                                     call.Arg<bool>(1), call.NowMs());
    Missions::Count(call.Store(), call.Rules(), call.Player(), Missions::AchieveType::StageClearParcelBoxOpen, 1,
                    call.NowMs());
    Json spm = Json::Array();
    for (const auto& record : records) spm.Add(record);
    // The records reach the client through this push alone, since the reply is empty.
    call.Push(SpmAction::ActionType::ItemTransaction, std::move(spm));
    return {};
}

// The stand-in sells no cell packs, so none opens for free.
Json GetFreeOpenCount(Call&) { return Json(0); }

const RemoteClass parcel("Parcel", {
                                       {"getBoxes", Access::Player, &GetBoxes},
                                       {"unpack", Access::Player, &Unpack},
                                       {"open", Access::Player, &Open},
                                       {"getFreeOpenCount", Access::Player, &GetFreeOpenCount},
                                   });

}

}
