/*
 * Keeps the local decks in step with the server. Each request first declares the refusals it
 * handles itself, then sends, and the reply changes local state only on success, before the
 * callback hears the result. Replies are matched to the service by a generation number taken at
 * sending time, so one that outlives its service is dropped without a callback. Decks enter the
 * map through GetDecks or Use, and Equip and Swap alter a deck that is already there.
 */
#include "features/cells/model/cell_deck.h"

#include <array>

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "core/analytics/client_error_log_handler.h"
#include "net/api/cell_deck_api.h"
#include "net/except_handler.h"

namespace Program::Model::Service::Content {

using Core::ExceptHandler;
using Domain::Entity::DeckEntity;
using Domain::Type::AnalystClientErrorCode;
using Implement::ClientErrorLogHandler;
namespace ConfigCode = Domain::Code::ConfigCode;
namespace Http = Api::Http;

namespace {

// Indexed by the 0-based slot, so the order must follow the slots and the length must equal
// EquippableCellCount.
constexpr std::array DefaultSlotKeys{ConfigCode::DEFAULT_CELL_DECK_SLOT_1, ConfigCode::DEFAULT_CELL_DECK_SLOT_2,
                                     ConfigCode::DEFAULT_CELL_DECK_SLOT_3, ConfigCode::DEFAULT_CELL_DECK_SLOT_4};

Ref<CellItem> DefaultCell(int slotIndex) {
    // No default results when the config service is closed or the key has no value; the slot then
    // stays empty.
    const std::optional<int64_t> code =
        Config::IsOpened() ? Config::TryGetLong(DefaultSlotKeys[slotIndex]) : std::nullopt;
    return code ? CellItem::GetData(*code) : nullptr;
}

}

CellDeck::CellDeck(const DeckEntity& entity) : sequnce(entity.sequence), isEquip(entity.equip) {
    const std::array ids{entity.slot1, entity.slot2, entity.slot3, entity.slot4};
    for (int index = 0; index < EquippableCellCount; ++index) {
        // Adds an entry for every slot, even an empty one, so list positions always match slot
        // numbers. The default applies only where the entity has no id: with slot2 unset, index 1
        // takes DEFAULT_CELL_DECK_SLOT_2. An id that finds no holding is not replaced by the
        // default.
        slots.Add(ids[index] ? CellItem::GetDataAtId(*ids[index]) : DefaultCell(index));
    }
}

Ref<CellDeck> CellDeck::EquippedDeck() { return Singleton().equippedDeck; }
int32_t CellDeck::MaxDeckCount() { return Singleton().maxDeckCount; }
Ref<CellDeck> CellDeck::GetData(SeqType seqType) { return Singleton().GetData(seqType); }
int CellDeck::DataCount() { return Singleton().DataCount(); }

// An empty slot is logged and skipped. Repeated families collapse: slots of families A, B, A, C
// give A, B, C.
OrderedSet<Domain::Type::FamilyType> CellDeck::HasFamilySet() const {
    OrderedSet<Domain::Type::FamilyType> families;
    for (const Ref<CellItem>& slot : slots) {
        if (!slot) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellDeck_HasFamilySet_Null_CellItem);
            continue;
        }
        families.Add(slot->FamilyType());
    }
    return families;
}

void CellDeck::Declare(std::initializer_list<int32_t> codes) {
    // The handled codes are shared by all requests, so those of the previous request are cleared
    // first. An empty list therefore means that this request handles no refusal itself. Call it
    // before sending.
    ExceptHandler::ClearHandledApiCodes();
    for (const int32_t code : codes) ExceptHandler::SetHandledApiCode(code);
}

// Any status that is neither success nor listed becomes EXCEPT. Keep the pairs the same as the
// codes given to Declare: a code declared but missing here would reach the caller as a plain
// EXCEPT.
CellDeck::HttpResult CellDeck::ResultOf(int32_t status,
                                        std::initializer_list<std::pair<int32_t, HttpResult>> handled) {
    if (status == ApiCode::SUCCESS) return HttpResult::OK;
    for (const auto& [code, result] : handled) {
        if (code == status) return result;
    }
    return HttpResult::EXCEPT;
}

void CellDeck::GetDecks(ResultCallback callback) {
    Declare({});
    const int32_t generation = Generation();
    Http::CellDeck::GetDecks([callback, generation](Ref<Http::Handler> handle, Ref<List<Ref<DeckEntity>>> entities) {
        // The order matters: the open check comes first, and the generation check then catches a
        // service that was closed and opened again while the request was under way.
        if (!IsOpened() || Generation() != generation) return;
        // A failed request leaves the decks already held untouched; they are thrown away only once
        // a good reply is in hand.
        if (handle->Status() != ApiCode::SUCCESS) {
            if (callback) callback(HttpResult::EXCEPT);
            return;
        }
        Service& service = Singleton();
        service.Dispose();
        service.InitContents();
        if (entities) {
            for (const Ref<DeckEntity>& entity : *entities) {
                if (!entity) {
                    ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellDeck_GetDecks_Null_Deck);
                    continue;
                }
                const auto deck = MakeRef<CellDeck>(*entity);
                // The sequence is the key by which GetData, Equip, Use and Swap find the deck
                // later.
                service.BaseData().Set(deck->sequnce, deck);
                if (deck->isEquip) service.equippedDeck = deck;
            }
        }
        if (callback) callback(HttpResult::OK);
    });
}

// Everything is checked before the slot is written, so a false return leaves the deck as it was.
bool CellDeck::ApplyEquip(SlotType slotType, int64_t cellCode) {
    const Ref<CellItem> held = CellItem::GetData(cellCode);
    if (!held) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellDeck_Equip_Null_CellItem, cellCode);
        return false;
    }
    // Slot types count from 1 and the list from 0: slot type 3 is index 2. Slot types 0 and 5 give
    // -1 and 4, both outside a four-slot deck.
    const int index = static_cast<int>(slotType) - 1;
    if (!slots.HasIndex(index)) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellDeck_Equip_Invalid_Index, index);
        return false;
    }
    slots[index] = held;
    return true;
}

void CellDeck::Equip(SeqType seqType, SlotType slotType, int64_t cellCode, ResultCallback callback) {
    Declare({ApiCode::NOT_EXISTS_CELL, ApiCode::CAN_NOT_EQUIP_SAME_SKILL_GROUP, ApiCode::CAN_NOT_EQUIP_INGREDIENT_TYPE,
             ApiCode::MAX_CELL_DECK_REACHED});
    const int32_t generation = Generation();
    // The lambda copies its arguments, since the reply arrives after Equip has returned.
    const auto onReply = [seqType, slotType, cellCode, callback, generation](Ref<Http::Handler> handle) {
        if (!IsOpened() || Generation() != generation) return;
        HttpResult result = ResultOf(handle->Status(), {{ApiCode::MAX_CELL_DECK_REACHED, HttpResult::MAX_CELL_DECK_REACHED},
                                                        {ApiCode::NOT_EXISTS_CELL, HttpResult::NOT_EXISTS_CELL},
                                                        {ApiCode::CAN_NOT_EQUIP_SAME_SKILL_GROUP,
                                                         HttpResult::CANT_EQUIP_SAME_SKILL_GROUP},
                                                        {ApiCode::CAN_NOT_EQUIP_INGREDIENT_TYPE,
                                                         HttpResult::CAN_NOT_EQUIP_INGREDIENT_TYPE}});
        if (result == HttpResult::OK) {
            const Ref<CellDeck> deck = GetData(seqType);
            // The server has already accepted the change at this point. EXCEPT can thus also mean
            // that the local deck could not follow, not just that the request was refused.
            if (!deck) {
                ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellDeck_Equip_Null_Deck,
                                                  static_cast<int32_t>(seqType));
                result = HttpResult::EXCEPT;
            } else if (!deck->ApplyEquip(slotType, cellCode)) {
                result = HttpResult::EXCEPT;
            }
        }
        if (callback) callback(result);
    };
    Http::CellDeck::Equip(static_cast<int32_t>(seqType), static_cast<int32_t>(slotType), cellCode, onReply);
}

void CellDeck::Use(SeqType seqType, ResultCallback callback) {
    Declare({ApiCode::MAX_CELL_DECK_REACHED});
    const int32_t generation = Generation();
    Http::CellDeck::Use(static_cast<int32_t>(seqType), [seqType, callback, generation](Ref<Http::Handler> handle) {
        if (!IsOpened() || Generation() != generation) return;
        const HttpResult result =
            ResultOf(handle->Status(), {{ApiCode::MAX_CELL_DECK_REACHED, HttpResult::MAX_CELL_DECK_REACHED}});
        if (result == HttpResult::OK) {
            Service& service = Singleton();
            // The old flag is cleared before the new one is set. When the deck is already the
            // equipped one, both lines touch the same object and the reverse order would leave it
            // unequipped.
            if (service.equippedDeck) service.equippedDeck->isEquip = false;
            Ref<CellDeck> deck = service.GetData(seqType);
            if (!deck) {
                // An entity with only a sequence has no slot ids, so the constructor fills all
                // four slots with the configured defaults.
                DeckEntity entity;
                entity.sequence = seqType;
                deck = MakeRef<CellDeck>(entity);
                service.BaseData().Set(seqType, deck);
            }
            deck->isEquip = true;
            service.equippedDeck = deck;
        }
        if (callback) callback(result);
    });
}

// Exchanges two filled slots; it does not move a cell into an empty one. Slot types 1 and 4 swap
// indexes 0 and 3. Both indexes are tested before either slot is read, and a false return means
// nothing moved.
bool CellDeck::ApplySwap(SlotType slot1, SlotType slot2) {
    const int first = static_cast<int>(slot1) - 1, second = static_cast<int>(slot2) - 1;
    if (!slots.HasIndex(first) || !slots.HasIndex(second)) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellDeck_Swap_Invalid_Swap, first, second);
        return false;
    }
    if (!slots[first] || !slots[second]) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellDeck_Swap_Null_Item, first, second);
        return false;
    }
    std::swap(slots[first], slots[second]);
    return true;
}

void CellDeck::Swap(SeqType seqType, SlotType slot1, SlotType slot2, ResultCallback callback) {
    Declare({ApiCode::NOT_EXISTS_CELL, ApiCode::CAN_NOT_EQUIP_SAME_SKILL_GROUP});
    const int32_t generation = Generation();
    const auto onReply = [seqType, slot1, slot2, callback, generation](Ref<Http::Handler> handle) {
        if (!IsOpened() || Generation() != generation) return;
        HttpResult result = ResultOf(handle->Status(), {{ApiCode::NOT_EXISTS_CELL, HttpResult::NOT_EXISTS_CELL},
                                                        {ApiCode::CAN_NOT_EQUIP_SAME_SKILL_GROUP,
                                                         HttpResult::CANT_EQUIP_SAME_SKILL_GROUP}});
        if (result == HttpResult::OK) {
            // The deck is looked up again on reply, not captured at sending, because GetDecks may
            // have replaced the objects in the map meanwhile.
            const Ref<CellDeck> deck = GetData(seqType);
            if (!deck) {
                ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellDeck_Swap_Null_Deck,
                                                  static_cast<int32_t>(seqType));
                result = HttpResult::EXCEPT;
            } else if (!deck->ApplySwap(slot1, slot2)) {
                result = HttpResult::EXCEPT;
            }
        }
        if (callback) callback(result);
    };
    Http::CellDeck::Swap(static_cast<int32_t>(seqType), static_cast<int32_t>(slot1), static_cast<int32_t>(slot2),
                         onReply);
}

void CellDeck::Service::OpenSingleton() {
    InitContents();
    // Read once on opening, so a later config change shows only after the service is reopened. No
    // decks are loaded here; that takes a call to GetDecks.
    maxDeckCount = Config::IsOpened() ? Config::GetInteger(ConfigCode::DEFAULT_MAX_CELL_DECK_SIZE) : Config::NoInteger;
}

void CellDeck::Service::CloseSingleton() {
    Dispose();
    // This reference lives beside the map, so emptying the map does not clear it.
    equippedDeck = nullptr;
}

}
