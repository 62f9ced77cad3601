/*
 * Keeps one static store for each DataType, made of numbered collections that share the same
 * record references. Open creates the collections and registers Close with ModelDisposer, Setup
 * fills and sorts one collection, and Close empties everything. Setup needs an open store. Its
 * failures go through Config::ReportFailure, so with a handler set the caller sees a normal
 * return.
 */
#pragma once

#include "core/data/model_disposer.h"
#include "core/data/model_exception.h"

namespace MVC {

/// The one store of a kind of record that is kept in numbered collections, each filtered and sorted in its own way.
template <class DataType>
class SequentialModel {
public:
    using Condition = Delegate<bool(const Ref<DataType>&)>;
    using Less = Delegate<bool(const Ref<DataType>&, const Ref<DataType>&)>;

    class Collection : public Object {
    public:
        explicit Collection(int32_t collectionIndex) : collectionIndex(collectionIndex) {}

        int32_t CollectionIndex() const { return collectionIndex; }
        int Count() const { return list.Count(); }
        const List<Ref<DataType>>& Values() const { return list; }
        /// Empty outside the list.
        Ref<DataType> operator[](int index) const { return list.GetOrDefault(index); }
        auto begin() const { return list.begin(); }
        auto end() const { return list.end(); }

    private:
        friend SequentialModel;

        int32_t collectionIndex;
        List<Ref<DataType>> list;
    };

    SequentialModel() = delete;

    static std::string CLASSNAME() { return "SequentialModel<" + StoreTypeName(typeid(DataType)) + ">"; }
    static bool IsOpened() { return opened; }

    static void Open(int32_t collectionCount) {
        // Reopening has to unregister first, because Regist throws for a type that it already
        // knows.
        Close();
        opened = true;
        ModelDisposer::Regist(typeid(SequentialModel), &Close);
        // Open(3) makes collections 0, 1 and 2, so a collection's index is also its position in
        // the list.
        for (int32_t index = 0; index < collectionCount; ++index) collections.Add(MakeRef<Collection>(index));
    }

    /// Also empties the collections that were handed out.
    static void Close() {
        // Clearing the flag first makes a second Close return at once. During CloseAll the
        // Unregist below is ignored, and the registry drops the entry itself.
        if (!std::exchange(opened, false)) return;
        ModelDisposer::Unregist(typeid(SequentialModel));
        // A caller may still hold a Ref to a collection, so its list is emptied before the store
        // lets go of it.
        for (const Ref<Collection>& collection : collections) collection->list.Clear();
        collections.Clear();
    }

    /// Appends the records that meet `cond` to a collection, then sorts all of it. Both delegates may be empty.
    static void Setup(const Ref<List<Ref<DataType>>>& datas, int32_t collectionIndex, const Condition& cond = {},
                      const Less& sortComparer = {}) {
        try {
            if (!opened) throw InvalidOperationException("not opened");
            if (!datas) throw ArgumentNullException("datas is null");
            const Ref<Collection> collection = GetCollection(collectionIndex);
            if (!collection) throw ArgumentOutOfRangeException("invalid collectionIndex");

            for (const Ref<DataType>& data : *datas) {
                // An empty record ends the pass: the records before it stay in the collection, and
                // the sort is not reached.
                if (!data) throw ArgumentNullException("data(element) is null");
                if (!cond || cond(data)) collection->list.Add(data);
            }
            if (sortComparer) collection->list.Sort(sortComparer);
        } catch (const std::exception&) {
            // Must stay inside the catch block, since ReportFailure picks up the exception being
            // handled. Empty delegates are passed as an empty Any, which the message shows as
            // "null".
            Config::ReportFailure(
                CLASSNAME(), "Setup",
                {datas, collectionIndex, cond ? Any(cond) : Any(), sortComparer ? Any(sortComparer) : Any()});
        }
    }

    static int CollectionCount() { return collections.Count(); }
    static Ref<Collection> GetCollection(int32_t collectionIndex) { return collections.GetOrDefault(collectionIndex); }
    static const List<Ref<Collection>>& Collections() { return collections; }

private:
    static inline bool opened = false;
    [[clang::no_destroy]] static inline List<Ref<Collection>> collections;
};

}
