/*
 * Tests the pieces of an outfit against a mission's value: by code, style or hash tag, or by
 * whether one part holds something other than its default. The integer forms convert the value,
 * fetch the mission outfit through one helper and pass both to the typed forms. Three of those
 * share a scan that stops at the first match, while the part test looks at a single place. The
 * outfit is read and not changed.
 */
#include "core/analytics/client_error_log_handler.h"
#include "features/dressroom/model/clothes_slot.h"

namespace Program::Model::Service::Content {

using Implement::ClientErrorLogHandler;
using Domain::Type::AnalystClientErrorCode;

namespace {

/// Whether any worn piece of the slot meets `test`; without a slot, the error is logged and the answer is false.
template <class Test>
bool AnyWorn(const ClothesSlot* slot, AnalystClientErrorCode error, Test test) {
    if (!slot) {
        ClientErrorLogHandler::OnErrorLog(error);
        return false;
    }
    for (int index = 0; index < Clothes::PartsCount; ++index) {
        const Ref<Clothes>& worn = slot->PartsItem().At(index);
        if (worn && test(*worn)) return true;
    }
    return false;
}

// A closed service gives null, which the typed forms log and answer with false. The raw pointer
// stays valid after the temporary Ref is gone because the service holds the slot too.
const ClothesSlot* BonusMissionSlot(int32_t& valueOfHelper) {
    valueOfHelper = 0;
    return ClothesSlot::IsOpened() ? ClothesSlot::GetBonusMissionSlot().Get() : nullptr;
}

}

bool ClothesSlot::TriggerHelper::EquippedClothes(int32_t value, int32_t& valueOfHelper) {
    return EquippedClothes(int64_t{value}, BonusMissionSlot(valueOfHelper));
}

bool ClothesSlot::TriggerHelper::EquippedClothes(int64_t clothesCode, const ClothesSlot* slot) {
    return AnyWorn(slot, AnalystClientErrorCode::ClothesSlot_Trigger_Equipped_Slot_Null1,
                   [clothesCode](const Clothes& worn) { return worn.Code() == clothesCode; });
}

bool ClothesSlot::TriggerHelper::EquippedClothesHasStyle(int32_t value, int32_t& valueOfHelper) {
    // The cast is unchecked, but a value that names no style merely matches no piece.
    return EquippedClothesHasStyle(static_cast<Clothes::StyleType>(value), BonusMissionSlot(valueOfHelper));
}

bool ClothesSlot::TriggerHelper::EquippedClothesHasStyle(Clothes::StyleType style, const ClothesSlot* slot) {
    return AnyWorn(slot, AnalystClientErrorCode::ClothesSlot_Trigger_Equipped_Slot_Null2,
                   [style](const Clothes& worn) { return worn.Style() == style; });
}

bool ClothesSlot::TriggerHelper::EquippedClothesHasHashTag(int32_t value, int32_t& valueOfHelper) {
    return EquippedClothesHasHashTag(int64_t{value}, BonusMissionSlot(valueOfHelper));
}

bool ClothesSlot::TriggerHelper::EquippedClothesHasHashTag(int64_t hashTag, const ClothesSlot* slot) {
    return AnyWorn(slot, AnalystClientErrorCode::ClothesSlot_Trigger_Equipped_Slot_Null3, [hashTag](const Clothes& worn) {
        return worn.HashTag1Code() == hashTag || worn.HashTag2Code() == hashTag;
    });
}

bool ClothesSlot::TriggerHelper::EquippedClothesNotDefaultParts(int32_t value, int32_t& valueOfHelper) {
    return EquippedClothesNotDefaultParts(static_cast<PartsType>(value), BonusMissionSlot(valueOfHelper));
}

bool ClothesSlot::TriggerHelper::EquippedClothesNotDefaultParts(PartsType parts, const ClothesSlot* slot) {
    if (!slot) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ClothesSlot_Trigger_Equipped_Slot_Null4);
        return false;
    }
    const int index = static_cast<int>(parts);
    // The number comes unchecked from the mission, and At would throw for one out of range: -1
    // turns into a huge index.
    if (index < 0 || index >= Clothes::PartsCount) return false;
    const Ref<Clothes>& worn = slot->PartsItem().At(index);
    // An empty part answers false as well, so asking for the top while a one-piece covers it does
    // not count.
    return worn && !worn->IsDefault();
}

}
