#pragma once

#include "runtime/list.h"
#include "runtime/object.h"

namespace Program::View::Common {

/// The base of the records that list cells show.
class BaseCellViewData : public Object {};

namespace ListDetail {

/// What an empty slot of a collection holds.
template <class T>
bool IsNothing(const T& value) {
    if constexpr (requires { static_cast<bool>(value); }) {
        return !static_cast<bool>(value);
    } else {
        return false;
    }
}

}

/// The rows that a list shows. The caller owns it and the list controller reads it where it stands, so a change shows
/// at the next reload.
template <class T>
class ViewDatas : public Object {
public:
    ViewDatas() = default;
    explicit ViewDatas(const List<T>& values) { Reset(values); }

    List<T>& GetList() { return list; }
    const List<T>& AsReadOnlyList() const { return list; }
    void Reserve(int count) { list.Reserve(count); }
    void Reset(const List<T>& values) {
        list.Clear();
        list.AddRange(values);
    }
    int Count() const { return list.Count(); }
    /// Nothing outside the collection.
    T operator[](int index) const { return list.GetOrDefault(index); }

    void Add(T value) { list.Add(std::move(value)); }
    void AddRange(const List<T>& values) { list.AddRange(values); }
    void AddRange(const ViewDatas& datas) { list.AddRange(datas.list); }
    /// An index past the end puts the value before the last entry; into an empty collection it goes first.
    void Insert(int index, T value) { list.Insert(ClampInsertIndex(index), std::move(value)); }
    void InsertRange(int index, const List<T>& values) {
        int at = ClampInsertIndex(index);
        for (const T& value : values) list.Insert(at++, value);
    }
    int FindIndex(const T& value) const { return list.IndexOf(value); }
    bool Contains(const T& value) const { return list.Contains(value); }
    /// Stable, with a strict comparison.
    void Sort(auto less) { list.Sort(less); }
    bool Remove(const T& value) { return list.Remove(value); }
    bool RemoveAt(int index) {
        if (!list.HasIndex(index)) return false;
        list.RemoveAt(index);
        return true;
    }
    void Clear() { list.Clear(); }

private:
    int ClampInsertIndex(int index) const { return std::clamp(index, 0, std::max(list.Count() - 1, 0)); }

    List<T> list;
};

/// Cell records with the index of the chosen one.
class BaseCellViewDatas : public ViewDatas<Ref<BaseCellViewData>> {
public:
    using ViewDatas::ViewDatas;

    int SelectIndex() const { return selectIndex; }
    void SetSelectIndex(int value) { selectIndex = value; }

private:
    int selectIndex = 0;
};

/// The record of a cell without a controller: which of the list's templates shows it.
class CellViewSimpleData : public BaseCellViewData {
public:
    int PrefabIndex = -1;
};

}
