#pragma once

#include "content/domain/asset/shop_data.h"
#include "core/services/contents_singleton.h"
#include "features/player/model/buffs/buff_item.h"
#include "features/player/model/item.h"

namespace Program::Model::Service::Content {

/// What the membership grants in one month: up to seven buffs while it runs, up to two welcome items when it starts,
/// and up to two items of that month. The membership's good names one entry for each month of the year.
class Subscription : public Core::ContentsSingleton<Subscription> {
    friend InternalSingleton;
    class Service;

public:
    /// A buff that holds while the membership runs; it counts as a special one.
    explicit Subscription(Ref<Domain::Asset::SubscriptionData> row);

    /// Null for an unknown code.
    static Ref<Subscription> GetData(int64_t code);

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    /// In the order of the row's numbered columns; null when the entry has none of that kind.
    /// Buffs that hold while the subscription runs, made without an end: the running subscription gives them theirs.
    const Ref<List<Ref<BuffItem>>>& Buffs() const { return buffs; }
    const Ref<List<Ref<ItemInfo>>>& WelcomeItems() const { return welcomeItems; }
    const Ref<List<Ref<ItemInfo>>>& LimiteItems() const { return limiteItems; }
    void Dispose();

private:
    void CheckAddBuff(const std::optional<int64_t>& code, const std::optional<double>& value);
    static void CheckAddItem(Ref<List<Ref<ItemInfo>>>& list, const std::optional<int64_t>& code,
                             const std::optional<int32_t>& quantity);

    Ref<Domain::Asset::SubscriptionData> assetModel;
    Ref<List<Ref<BuffItem>>> buffs;
    Ref<List<Ref<ItemInfo>>> welcomeItems;
    Ref<List<Ref<ItemInfo>>> limiteItems;
};

class Subscription::Service : public Core::ISingleton {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    OrderedMap<int64_t, Ref<Subscription>> map;
};

}
