/*
 * Holds the row of box slots, each empty or referring to an item that the item store also keeps.
 * The number of slots is read from the configuration once, when the service is built, and does not
 * change afterwards. Placing a box here does not write the slot number into the item, so callers
 * keep the two in agreement.
 */
#include "features/player/model/boxes/parcel_box_slot.h"

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/player/model/boxes/parcel_box_item.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace Program::Model::Service::Content {

using Implement::ClientErrorLogHandler;
using Domain::Type::AnalystClientErrorCode;

int ParcelBoxItem::ConfiguredBoxCount() {
    const int32_t count = Config::GetInteger(Domain::Code::ConfigCode::MAX_PARCEL_BOX_COUNT);
    if (count == Config::NoInteger || count < 0) {
        // Without a count the boxes have nowhere to go: a received locked box then waits outside the slots.
        Log::Error(Format("PARCEL_BOX:NO_SLOT_COUNT:{0}: the configuration has no usable box count", count));
        return 0;
    }
    return count;
}

ParcelBoxSlot::Service::Service() {
    const int count = ParcelBoxItem::ConfiguredBoxCount();
    // With a count of 0 there are no slots: MaxCount() is 0 and EmptySlotIndex() gives -1.
    for (int index = 0; index < count; ++index) slots.Add(nullptr);
}

int ParcelBoxSlot::MaxCount() { return Singleton().slots.Count(); }

int ParcelBoxSlot::EmptySlotIndex() {
    const auto& slots = Singleton().slots;
    for (int index = 0; index < slots.Count(); ++index) {
        if (!slots[index]) return index;
    }
    // Every slot is taken, or there are none; UseSlot refuses this value.
    return -1;
}

Ref<ParcelBoxItem> ParcelBoxSlot::Get(int index) {
    const auto& slots = Singleton().slots;
    if (index < 0 || index >= slots.Count()) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ParcelBox_Get_Invalid_Index, index);
        return nullptr;
    }
    return slots[index];
}

void ParcelBoxSlot::UseSlot(const Ref<ParcelBoxItem>& item, int index) {
    auto& slots = Singleton().slots;
    if (index < 0 || index >= slots.Count()) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ParcelBox_UseSlot_Invalid_Index, index);
        return;
    }
    // The former occupant is replaced without a check, so callers pick an empty slot or clear the
    // slots first.
    slots[index] = item;
}

void ParcelBoxSlot::ClearSlots() {
    for (auto& slot : Singleton().slots) slot = nullptr;
}

void ParcelBoxSlot::ClearSlot(int index) {
    auto& slots = Singleton().slots;
    // Unlike Get and UseSlot, an index out of range is ignored here without a log entry.
    if (index >= 0 && index < slots.Count()) slots[index] = nullptr;
}

bool ParcelBoxSlot::IsEmptySlot(int index) {
    const auto& slots = Singleton().slots;
    // An index out of range counts as not empty, so nothing is offered a slot that does not exist.
    return index >= 0 && index < slots.Count() && !slots[index];
}

// Only one timer may run at a time, which suits ParcelBoxItem::Update, as it advances a single
// box. A finished box still in its slot does not block the next one.
bool ParcelBoxSlot::CheckUnpackable() {
    for (const auto& slot : Singleton().slots) {
        if (slot && slot->IsUnpacked()) return false;
    }
    return true;
}

}
