#pragma once

#include "core/data/model_disposer.h"
#include "core/data/model_exception.h"

namespace MVC {

/// The one store of a kind of record, in the order of adding. The content pipeline opens one for each sheet. A closed
/// store reads as empty.
template <class KeyType, class DataType>
class Model {
public:
    using KeyFunction = Delegate<KeyType(const Ref<DataType>&)>;
    using UpdateCallback = Delegate<void(int32_t, const Ref<DataType>&)>;

    Model() = delete;

    static std::string CLASSNAME() {
        return "Model<" + StoreTypeName(typeid(KeyType)) + ", " + StoreTypeName(typeid(DataType)) + ">";
    }
    static bool IsOpened() { return opened; }
    static KeyFunction CurrentKeyFunction() { return keyFunc; }

    /// Starts empty and without callbacks. A failing record leaves the store open with those before it.
    static void Open(KeyFunction keyFunction, const List<Ref<DataType>>& datas = {}) {
        Close();
        opened = true;
        ModelDisposer::Regist(typeid(Model), &Close);
        keyFunc = std::move(keyFunction);
        AddRange(datas);
    }

    static void Close() {
        if (!std::exchange(opened, false)) return;
        ModelDisposer::Unregist(typeid(Model));
        UnregistUpdateCallbackAll();
        keyFunc = nullptr;
        map.Clear();
    }

    static int Count() { return map.Count(); }
    static const OrderedMap<KeyType, Ref<DataType>>& KeyValues() { return map; }
    static List<KeyType> Keys() { return map.Keys(); }
    static List<Ref<DataType>> Values() { return map.Values(); }
    static Ref<DataType> Get(const KeyType& key) { return map.GetOrDefault(key); }

    /// Without `force` a second record for a key is a failure, as is adding to a closed store.
    static void Add(const Ref<DataType>& data, bool force = false) {
        if (!data) return;
        try {
            force ? map.Set(keyFunc(data), data) : map.Add(keyFunc(data), data);
        } catch (const std::exception&) {
            Config::ReportFailure(CLASSNAME(), "Add", {data});
        }
    }
    static void AddRange(const List<Ref<DataType>>& datas) {
        for (const Ref<DataType>& data : datas) Add(data);
    }
    static void Set(const KeyType& key, Ref<DataType> value) {
        if (opened) map.Set(key, std::move(value));
    }
    static bool Remove(const KeyType& key) { return map.Remove(key); }
    static void Clear() { map.Clear(); }

    /// Announces a changed record; the store never does so by itself. A callback must not register or unregister one
    /// of the same id.
    static void Update(int32_t id, const Ref<DataType>& data) {
        const auto callbacks = updateCallbacks.GetOrDefault(id);
        if (!callbacks) return;
        try {
            for (const UpdateCallback& callback : *callbacks) UpdateCallback{callback}(id, data);
        } catch (const std::exception&) {
            Config::ReportFailure(CLASSNAME(), "Update", {id, data});
        }
    }

    static const auto& UpdateCallbacks() { return updateCallbacks; }
    static void RegistUpdateCallback(int32_t id, UpdateCallback callback) {
        if (!callback) return;
        updateCallbacks.TryAdd(id, MakeRef<List<UpdateCallback>>());
        updateCallbacks[id]->Add(std::move(callback));
    }
    static bool UnregistUpdateCallback(int32_t id, const UpdateCallback& callback) {
        const auto callbacks = updateCallbacks.GetOrDefault(id);
        if (!callbacks || !callbacks->Remove(callback)) return false;
        if (callbacks->IsEmpty()) updateCallbacks.Remove(id);
        return true;
    }
    static bool UnregistUpdateCallbackAllById(int32_t id) { return updateCallbacks.Remove(id); }
    static void UnregistUpdateCallbackAll() { updateCallbacks.Clear(); }

private:
    static inline bool opened = false;
    [[clang::no_destroy]] static inline KeyFunction keyFunc;
    [[clang::no_destroy]] static inline OrderedMap<KeyType, Ref<DataType>> map;
    [[clang::no_destroy]] static inline OrderedMap<int32_t, Ref<List<UpdateCallback>>> updateCallbacks;
};

}
