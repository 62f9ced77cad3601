#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Native {

/// A fixed number of things that a C interface hands out by index. A freed index is handed out again.
template <class T>
class SlotTable {
public:
    explicit SlotTable(size_t capacity) : slots(capacity) {}

    int32_t Capacity() const { return static_cast<int32_t>(slots.size()); }
    int32_t Count() const { return Capacity() - static_cast<int32_t>(std::ranges::count(slots, nullptr)); }
    bool IsFull() const { return Count() == Capacity(); }

    /// The new id, or `whenFull`.
    int32_t Add(std::shared_ptr<T> item, int32_t whenFull) {
        auto free = std::ranges::find(slots, nullptr);
        if (free == slots.end()) return whenFull;
        *free = std::move(item);
        return static_cast<int32_t>(free - slots.begin());
    }

    std::shared_ptr<T> Find(int64_t id) const { return IsInRange(id) ? slots[id] : nullptr; }

    /// What the slot held, if anything.
    std::shared_ptr<T> Remove(int64_t id) { return IsInRange(id) ? std::exchange(slots[id], nullptr) : nullptr; }

    void RemoveIf(auto matches) {
        for (auto& slot : slots) {
            if (slot && matches(*slot)) slot.reset();
        }
    }

    void Clear() { std::ranges::fill(slots, nullptr); }

private:
    bool IsInRange(int64_t id) const { return id >= 0 && id < Capacity(); }

    std::vector<std::shared_ptr<T>> slots;
};

}
