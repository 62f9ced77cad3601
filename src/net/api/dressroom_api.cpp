/*
 * Puts the dressing-room functions on the wire as queued calls to the server class "Dressroom".
 * Arguments travel by position in a JSON array, and the parser handed to Send must fit the
 * callback's type, or the template does not compile.
 */
#include "net/api/dressroom_api.h"

namespace Program::Model::Service::Api::Http::Dressroom {

constexpr std::string_view Class = "Dressroom";

// The id list is one argument: slot 2 with clothes 10 and 11 goes out as [2, [10, 11]].
Ref<Handler> PuttingOnClothesList(int32_t coordiSequence, const List<int64_t>& clothesIdList,
                                  ObjectCallback<Entity::ClothesSlotEntity> callback) {
    return Send(Class, "equip", {coordiSequence, clothesIdList}, callback,
                &Command::OnResponseObject<Entity::ClothesSlotEntity>);
}

Ref<Handler> SetClothesSlotTitle(int32_t coordiSequence, const std::string& title, Callback callback) {
    return Send(Class, "setTitle", {coordiSequence, title}, callback);
}

Ref<Handler> UseClothesSlot(int32_t coordiSequence, Callback callback) {
    return Send(Class, "use", {coordiSequence}, callback);
}

Ref<Handler> GetOwnedClothesList(ListCallback<Ref<Entity::ClothesEntity>> callback) {
    return Send(Class, "getClothes", {}, callback, &Command::OnResponseList<Ref<Entity::ClothesEntity>>);
}

Ref<Handler> GetClothesSlotList(ListCallback<Ref<Entity::ClothesSlotEntity>> callback) {
    return Send(Class, "getCoordiBooks", {}, callback, &Command::OnResponseList<Ref<Entity::ClothesSlotEntity>>);
}

}
