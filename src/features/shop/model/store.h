#pragma once

#include "content/domain/entity/shop_entities.h"
#include "core/services/contents_singleton.h"
#include "runtime/delegate.h"
#include "runtime/ordered_map.h"
#include "runtime/ordered_set.h"
#include "runtime/time/date_time.h"

namespace Program::Model::Service::Content {

/// The shop's service: buys with the game's currencies through the server, reloads the purchase counts, and keeps the
/// store cache file of the signed-in player (counts, goods already seen, the day of the last visit).
class Store : public Core::ContentsSingleton<Store> {
    friend InternalSingleton;
    class Service;

public:
    using ShopType = Domain::Type::ShopType;

    enum class HttpResult {
        OK = 0,
        EXCEPT = 1,
        NO_AVAILABLE_SHOP_ITEM = 2,
        PURCHASE_COUNT_LIMIT_REACHED = 3,
        ALREADY_EXISTS_SAME_DAILY_INSTALLMENTS = 8
    };
    using HttpCallback = Delegate<void(HttpResult)>;

    static constexpr int64_t SubscriptionId = 900000;
    static constexpr const char* CacheFile = "data/store_cache.json";

    class LocalCache {
    public:
        struct PurchaseStatus {
            ShopType shopType = ShopType::Cash;
            int64_t shopId = -1;
            int32_t count = 0;
            DateTime updatedAt;
        };

        /// Leaves the cache as it was for a missing or broken file, or one of another player.
        void Load();
        void Save() const;
        void SetAccessTime(DateTime accessTime) { lastAccessTime = accessTime; }
        int32_t GetPurchaseCount(ShopType shopType, int64_t shopId) const;
        DateTime GetPurchaseUpdateAt(ShopType shopType, int64_t shopId) const;
        /// False for a type without a seen set.
        bool ContainsItem(ShopType shopType, int64_t code) const;
        bool AddCheckItem(ShopType shopType, int64_t code);

        DateTime lastAccessTime = DateTime::MinValue;
        bool dailyNew = false;
        List<PurchaseStatus> purchaseStatuses;
        OrderedMap<ShopType, OrderedSet<int64_t>> checkSet;
    };

    static HttpResult GetHttpResult(int32_t status);
    static void HttpPurchase(int64_t shopId, ShopType shopType, HttpCallback callback);
    static void HttpGetPurchaseStatus(HttpCallback callback);
    /// At sign-in: reads the file, counts what is on sale as seen on a first visit, and marks a new day.
    static void LoadLocalCache();
    static LocalCache& Cache();

    /// What a reply of purchase counts becomes: one status for each good, a type and id counted together.
    static List<LocalCache::PurchaseStatus> MergeStatuses(const List<Ref<Domain::Entity::PurchaseStatusEntity>>& records);
    /// Whether `now` lies on another day than `last`, as the calendar counts days.
    static bool IsNewDay(DateTime last, DateTime now) { return last.Date() != now.Date(); }

private:
    static void PrepareHttpException();
};

class Store::Service : public Core::ISingleton {
public:
    LocalCache cache;
};

}
