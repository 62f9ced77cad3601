#pragma once

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <span>
#include <vector>

#include "runtime/checked_iterator.h"
#include "runtime/object.h"

/// The game's list: a bad index, or a change during a walk, throws. It copies like a value; one that two owners edit
/// is a `Ref<List<T>>`.
template <class T>
class List : public Object {
    // A vector of bool cannot hand out references.
    using Storage = std::conditional_t<std::is_same_v<T, bool>, std::deque<bool>, std::vector<T>>;

public:
    using value_type = T;
    using iterator = RuntimeDetail::CheckedIterator<typename Storage::iterator>;
    using const_iterator = RuntimeDetail::CheckedIterator<typename Storage::const_iterator>;

    List() = default;
    List(std::initializer_list<T> values) : items(values) {}

    /// A copy of any range.
    static List From(const auto& range) {
        List list;
        for (const auto& item : range) list.items.push_back(item);
        return list;
    }

    int Count() const { return static_cast<int>(items.size()); }
    bool IsEmpty() const { return items.empty(); }
    bool HasIndex(int64_t index) const { return index >= 0 && index < Count(); }

    T& operator[](int64_t index) { return items[Checked(index)]; }
    const T& operator[](int64_t index) const { return items[Checked(index)]; }
    T& First() { return (*this)[0]; }
    const T& First() const { return (*this)[0]; }
    T& Last() { return (*this)[Count() - 1]; }
    const T& Last() const { return (*this)[Count() - 1]; }
    T GetOrDefault(int64_t index, T fallback = {}) const { return HasIndex(index) ? items[index] : fallback; }

    void Add(T item) { Edit().push_back(std::move(item)); }
    /// By value, so that a list can be added to itself.
    void AddRange(List more) {
        for (T& item : more.items) Add(std::move(item));
    }
    /// `index` may be the count.
    void Insert(int index, T item) {
        if (index != Count()) Checked(index);
        Edit().insert(items.begin() + index, std::move(item));
    }

    /// Removes the first item that equals this one.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0) RemoveAt(index);
        return index >= 0;
    }
    /// Gives back the removed item.
    T RemoveAt(int index) {
        T item = std::move((*this)[index]);
        Edit().erase(items.begin() + index);
        return item;
    }
    void RemoveRange(int index, int count) {
        if (index < 0 || count < 0 || count > Count() - index) {
            RuntimeDetail::ThrowBadIndex(int64_t{index} + count, Count());
        }
        Edit().erase(items.begin() + index, items.begin() + index + count);
    }
    int RemoveAll(auto matches) { return static_cast<int>(std::erase_if(Edit(), matches)); }
    /// Keeps the memory, so a list that is refilled each frame allocates once.
    void Clear() { Edit().clear(); }

    void Resize(int count, const T& filler = {}) {
        if (count < 0) RuntimeDetail::ThrowBadIndex(count, Count());
        Edit().resize(count, filler);
    }
    void Reserve(int capacity) { Edit().reserve(std::max(capacity, 0)); }
    void Reverse() { std::reverse(Edit().begin(), items.end()); }
    /// Stable. `less` must be a strict order.
    template <class Less = std::less<>>
    void Sort(Less less = {}) {
        std::stable_sort(Edit().begin(), items.end(), less);
    }

    /// -1 when there is none.
    int FindIndex(auto matches) const {
        for (int index = 0; index < Count(); ++index) {
            if (matches(items[index])) return index;
        }
        return -1;
    }
    int IndexOf(const T& item) const {
        return FindIndex([&](const T& candidate) { return candidate == item; });
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    bool Exists(auto matches) const { return FindIndex(matches) >= 0; }
    /// The first match, or a default T such as an empty Ref.
    T Find(auto matches) const { return GetOrDefault(FindIndex(matches)); }
    List FindAll(auto matches) const {
        List found;
        for (const T& item : *this) {
            if (matches(item)) found.Add(item);
        }
        return found;
    }
    auto Map(auto convert) const {
        List<std::decay_t<decltype(convert(First()))>> converted;
        for (const T& item : *this) converted.Add(convert(item));
        return converted;
    }

    /// The items as plain memory, unchecked: for standard algorithms and hot loops that call nothing back.
    auto Span() { return std::span<T>(items); }
    auto Span() const { return std::span<const T>(items); }

    iterator begin() { return {items.begin(), changes}; }
    iterator end() { return {items.end(), changes}; }
    const_iterator begin() const { return {items.begin(), changes}; }
    const_iterator end() const { return {items.end(), changes}; }

    bool operator==(const List& other) const { return items == other.items; }

private:
    size_t Checked(int64_t index) const {
        if (!HasIndex(index)) RuntimeDetail::ThrowBadIndex(index, Count());
        return static_cast<size_t>(index);
    }
    Storage& Edit() {
        changes.Bump();
        return items;
    }

    Storage items;
    RuntimeDetail::ChangeCount changes;
};
