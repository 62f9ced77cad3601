#pragma once

#include "foundation/collections/pool_dictionary.h"

namespace Extension {

/// One hold on an entry of a PoolDictionary. Dispose gives it back at once; a hold that is merely dropped is given back
/// by the cache's next ClearGarbages.
template <class TKey, class TValue>
class PoolDictionaryAutoObj : public Object {
public:
    using Cache = PoolDictionary<TKey, TValue>;
    using RefData = typename Cache::RefData;

    /// Adds a committed entry, or without a cache makes one that stands alone.
    PoolDictionaryAutoObj(const TKey& key, TValue value, int32_t weight, const Ref<Cache>& dict = nullptr)
        : dict(dict),
          refData(dict ? dict->Add(key, std::move(value), weight) : MakeRef<RefData>(key, std::move(value), weight)) {
        if (!dict) refData->AddRef();
    }
    /// Takes over the hold that Commit gave.
    PoolDictionaryAutoObj(Ref<RefData> refData, Ref<Cache> dict) : dict(std::move(dict)), refData(std::move(refData)) {}
    PoolDictionaryAutoObj(const PoolDictionaryAutoObj&) = delete;
    PoolDictionaryAutoObj& operator=(const PoolDictionaryAutoObj&) = delete;
    ~PoolDictionaryAutoObj() override {
        if (dict && RefCount() > 0) dict->AddGarbage(Key(), Generation());
    }

    Ref<Cache> Dictionary() const { return dict; }
    const TKey& Key() const { return refData->Key(); }
    const TValue& Value() const { return refData->Value(); }
    int32_t RefCount() const { return refData->RefCount(); }
    int32_t Generation() const { return refData->Generation(); }

    virtual bool Valid() const { return !disposed && RefCount() > 0; }
    /// False makes Dispose drop the entry instead of keeping it for reuse.
    virtual bool CanRecycle() const { return true; }
    virtual bool ModifyWeight(int32_t weight) { return IsInCache() && dict->ModifyWeight(Key(), weight); }

    virtual void Dispose() {
        if (std::exchange(disposed, true)) return;
        if (!dict) {
            refData->Discard();
        } else if (IsInCache()) {
            CanRecycle() ? dict->Decommit(Key(), true, false) : dict->Remove(Key());
        }
        dict = nullptr;
    }

private:
    /// After a purge the key may belong to a newer entry, which this hold must leave alone.
    bool IsInCache() const { return dict && dict->Find(Key()) == refData; }

    Ref<Cache> dict;
    Ref<RefData> refData;
    bool disposed = false;
};

}
