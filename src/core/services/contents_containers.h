#pragma once

#include <optional>

#include "runtime/ordered_map.h"

namespace Program::Core {

/// What the containers of content services share. A service's state derives from one of the three below and holds its
/// content objects by Ref. One that is not initialised reads as empty.
class ContentsBase {
public:
    virtual ~ContentsBase() = default;

    void InitContents() { isInited = true; }
    bool IsInited() const { return isInited; }
    /// Disposes the objects that have a `Dispose`, and drops them all.
    virtual void Dispose() { isInited = false; }

protected:
    template <class T>
    static void DisposeEach(const List<Ref<T>>& datas) {
        if constexpr (requires(T& data) { data.Dispose(); }) {
            for (const Ref<T>& data : datas) {
                if (data) data->Dispose();
            }
        }
    }

private:
    bool isInited = false;
};

template <class Key, class T>
class ContentsMapBase : public ContentsBase {
public:
    void Dispose() override {
        DisposeEach(Datas());
        baseDatas.Clear();
        ContentsBase::Dispose();
    }

    int DataCount() const { return baseDatas.Count(); }
    Ref<T> GetData(const Key& key) const { return baseDatas.GetOrDefault(key); }
    bool ContainsKey(const Key& key) const { return baseDatas.ContainsKey(key); }

    const OrderedMap<Key, Ref<T>>& All() const { return baseDatas; }
    List<Key> Keys() const { return baseDatas.Keys(); }
    List<Ref<T>> Datas() const { return baseDatas.Values(); }

protected:
    OrderedMap<Key, Ref<T>>& BaseData() { return baseDatas; }

private:
    OrderedMap<Key, Ref<T>> baseDatas;
};

/// The reading side of the two containers that keep their objects in an order.
template <class T>
class ContentsSequenceBase : public ContentsBase {
public:
    void Dispose() override {
        DisposeEach(List(baseDatas));
        baseDatas.Clear();
        ContentsBase::Dispose();
    }

    int DataCount() const { return baseDatas.Count(); }
    const List<Ref<T>>& Datas() const { return baseDatas; }
    Ref<T> GetDataAtIndex(int index) const { return baseDatas.GetOrDefault(index); }

    /// Nothing when the range reaches outside the list. A negative count throws.
    std::optional<List<Ref<T>>> GetRangeData(int index, int count) const {
        if (index < 0 || int64_t{index} + count > DataCount()) return std::nullopt;
        if (count < 0) throw ArgumentOutOfRangeException("A range cannot have a negative count.");
        return List<Ref<T>>::From(baseDatas.Span().subspan(index, count));
    }

protected:
    List<Ref<T>> baseDatas;
};

template <class T>
class ContentsListBase : public ContentsSequenceBase<T> {
public:
    void Sort(auto less) { this->baseDatas.Sort(less); }

protected:
    List<Ref<T>>& BaseData() { return this->baseDatas; }
};

/// A map and a sorted list of the same objects. Adding does not sort: call Sort once everything is in.
template <class Key, class T>
class ContentsSortMapBase : public ContentsSequenceBase<T> {
public:
    void Dispose() override {
        ContentsSequenceBase<T>::Dispose();
        baseMapDatas.Clear();
    }

    Ref<T> GetData(const Key& key) const { return baseMapDatas.GetOrDefault(key); }
    bool ContainsKey(const Key& key) const { return baseMapDatas.ContainsKey(key); }

protected:
    /// Whether `left` comes before `right`; a strict order.
    virtual bool SortComparison(const T& left, const T& right) const = 0;

    void Sort() {
        this->baseDatas.Sort([this](const Ref<T>& left, const Ref<T>& right) { return SortComparison(*left, *right); });
    }

    /// Of two objects with one key the first stays.
    void CheckAddData(const Key& key, const Ref<T>& data) {
        if (baseMapDatas.TryAdd(key, data)) this->baseDatas.Add(data);
    }
    void CheckAddData(const Key& key, std::invocable auto factory) {
        if (!ContainsKey(key)) CheckAddData(key, Ref<T>(factory()));
    }

    void RemoveData(const Key& key) {
        const Ref<T> data = GetData(key);
        if (!data) return;
        baseMapDatas.Remove(key);
        this->baseDatas.Remove(data);
    }

    void ClearDatas() {
        this->baseDatas.Clear();
        baseMapDatas.Clear();
    }

private:
    OrderedMap<Key, Ref<T>> baseMapDatas;
};

}
