/*
 * Keeps objects in two lists, those in use and those that are free, and moves them between the
 * two. Alloc takes the last free object, or calls the allocator when there is none, and inserts it
 * among those in use. Releasing adds to the end of the free list, and nothing resets an object on
 * the way. An index is just a position among the objects in use, so inserting or removing shifts
 * the ones behind it.
 */
#pragma once

#include "foundation/collections/array_extension.h"
#include "runtime/delegate.h"
#include "runtime/format.h"
#include "runtime/list.h"

namespace AntiGC {

/// An object pool whose objects in use are addressed by index. Released ones are handed out again, newest first.
template <class T>
class IndexedPool : public Object {
public:
    using TAllocator = Delegate<T(IndexedPool&)>;

    /// Reads the count afresh at every step, so the pool may change during a walk.
    struct Iterator {
        T operator*() const { return (*pool)[index]; }
        void operator++() { ++index; }
        // Not a test for equality, because the pool may shrink below `index` during a walk.
        // Removing the object at index 1 while standing on it moves the next one to 1, and the
        // walk goes on at 2 without visiting it.
        bool operator==(std::default_sentinel_t) const { return index >= pool->Count(); }

        const IndexedPool* pool;
        int index = 0;
    };

    explicit IndexedPool(TAllocator allocator) : allocator(std::move(allocator)) {}
    // Reserves room in both lists but makes no objects; AllocBackground does that.
    explicit IndexedPool(int capacity = 0, TAllocator allocator = nullptr) : allocator(std::move(allocator)) {
        SetCapacity(capacity);
    }

    /// Also the way to search, sort and reverse the objects in use.
    List<T>& AccessForeground() { return foreground; }
    List<T>& AccessBackground() { return background; }

    /// The room that was asked for. It never shrinks.
    int Capacity() const { return std::max(frontCapacity, Count()); }
    int GetBackCapacity() const { return std::max(backCapacity, GetBackCount()); }
    void SetFrontCapacity(int capacity) { foreground.Reserve(frontCapacity = std::max(frontCapacity, capacity)); }
    void SetBackCapacity(int capacity) { background.Reserve(backCapacity = std::max(backCapacity, capacity)); }
    void SetCapacity(int capacity) {
        SetFrontCapacity(capacity);
        SetBackCapacity(capacity);
    }

    int Count() const { return foreground.Count(); }
    int GetBackCount() const { return background.Count(); }
    int GetAllCount() const { return Count() + GetBackCount(); }
    const TAllocator& Allocator() const { return allocator; }
    void SetAllocator(TAllocator value) { allocator = std::move(value); }

    const T& operator[](int index) const { return foreground[index]; }
    bool Contains(const T& item) const { return foreground.Contains(item); }
    int IndexOf(const T& item) const { return foreground.IndexOf(item); }
    List<T> ToArray() const { return foreground; }
    Iterator begin() const { return {this}; }
    std::default_sentinel_t end() const { return {}; }
    void ForEach(auto action) const {
        // `item` is a copy, so it stays valid when `action` releases it.
        for (T item : *this) action(item);
    }

    /// An object that is neither in use nor free.
    T Pop() { return background.IsEmpty() ? allocator(*this) : background.RemoveAt(background.Count() - 1); }

    T Alloc() { return AllocAt(Count()); }
    T AllocAt(int index) {
        // Checked before Pop, so that a bad index does not take an object out of the free list and
        // lose it. An index equal to the count appends.
        if (index < 0 || index > Count()) {
            throw ArgumentOutOfRangeException(
                Format("ERROR: IndexedPool.AddAt() failed. index:{0}, count:{1}", index, Count()));
        }
        foreground.Insert(index, Pop());
        return foreground[index];
    }

    void AllocBackground(int count) {
        // Both lists get room for every object, since all of them may be in use or free at once: 3
        // in use, 2 free and 5 more reserve 10 in each.
        SetCapacity(GetAllCount() + count);
        for (int i = 0; i < count; ++i) background.Add(allocator(*this));
    }
    // `count` is a total, in use and free together. With 8 objects, 10 makes 2 more, and 5 gives
    // -3, which makes none.
    void Reserve(int count) { AllocBackground(count - GetAllCount()); }

    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0) RemoveAt(index);
        return index >= 0;
    }
    void RemoveAt(int index) {
        if (!foreground.HasIndex(index)) {
            throw ArgumentOutOfRangeException(
                Format("ERROR: IndexedPool.RemoveAt() failed. index:{0}, count:{1}", index, Count()));
        }
        background.Add(foreground.RemoveAt(index));
    }
    void RemoveRange(int index, int count) {
        // Comes before the index check so that Clear works on an empty pool, where index 0 does
        // not exist.
        if (count == 0) return;
        // In 64 bits, so that a large `count` cannot overflow past the range check.
        const int64_t end = int64_t{index} + count;
        if (!foreground.HasIndex(index) || count < 0 || end > Count()) {
            throw ArgumentOutOfRangeException(
                Format("ERROR: IndexedPool.RemoveRange() failed. index:{0}, end:{1}, count:{2}", index, end, Count()));
        }
        // Added in ascending order, so the object from the highest index is handed out first:
        // after releasing 1 to 3, the next Alloc returns the one that was at 3.
        for (int i = index; i < end; ++i) background.Add(foreground[i]);
        foreground.RemoveRange(index, count);
    }
    void Clear() { RemoveRange(0, Count()); }
    // Unlike Clear, lets go of the objects instead of keeping them for reuse. The recorded
    // capacities stay.
    void Purge() {
        foreground.Clear();
        background.Clear();
    }

    /// A copy of some of the objects in use; the pool does not change.
    List<T> Trim(int index, int count) const {
        const int64_t end = int64_t{index} + count;
        if (end > Count()) {
            throw InvalidOperationException(
                Format("ERROR: IndexedPool.Trim() failed. poolCount:{0}, index:{1}, count:{2}, end:{3}", Count(), index,
                       count, end));
        }
        // Needs the qualified name, as plain Trim would find this method.
        return Extension::ArrayExtension::Trim(foreground, index, count);
    }

private:
    List<T> foreground;
    List<T> background;
    int frontCapacity = 0;
    int backCapacity = 0;
    TAllocator allocator;
};

}
