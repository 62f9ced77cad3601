#pragma once

#include "core/services/contents_singleton.h"
#include "runtime/list.h"

namespace Program::Model::Service::Content {

class ParcelBoxItem;

/// The places where locked boxes wait. Only one box of them unpacks at a time.
class ParcelBoxSlot : public Core::ContentsSingleton<ParcelBoxSlot> {
public:
    /// The number of slots: the configured box count, or none at all when the configuration lacks a usable one.
    static int MaxCount();
    static bool IsFull() { return EmptySlotIndex() < 0; }
    /// The lowest empty slot, or -1.
    static int EmptySlotIndex();
    /// None for an empty slot; an index outside the slots is logged.
    static Ref<ParcelBoxItem> Get(int index);
    /// An index outside the slots is logged and stores nothing.
    static void UseSlot(const Ref<ParcelBoxItem>& item, int index);
    static void ClearSlots();
    static void ClearSlot(int index);
    /// False for an index outside the slots.
    static bool IsEmptySlot(int index);
    /// False while a slotted box's timer runs.
    static bool CheckUnpackable();

private:
    friend InternalSingleton;
    class Service;
};

class ParcelBoxSlot::Service : public Core::ISingleton {
public:
    Service();

    List<Ref<ParcelBoxItem>> slots;
};

}
