/*
 * Turns subscription rows into objects with ready lists of buffs, welcome items and `limite`
 * items, found by code. The lists are filled once, in the constructor, so the item table must be
 * open before this one.
 */
#include "features/shop/model/subscription.h"

#include "core/data/model.h"

namespace Program::Model::Service::Content {

using Domain::Asset::SubscriptionData;

Subscription::Subscription(Ref<SubscriptionData> row) : assetModel(std::move(row)) {
    const SubscriptionData& r = *assetModel;
    // The pairs hold references into the row, so nothing is copied and the array must not outlive
    // the constructor.
    const std::pair<const std::optional<int64_t>&, const std::optional<double>&> buffColumns[] = {
        {r.buffType1, r.buffValue1}, {r.buffType2, r.buffValue2}, {r.buffType3, r.buffValue3},
        {r.buffType4, r.buffValue4}, {r.buffType5, r.buffValue5}, {r.buffType6, r.buffValue6},
        {r.buffType7, r.buffValue7}};
    for (const auto& [code, value] : buffColumns) CheckAddBuff(code, value);
    CheckAddItem(welcomeItems, r.welcomeItem1, r.welcomeQuantity1);
    CheckAddItem(welcomeItems, r.welcomeItem2, r.welcomeQuantity2);
    CheckAddItem(limiteItems, r.limiteItem1, r.limiteQuantity1);
    CheckAddItem(limiteItems, r.limiteItem2, r.limiteQuantity2);
}

void Subscription::CheckAddBuff(const std::optional<int64_t>& code, const std::optional<double>& value) {
    if (!code || !value) return;
    // Created with the first complete pair, so a row without buffs leaves the list null, not
    // empty.
    if (!buffs) buffs = MakeRef<List<Ref<BuffItem>>>();
    buffs->Add(MakeRef<BuffItem>(*code, *value, true));
}

void Subscription::CheckAddItem(Ref<List<Ref<ItemInfo>>>& list, const std::optional<int64_t>& code,
                                const std::optional<int32_t>& quantity) {
    // An entry needs both its code and its quantity; a half-filled one is dropped.
    if (!code || !quantity || !Item::IsOpened()) return;
    const Ref<Item> item = Item::GetData(*code);
    if (!item) return;
    if (!list) list = MakeRef<List<Ref<ItemInfo>>>();
    list->Add(MakeRef<ItemInfo>(item, *quantity));
}

// Gives null for an unknown code.
Ref<Subscription> Subscription::GetData(int64_t code) { return Singleton().map.GetOrDefault(code); }

void Subscription::Dispose() {
    assetModel = nullptr;
    buffs = nullptr;
    welcomeItems = limiteItems = nullptr;
}

void Subscription::Service::OpenSingleton() {
    for (const Ref<SubscriptionData>& row : MVC::Model<int64_t, SubscriptionData>::Values()) {
        // The first row with a code wins, and null rows are skipped because the constructor
        // dereferences its row.
        if (row && !map.ContainsKey(row->code)) map.Add(row->code, MakeRef<Subscription>(row));
    }
}

void Subscription::Service::CloseSingleton() {
    for (const auto& [code, entry] : map) entry->Dispose();
    map.Clear();
}

}
