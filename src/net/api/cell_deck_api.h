#pragma once

#include "content/domain/entity/cell_entities.h"
#include "net/api/remote_call.h"

/// Owned cells and decks. A cell id is the code of its sheet row.
namespace Program::Model::Service::Api::Http::CellDeck {

Ref<Handler> Equip(int32_t deckSequnce, int32_t slot, int64_t cellId, Callback callback);
Ref<Handler> Upgrade(int64_t cellId, Callback callback);
Ref<Handler> GetCells(ListCallback<Ref<Entity::CellEntity>> callback);
Ref<Handler> Use(int32_t deckSequnce, Callback callback);
Ref<Handler> GetDecks(ListCallback<Ref<Entity::DeckEntity>> callback);
Ref<Handler> Swap(int32_t deckSequnce, int32_t slot1, int32_t slot2, Callback callback);
/// Whether the fusion had the great result.
Ref<Handler> Fusion(const List<int64_t>& cellCodeList, ValueCallback<bool> callback);

}
