#pragma once

#include <optional>

#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/store.h"
#include "features/shop/screens/view/shop_view_data.h"
#include "runtime/delegate.h"
#include "runtime/ordered_map.h"
#include "runtime/ordered_set.h"
#include "runtime/task.h"


namespace Program::Presents::Helper {

using View::Content::Shop::FashionMallTabType;

/// The shop screen's catalogue collector: it refreshes the store from the server, then walks the three catalogues once
/// and keeps what each tab offers now, sorted and classed, with the new marks of the goods the player has not looked at.
class ShopInfo : public Object {
public:
    using ShopType = Model::Domain::Type::ShopType;
    using ShopTabType = Model::Domain::Type::ShopTabType;
    using PriceType = Model::Service::Content::PriceType;
    using ShopCash = Model::Service::Content::ShopCash;
    using ShopItem = Model::Service::Content::ShopItem;
    using ShopClothes = Model::Service::Content::ShopClothes;
    using ItemType = Model::Domain::Type::ItemType;
    using PartsType = Model::Service::Content::Clothes::PartsType;

    /// The first currency goods of each table, in the order the currency tab lists them.
    static constexpr int64_t GoldBase = 200000, TicketBase = 200100;
    static constexpr int CashCount = 6, GoldCount = 6, TicketCount = 3, StickerPackCount = 3;

    /// A package row as the handlers read it back: none when there is no such row.
    struct PackageRow {
        int64_t shopId = -1;
        int64_t name = -1;
        double price = 0;
        Ref<Model::Service::Content::Item> item;
    };

    void Open();
    /// Stops the daily-item refresh and every collection still waiting: none of their callbacks runs.
    void Close();
    bool IsOpen() const { return open; }

    /// Each call collects once and then calls its `onComplete`.
    void CollectInfos(Delegate<void()> onComplete);
    /// The fashion mall alone, at `now`.
    void CollectShopClothesInfo(DateTime now);
    /// A refresh asked while one runs joins it: its `onComplete` comes when the running one answers, with no second
    /// call to the server.
    void RefreshDailyItem(bool force, Delegate<void()> onComplete);
    bool IsRefreshingDailyItem() const { return static_cast<bool>(dailyTask); }
    /// The last chapter the player may enter, asked of the server when it is not known yet; called back once.
    static void GetMyLastChapterIndex(Delegate<void(bool, int32_t)> callback);

    bool HasNew(FashionMallTabType tab) const;
    bool HasNew(ShopTabType tab) const;
    bool HasNew() const;
    /// The player looked at the tab (and for the fashion mall at the page): its marks are remembered as seen.
    void RefreshAlarmByFocus(ShopTabType tab, FashionMallTabType fashionMallTab);
    void AddNewItems(int64_t code, ShopType shopType, ShopTabType tabType, PartsType partsType);
    static int32_t CalculateTabIndex(ShopTabType tabType, PartsType partsType);
    static FashionMallTabType PartsTypeToTabIndex(PartsType partsType);

    const List<Ref<ShopItem>>& ShopItemCellStickerPack() const { return shopItemCellStickerPack; }
    /// A good the table lacks stands as none in its place.
    const List<Ref<ShopCash>>& ShopCashCurrencyCash() const { return shopCashCurrencyCash; }
    const List<Ref<ShopItem>>& ShopItemCurrencyGold() const { return shopItemCurrencyGold; }
    const List<Ref<ShopItem>>& ShopItemCurrencyTicket() const { return shopItemCurrencyTicket; }
    /// None for a page outside the mall.
    const List<Ref<ShopClothes>>* GetClothesList(FashionMallTabType tab) const;
    Ref<ShopClothes> GetShopClothes(FashionMallTabType tab, int index) const;

    /// The cell tab's daily slots, their end and the sticker packs; records past the collected packs are left alone.
    void RefreshCell(View::Content::Shop::ShopViewParams& param) const;
    /// The currency tab's goods; a good the table lacks leaves its record none.
    void RefreshCurrency(View::Content::Shop::ShopViewParams& param) const;
    /// The package rows of a package tab, sorted for display; any other tab is left alone.
    void RefreshPackage(View::Content::Shop::ShopViewParams& param, ShopTabType locationType) const;
    /// The banners of one fashion-mall page; a page outside the mall leaves `param` as it was.
    void RefreshFashionMall(View::Content::Shop::ShopViewParams& param, FashionMallTabType tabType) const;
    /// One package row; none when the row is not to be shown: used up, an instalment past its period, or naming a
    /// good the catalogue lacks.
    Ref<View::Content::Shop::ShopPackage> PackageInfo(
        PriceType priceType, int64_t shopId, int64_t name, int32_t buyLimit, int32_t displayIndex, int64_t description,
        Ref<Model::Service::Content::CdnHelper::CdnSprite> cdnSprite, Model::Domain::Type::LabelType labelType,
        ShopTabType packageLocationType, Model::Service::Content::PriceLocationType priceLocationType, bool hasDetail,
        DateTime endAt, double price, const Ref<Model::Service::Content::Item>& item,
        View::Content::Shop::CellViewType viewType, Model::Domain::Type::BannerFrameType frameType,
        int32_t shopDataIndex) const;
    /// Fills one content entry; an instalment shows what it pays out each day, and one that does not name a good
    /// keeps only its type and quantity.
    static void PackageSpriteAndLocale(View::Content::Shop::ShopPackage& package,
                                       View::Content::Shop::ShopPackageInfo& entry,
                                       const Ref<Model::Service::Content::Item>& item, int32_t quantity,
                                       bool loadDailyLocale, int depth);
    /// Whether an instalment package may be shown, and whether its bought period still runs on the day of `now`.
    static bool IsPurchasedAndRemainDays(ShopType shopType, int64_t shopId, const Ref<Model::Service::Content::Item>& item,
                                         bool& isRemainPeriod, int32_t& remainDays, DateTime now);

    /// Gold and cash prices read the game's own goods, any other price type the platform's.
    PackageRow GetPackageClothesItem(PriceType priceType, int index) const;
    PackageRow GetPackageEventItem(PriceType priceType, int index) const;
    PackageRow GetPackageDailyInstallmentsItem(PriceType priceType, int index) const;
    PackageRow GetPackageEventCellGachaItem(PriceType priceType, int index) const;
    PackageRow GetPackageChapterItem(PriceType priceType) const;

    const List<Ref<ShopCash>>& ShopCashPackages(ItemType kind) const;
    const List<Ref<ShopItem>>& ShopItemPackages(ItemType kind) const;
    const Ref<ShopCash>& ShopCashPackageChapter() const { return shopCashPackageChapter; }
    const Ref<ShopItem>& ShopItemPackageChapter() const { return shopItemPackageChapter; }

    /// The contents' item types of a package; none for an item that is not a package. Codes without an item are left
    /// out, logged.
    static std::optional<OrderedSet<ItemType>> CollectSubItemTypes(int64_t shopCode,
                                                                   const Ref<Model::Service::Content::Item>& item);
    /// The class of a package by its contents: the daily instalments, the event box or the clothes it holds, else
    /// Package for an event package.
    static ItemType PackageClass(const OrderedSet<ItemType>& contents);
    /// The days an instalment good pays out; 0 when its item is malformed.
    static int32_t GetDailyInstallmentsPeriod(const Ref<Model::Service::Content::Item>& installment);

private:
    Task CollectTask(Delegate<void()> onComplete);
    Task DailyItemTask(bool force);
    void BuildCurrencyInfo();
    void CollectShopCashInfo(DateTime now, int32_t chapter);
    void CollectShopItemInfo(DateTime now, int32_t chapter);
    /// The first three of this chapter's sticker packs, lower box grades first.
    void AddCellStickerPack(List<Ref<ShopItem>> shopItemChapters);
    /// A bought instalment package stays on show for its period past the end of its sale.
    DateTime ExposeEndAt(ShopType shopType, int64_t shopCode, const Ref<Model::Service::Content::Item>& item,
                         DateTime endAt, const OrderedSet<ItemType>& contents) const;
    /// Marks the tab's new goods seen in the cache, without saving it; true when there were any.
    bool ClearAlarm(ShopType shopType, int32_t key);
    PackageRow PackageAt(ItemType kind, PriceType priceType, int index) const;
    template <class Good>
    Ref<View::Content::Shop::ShopPackage> PackageOf(const Good& good, View::Content::Shop::CellViewType viewType,
                                                     int shopDataIndex) const;
    template <class Good>
    static PackageRow Row(const List<Ref<Good>>& goods, int index);

    bool open = false;
    List<Ref<ShopCash>> cashPackages[4];
    List<Ref<ShopItem>> itemPackages[4];
    Ref<ShopCash> shopCashPackageChapter;
    Ref<ShopItem> shopItemPackageChapter;
    List<Ref<ShopItem>> shopItemCellStickerPack;
    List<Ref<ShopCash>> shopCashCurrencyCash;
    List<Ref<ShopItem>> shopItemCurrencyGold;
    List<Ref<ShopItem>> shopItemCurrencyTicket;
    List<Ref<ShopClothes>> clothes[5];
    /// Shop type, then tab key, then codes; none once every mark has been looked at, until the next Open.
    std::optional<OrderedMap<ShopType, OrderedMap<int32_t, List<int64_t>>>> newItems;
    TaskHandle dailyTask;
    List<Delegate<void()>> dailyCallbacks;
    List<TaskHandle> collectTasks;
};

}
