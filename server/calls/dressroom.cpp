/*
 * Serves "Dressroom" on top of the Wardrobe store: owned clothes, outfits and changes to them.
 * Equip is the one handler that goes further, counting towards a mission once the wardrobe has
 * accepted the outfit. Nothing is pushed, so the replies alone carry the results.
 */
#include "server/call.h"
#include "server/remote_class.h"
#include "server/store/missions.h"
#include "server/store/wardrobe.h"

namespace Program::Server {

namespace {

using Access = RemoteMethod::Access;

Json GetClothes(Call& call) { return Wardrobe::Owned(call.Store(), call.Player()); }

Json GetCoordiBooks(Call& call) { return Wardrobe::Outfits(call.Store(), call.Player()); }

Json Equip(Call& call) {
    // The result is kept and not returned at once, because the mission is counted between the
    // change and the reply.
    const auto outfit = Wardrobe::Equip(call.Store(), call.Rules(), call.Player(), call.Arg<int32_t>(0),
                                        call.Arg<List<int64_t>>(1));
    // Every outfit that the wardrobe takes counts for the day's dressing mission; a refused one has thrown before.
    Missions::Count(call.Store(), call.Rules(), call.Player(), Missions::AchieveType::EquipXClothesStyle, 1,
                    call.NowMs());
    return outfit;
}

Json SetTitle(Call& call) {
    // Rules and time play no part in naming an outfit or, below, in switching to one.
    Wardrobe::SetTitle(call.Store(), call.Player(), call.Arg<int32_t>(0), call.Arg<std::string>(1));
    return {};
}

Json Use(Call& call) {
    Wardrobe::Use(call.Store(), call.Player(), call.Arg<int32_t>(0));
    return {};
}

const RemoteClass dressroom("Dressroom", {
                                             {"getClothes", Access::Player, &GetClothes},
                                             {"getCoordiBooks", Access::Player, &GetCoordiBooks},
                                             {"equip", Access::Player, &Equip},
                                             {"setTitle", Access::Player, &SetTitle},
                                             {"use", Access::Player, &Use},
                                         });

}

}
