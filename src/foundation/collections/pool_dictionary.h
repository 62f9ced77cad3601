#pragma once

#include <algorithm>
#include <mutex>

#include "runtime/numeric.h"
#include "runtime/ordered_map.h"

namespace Extension {

/// A cache of loaded things with a limit on their number and one on their total weight. An entry that somebody holds
/// is committed and is never evicted. When its last holder lets go it is kept, released, until its room is needed;
/// the one released longest ago goes first. Main thread, but for AddGarbage.
template <class TKey, class TValue>
class PoolDictionary : public Object {
public:
    enum class Flag { Null, Committed, Uncommitted };

    class RefData : public Object {
    public:
        RefData(TKey key, TValue value, int32_t weight)
            : key(std::move(key)), value(std::move(value)), weight(std::max(weight, 0)) {}

        const TKey& Key() const { return key; }
        const TValue& Value() const { return value; }
        int32_t Weight() const { return weight; }
        void SetWeight(int32_t newWeight) { weight = std::max(newWeight, 0); }
        int32_t RefCount() const { return refCount; }
        /// Advances each time that the entry is committed anew.
        int32_t Generation() const { return gen; }

        void AddRef() { ++refCount; }
        /// Whether no holder is left.
        bool ReleaseRef() { return (refCount = std::max(refCount - 1, 0)) == 0; }
        void ResetGeneration() { gen = gen == INT32_MAX ? 0 : gen + 1; }
        void Discard() { refCount = 0; }

    private:
        TKey key;
        TValue value;
        int32_t weight;
        int32_t refCount = 0;
        int32_t gen = 0;
    };

    /// A weight capacity that is not positive switches that limit off.
    PoolDictionary(int32_t capacity, int32_t weightCapacity) : capacity(capacity), weightCapacity(weightCapacity) {}

    void Initialize(int32_t newCapacity, int32_t newWeightCapacity) {
        Purge();
        capacity = newCapacity;
        weightCapacity = newWeightCapacity;
    }

    int32_t Capacity() const { return capacity; }
    int32_t WeightCapacity() const { return weightCapacity; }
    int32_t Weight() const { return SaturatingCast<int32_t>(weight); }
    int Count() const { return CommitCount() + UncommitCount(); }
    int CommitCount() const { return foreground.Count(); }
    int UncommitCount() const { return background.Count(); }

    /// The entry, committed or released; empty when there is none.
    Ref<RefData> Find(const TKey& key) const {
        if (const Ref<RefData>* committed = foreground.Find(key)) return *committed;
        return background.Find([&](const Ref<RefData>& entry) { return entry->Key() == key; });
    }
    Flag TryGetValue(const TKey& key, Ref<RefData>& refData) const {
        refData = Find(key);
        return QueryState(key);
    }
    Flag QueryState(const TKey& key) const {
        return IsCommitted(key) ? Flag::Committed : Contains(key) ? Flag::Uncommitted : Flag::Null;
    }
    bool Contains(const TKey& key) const { return bool(Find(key)); }
    bool IsCommitted(const TKey& key) const { return foreground.ContainsKey(key); }
    bool IsUncommitted(const TKey& key) const { return QueryState(key) == Flag::Uncommitted; }
    /// -1 for a missing key.
    int32_t GetReferenceCount(const TKey& key) const {
        const Ref<RefData> entry = Find(key);
        return entry ? entry->RefCount() : -1;
    }

    /// The committed entries and then the released ones, the most recently released first.
    List<Ref<RefData>> Entries() const {
        List<Ref<RefData>> entries = foreground.Values();
        entries.AddRange(background);
        return entries;
    }

    /// Throws when the cache is full of committed entries, or when the key is already committed.
    Ref<RefData> Add(const TKey& key, TValue value, int32_t entryWeight, bool commit = true) {
        CheckWeight(entryWeight, nullptr);
        const auto entry = MakeRef<RefData>(key, std::move(value), entryWeight);
        if (commit) {
            entry->AddRef();
            entry->ResetGeneration();
            foreground.Add(key, entry);
        } else {
            background.Insert(0, entry);
        }
        weight += entry->Weight();
        return entry;
    }

    /// Makes room for that much more weight, sparing `modify`. If evicting is not enough the limits are exceeded.
    void CheckWeight(int32_t more, const Ref<RefData>& modify) {
        if (IsOver(more) && background.IsEmpty() && !modify && !foreground.IsEmpty()) {
            throw Exception("PoolDictionary Error: overflow");
        }
        for (int index = background.Count() - 1; index >= 0 && IsOver(more); --index) {
            if (background[index] != modify) DecreaseWeight(background.RemoveAt(index));
        }
    }

    bool ModifyWeight(const TKey& key, int32_t newWeight) {
        const Ref<RefData> entry = Find(key);
        if (!entry) return false;
        DecreaseWeight(entry);
        if (newWeight > 0) CheckWeight(newWeight, entry);
        entry->SetWeight(newWeight);
        weight += entry->Weight();
        return true;
    }

    /// Adds a holder to the entry. Empty when there is none.
    Ref<RefData> Commit(const TKey& key) {
        const Ref<RefData> entry = Find(key);
        if (!entry) return nullptr;
        entry->AddRef();
        if (foreground.TryAdd(key, entry)) {
            entry->ResetGeneration();
            background.Remove(entry);
        }
        return entry;
    }

    /// Takes one holder away, or all with `force`. True when none is left; the entry is then kept for reuse or dropped.
    /// A `gen` that is not negative must be the entry's generation.
    bool Decommit(const TKey& key, bool keep, bool force, int32_t gen = -1) {
        const Ref<RefData> entry = foreground.GetOrDefault(key);
        if (!entry || (gen >= 0 && gen != entry->Generation())) return false;
        if (!force && !entry->ReleaseRef()) return false;
        entry->Discard();
        if (keep) {
            background.Insert(0, entry);
        } else {
            DecreaseWeight(entry);
        }
        foreground.Remove(key);
        return true;
    }

    void DecommitForceAll(bool keep) {
        for (const TKey& key : foreground.Keys()) Decommit(key, keep, true);
    }

    /// Drops the entry, whoever holds it.
    bool Remove(const TKey& key) {
        if (IsCommitted(key)) return Decommit(key, false, true);
        const Ref<RefData> entry = Find(key);
        if (entry) DecreaseWeight(entry);
        return background.Remove(entry);
    }

    void RemoveUnusedAll() {
        for (const Ref<RefData>& entry : std::exchange(background, {})) DecreaseWeight(entry);
    }

    void Purge() {
        DecommitForceAll(false);
        RemoveUnusedAll();
    }

    /// Notes a holder that was lost without being disposed. Any thread.
    void AddGarbage(const TKey& key, int32_t foregroundGeneration) {
        std::lock_guard lock(garbageSync);
        garbageList.Add({key, foregroundGeneration});
    }

    /// The owner calls this once a frame.
    void ClearGarbages() {
        std::unique_lock lock(garbageSync);
        const List<GarbageData> lost = std::exchange(garbageList, {});
        lock.unlock();
        for (const GarbageData& garbage : lost) Decommit(garbage.key, true, false, garbage.generation);
    }

private:
    struct GarbageData {
        TKey key;
        int32_t generation;
    };

    bool IsOver(int32_t more) const {
        return Count() >= capacity || (more >= 1 && weightCapacity >= 1 && weight + more >= weightCapacity);
    }
    void DecreaseWeight(const Ref<RefData>& entry) { weight = std::max<int64_t>(weight - entry->Weight(), 0); }

    OrderedMap<TKey, Ref<RefData>> foreground;
    List<Ref<RefData>> background;
    int32_t capacity;
    int32_t weightCapacity;
    int64_t weight = 0;
    std::mutex garbageSync;
    List<GarbageData> garbageList;
};

}
