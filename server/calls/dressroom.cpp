#include "server/call.h"
#include "server/remote_class.h"
#include "server/store/wardrobe.h"

namespace Program::Server {

namespace {

using Access = RemoteMethod::Access;

Json GetClothes(Call& call) { return Wardrobe::Owned(call.Store(), call.Player()); }

Json GetCoordiBooks(Call& call) { return Wardrobe::Outfits(call.Store(), call.Player()); }

Json Equip(Call& call) {
    return Wardrobe::Equip(call.Store(), call.Rules(), call.Player(), call.Arg<int32_t>(0),
                           call.Arg<List<int64_t>>(1));
}

Json SetTitle(Call& call) {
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
