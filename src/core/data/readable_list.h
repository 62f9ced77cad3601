#pragma once

#include "runtime/list.h"

namespace Program::Core {

/// A list whose owner edits it and hands everyone else `ReadOnly()`.
template <class T>
class IReadableList : public List<T> {
public:
    using List<T>::List;
    IReadableList(List<T> items) : List<T>(std::move(items)) {}

    const List<T>& ReadOnly() const { return *this; }
};

/// Holds a list that it does not own, so disposing it leaves the list alone.
template <class T>
class ListCollection : public Object {
public:
    explicit ListCollection(Ref<List<T>> list = nullptr) : list(std::move(list)) {}

    bool IsInited() const { return static_cast<bool>(list); }
    Ref<List<T>> BaseData() const { return list; }
    virtual void Dispose() {}

private:
    Ref<List<T>> list;
};

}
