#pragma once

#include "content/cdn/cdn_download_contents_bundle.h"
#include "content/domain/entity/shop_entities.h"
#include "core/services/contents_singleton.h"
#include "features/player/model/obtaining_item.h"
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

    /// Whether a purchase was reached from the not-enough-currency dialog, for the shop's analytics. At most one runs.
    class TraceData {
    public:
        enum class FromType { NeedMoreCurrencyPopup };
        void Start(FromType from) {
            enabled = true;
            From = from;
        }
        void End() { enabled = false; }
        bool Enabled() const { return enabled; }

        FromType From = FromType::NeedMoreCurrencyPopup;

    private:
        bool enabled = false;
    };

    static HttpResult GetHttpResult(int32_t status);
    /// The shop's server-side state: with `force`, or once the daily slots have expired, the purchase counts again.
    static void HttpRefreshInfos(bool force, HttpCallback callback);
    static TraceData& Trace();
    /// The banner pictures of the shop's currency and package side and of the fashion mall.
    static Ref<CdnHelper::CdnSprite> CdnSprite_Character();
    static Ref<CdnHelper::CdnSprite> CdnSprite_FashionCharacter();
    static void HttpPurchase(int64_t shopId, ShopType shopType, HttpCallback callback);
    static void HttpGetDailyItemSlots(HttpCallback callback);
    /// The callback gets the applied transaction on OK, none otherwise.
    static void HttpPurchaseDailyItem(int32_t slotIndex,
                                      Delegate<void(HttpResult, Ref<ObtainingItem::ObtainTransaction>)> callback);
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

class Store::Service : public Core::ISingleton, public CdnHelper::ICdnDownloadContent {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return cdnContents; }

    LocalCache cache;
    TraceData traceData;
    Ref<CdnHelper::CdnSprite> cdnSpriteCharacter, cdnSpriteFashionCharacter;
    Ref<CdnHelper::CdnDownloadContent> cdnContents;
    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, Service>> downloadContents =
        MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, Service>>("Store");
};

}
