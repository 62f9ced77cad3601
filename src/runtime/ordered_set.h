/*
 * Keeps the items in a linked list, which gives the order, and beside it a hash index from each
 * item to its list node, so that lookup and removal need no walk. Add, Remove and assignment
 * change both together and bump `changes` first, the count that every iterator is handed.
 */
#pragma once

#include <list>
#include <unordered_map>

#include "runtime/list.h"

/// A hash set that is walked in insertion order. A change during a walk throws.
template <class T, class Hash = std::hash<T>>
class OrderedSet : public Object {
public:
    using value_type = T;
    using const_iterator = RuntimeDetail::CheckedIterator<typename std::list<T>::const_iterator>;

    OrderedSet() = default;
    OrderedSet(std::initializer_list<T> values) {
        for (const T& item : values) Add(item);
    }
    OrderedSet(const OrderedSet& other) : Object() {
        for (const T& item : other) Add(item);
    }
    OrderedSet(OrderedSet&&) noexcept = default;
    // The argument is a finished copy before anything here changes. Swapping lists leaves
    // iterators to their nodes valid, so the swapped index still points at the right ones.
    OrderedSet& operator=(OrderedSet other) noexcept {
        changes.Bump();
        items.swap(other.items);
        index.swap(other.index);
        return *this;
    }

    int Count() const { return static_cast<int>(items.size()); }
    bool IsEmpty() const { return items.empty(); }
    bool Contains(const T& item) const { return index.contains(item); }

    /// False when the item was already there.
    bool Add(const T& item) {
        if (Contains(item)) return false;
        changes.Bump();
        index.emplace(item, items.insert(items.end(), item));
        return true;
    }
    bool Remove(const T& item) {
        // Taking the index entry out first matters: `item` may refer to the list's own element,
        // which is gone after the erase.
        auto entry = index.extract(item);
        if (!entry) return false;
        changes.Bump();
        items.erase(entry.mapped());
        return true;
    }
    void Clear() { *this = {}; }

    /// A copy, which can be walked while the set changes.
    List<T> ToList() const { return List<T>::From(items); }

    const_iterator begin() const { return {items.begin(), changes}; }
    const_iterator end() const { return {items.end(), changes}; }

private:
    std::list<T> items;
    std::unordered_map<T, typename std::list<T>::iterator, Hash> index;
    RuntimeDetail::ChangeCount changes;
};
