/*
 * Sends the calls that list, equip, upgrade, swap and fuse cells and that choose a deck. Arguments
 * go by position, with the deck ahead of its slots. GetCells and GetDecks read lists, Fusion reads
 * a bool, and the other calls leave the parser to Send's default.
 */
#include "net/api/cell_deck_api.h"

namespace Program::Model::Service::Api::Http::CellDeck {

constexpr std::string_view Class = "CellDeck";

Ref<Handler> Equip(int32_t deckSequnce, int32_t slot, int64_t cellId, Callback callback) {
    return Send(Class, "equip", {deckSequnce, slot, cellId}, callback);
}

Ref<Handler> Upgrade(int64_t cellId, Callback callback) { return Send(Class, "upgrade", {cellId}, callback); }

Ref<Handler> GetCells(ListCallback<Ref<Entity::CellEntity>> callback) {
    return Send(Class, "getCells", {}, callback, &Command::OnResponseList<Ref<Entity::CellEntity>>);
}

Ref<Handler> Use(int32_t deckSequnce, Callback callback) { return Send(Class, "use", {deckSequnce}, callback); }

Ref<Handler> GetDecks(ListCallback<Ref<Entity::DeckEntity>> callback) {
    return Send(Class, "getDecks", {}, callback, &Command::OnResponseList<Ref<Entity::DeckEntity>>);
}

Ref<Handler> Swap(int32_t deckSequnce, int32_t slot1, int32_t slot2, Callback callback) {
    return Send(Class, "swap", {deckSequnce, slot1, slot2}, callback);
}

Ref<Handler> Fusion(const List<int64_t>& cellCodeList, ValueCallback<bool> callback) {
    // The list itself is the one element in the braces, so all codes travel as a single argument,
    // not as one argument per code.
    return Send(Class, "fusion", {cellCodeList}, callback, &Command::OnResponseValue<bool>);
}

}
