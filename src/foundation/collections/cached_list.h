/*
 * Puts a value-based interface on the node pool. Each single add has the pool link a free or new
 * node in place and then overwrites the element that the node still holds. The adds that take a
 * list are built from the single ones, and removal and walking come from the pool. Adding counts
 * as a change, so an iterator made before it throws when next used.
 */
#pragma once

#include "foundation/collections/cached_pool.h"
#include "runtime/format.h"

namespace AntiGC {

/// A linked list of values that reuses its nodes, for lists that change every frame.
template <class T>
class CachedList : public CachedPool<T> {
    using Pool = CachedPool<T>;

public:
    using typename Pool::Node;
    using typename Pool::TAllocator;

    CachedList() : CachedList(0) {}
    explicit CachedList(int backCount) : Pool(backCount, &DefaultElement) {}
    explicit CachedList(TAllocator allocator) : Pool(std::move(allocator)) {}
    CachedList(int backCount, TAllocator allocator) : Pool(backCount, std::move(allocator)) {}

    void Add(T value) { AddLast(std::move(value)); }
    Ref<Node> AddFirst(T value) { return Fill(this->AllocFirst(), value); }
    Ref<Node> AddLast(T value) { return Fill(this->AllocLast(), value); }
    Ref<Node> AddAfter(const Ref<Node>& node, T value) { return Fill(this->AllocAfter(node), value); }
    Ref<Node> AddBefore(const Ref<Node>& node, T value) { return Fill(this->AllocBefore(node), value); }

    /// In each of these the values keep their order.
    void AddFirst(const List<T>& values) {
        // Only the first value goes to the front and each later one follows its predecessor. With
        // 9 in the list, adding 1 and 2 gives 1, 2, 9; putting each at the front would give 2, 1,
        // 9.
        Ref<Node> node;
        for (const T& value : values) node = node ? AddAfter(node, value) : AddFirst(value);
    }
    void AddLast(const List<T>& values) {
        for (const T& value : values) AddLast(value);
    }
    // `node` is a copy because it moves on to the node just added.
    void AddAfter(Ref<Node> node, const List<T>& values) {
        for (const T& value : values) node = AddAfter(node, value);
    }
    // `node` stays put: each value lands directly before it, and so behind the value added just
    // before.
    void AddBefore(const Ref<Node>& node, const List<T>& values) {
        for (const T& value : values) AddBefore(node, value);
    }

    void CopyTo(List<T>& array, int index) const {
        const int64_t end = int64_t{index} + this->Count();
        // Elements are overwritten, not appended, so the target must be long enough already: 3
        // values at index 2 need a count of 5.
        if (array.Count() < end) {
            throw ArgumentOutOfRangeException(
                Format("ERROR: CachedPool.CopyTo() failed. out of range(dst len:{0}, end:{1})", array.Count(), end));
        }
        for (const T& value : *this) array[index++] = value;
    }

    /// The copy starts with as many free nodes as the source has, and takes its elements' nodes from those.
    static Ref<CachedList> Copy(const CachedList& source) {
        // Elements beyond the number of free nodes get new ones. The source's allocator is not
        // taken over; the copy makes its elements with T().
        auto copy = MakeRef<CachedList>(source.GetBackCount());
        for (const T& value : source) copy->AddLast(value);
        return copy;
    }
    Ref<CachedList> Clone() const { return Copy(*this); }

private:
    static T DefaultElement() { return T(); }

    static Ref<Node> Fill(Ref<Node> node, T& value) {
        node->Value() = std::move(value);
        return node;
    }
};

}
