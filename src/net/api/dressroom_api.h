/*
 * Offers calls that dress, title and select an outfit slot, and queries for the owned clothes and
 * the slots. The calls that act on a slot send coordiSequence as their first argument; the queries
 * send no arguments.
 */
#pragma once

#include "content/domain/entity/clothes_entities.h"
#include "net/api/remote_call.h"

/// Owned clothes and the outfit slots.
namespace Program::Model::Service::Api::Http::Dressroom {

Ref<Handler> PuttingOnClothesList(int32_t coordiSequence, const List<int64_t>& clothesIdList,
                                  ObjectCallback<Entity::ClothesSlotEntity> callback);
Ref<Handler> SetClothesSlotTitle(int32_t coordiSequence, const std::string& title, Callback callback);
Ref<Handler> UseClothesSlot(int32_t coordiSequence, Callback callback);
Ref<Handler> GetOwnedClothesList(ListCallback<Ref<Entity::ClothesEntity>> callback);
Ref<Handler> GetClothesSlotList(ListCallback<Ref<Entity::ClothesSlotEntity>> callback);

}
