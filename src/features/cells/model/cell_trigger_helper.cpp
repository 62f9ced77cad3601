/*
 * Answers yes-or-no conditions about the equipped deck: whether its families are all alike or all
 * different, how many slots share a family, and whether a given cell is in it. The tests fetch the
 * deck through one helper, which logs an error code when there is none, and the condition then
 * fails. They read the deck without changing it.
 */
#include "core/analytics/client_error_log_handler.h"
#include "features/cells/model/cell_deck.h"

namespace Program::Model::Service::Content {

using Domain::Type::AnalystClientErrorCode;
using Domain::Type::FamilyType;
using Implement::ClientErrorLogHandler;

namespace {

// The caller passes its own error code, so that the log tells which condition found no deck.
Ref<CellDeck> EquippedOrReport(AnalystClientErrorCode code) {
    const Ref<CellDeck> deck = CellDeck::IsOpened() ? CellDeck::EquippedDeck() : nullptr;
    if (!deck) ClientErrorLogHandler::OnErrorLog(code);
    return deck;
}

}

bool CellItem::TriggerHelper::IsCellFmailySameAll(int32_t, int32_t& valueOfHelper) {
    valueOfHelper = 0;
    const Ref<CellDeck> deck = EquippedOrReport(AnalystClientErrorCode::CellItem_IsCellFamilySameAll_Null_Deck);
    if (!deck) return false;
    for (const Ref<CellItem>& slot : deck->Slots()) {
        // The first pass checks slot 0 for null before its family is read, so later passes can
        // compare against it. An empty slot anywhere fails the condition.
        if (!slot || slot->FamilyType() != deck->Slots()[0]->FamilyType()) return false;
    }
    return true;
}

// True when no two slots share a family, which is stricter than the opposite of the test above:
// Health, Health, Score fails both. Comparing each slot with those after it covers every pair
// once.
bool CellItem::TriggerHelper::IsCellFmailyNotSameAll(int32_t, int32_t& valueOfHelper) {
    valueOfHelper = 0;
    const Ref<CellDeck> deck = EquippedOrReport(AnalystClientErrorCode::CellItem_IsCellFamilyNotSameAll_Null_Deck);
    if (!deck) return false;
    const List<Ref<CellItem>>& slots = deck->Slots();
    for (int first = 0; first < slots.Count(); ++first) {
        if (!slots[first]) return false;
        for (int second = first + 1; second < slots.Count(); ++second) {
            if (!slots[second]) return false;
            if (slots[first]->FamilyType() == slots[second]->FamilyType()) return false;
        }
    }
    return true;
}

bool CellItem::TriggerHelper::IsFamily_More_X(int32_t value, Domain::Type::FamilyType family) {
    const Ref<CellDeck> deck = EquippedOrReport(AnalystClientErrorCode::CellItem_IsFamily_More_X_Null_Deck);
    if (!deck) return false;
    int count = 0;
    for (const Ref<CellItem>& slot : deck->Slots()) {
        if (slot && slot->FamilyType() == family) ++count;
    }
    // The bound is inclusive: three matching slots satisfy a value of 3. Empty slots are passed
    // over, and a value of 0 holds for any equipped deck.
    return count >= value;
}

bool CellItem::TriggerHelper::IsFamily0_More_X(int32_t value, int32_t& valueOfHelper) {
    // Cleared here because the shared count below does not receive it; the other three family
    // tests do the same.
    valueOfHelper = 0;
    return IsFamily_More_X(value, Domain::Type::FamilyType::Health);
}
bool CellItem::TriggerHelper::IsFamily1_More_X(int32_t value, int32_t& valueOfHelper) {
    valueOfHelper = 0;
    return IsFamily_More_X(value, Domain::Type::FamilyType::Score);
}
bool CellItem::TriggerHelper::IsFamily2_More_X(int32_t value, int32_t& valueOfHelper) {
    valueOfHelper = 0;
    return IsFamily_More_X(value, Domain::Type::FamilyType::Convert);
}
bool CellItem::TriggerHelper::IsFamily3_More_X(int32_t value, int32_t& valueOfHelper) {
    valueOfHelper = 0;
    return IsFamily_More_X(value, Domain::Type::FamilyType::Lucky);
}

bool CellItem::TriggerHelper::IsEquipped_Cell_X(int32_t value, int32_t& valueOfHelper) {
    valueOfHelper = 0;
    const Ref<CellDeck> deck = EquippedOrReport(AnalystClientErrorCode::CellItem_IsEquipped_Cell_X_Null_Deck);
    if (!deck) return false;
    // Cell codes are 64-bit, so the condition's value is widened before the comparison.
    return deck->Slots().Exists([value](const Ref<CellItem>& slot) { return slot && slot->Code() == int64_t{value}; });
}

}
