#pragma once

#include "features/cells/screens/views/cell_view_data.h"
#include "features/player/model/daily/daily_slot.h"
#include "features/shop/model/shop_catalogue.h"
#include "view/text/ui_locale.h"

/// What the shop view shows: one record a row, written by the catalogue collector's tab refreshes and read by the rows.
/// A record that is none hides its row.
namespace Program::View::Content::Shop {

/// The kinds of row of the shop list; each has its template.
enum class CellViewType {
    None = -1,
    PackageClothes,
    PackageEvent,
    PackageChapter,
    PackageDailyInstallments,
    PackageEventCellGacha,
    DailyItem,
    CellParcelBox,
    CurrencyCash,
    CurrencyGold,
    CurrencyTicket,
    Withdrawal,
    OnTheAnvil,
    FashionMall_Square,
    FashionMall_Rectangle,
    FashionMall_Tag,
    FashionMall_OnTheAnvil,
    FashionMall_TagTitle,
    Border
};

/// The fashion mall's pages; the shop view's sub-tab buttons are indexed by it.
enum class FashionMallTabType { None = -1, Hair, Top, Bottom, Accessory, FullSet };

/// One content of a package: what it is, how many, and whether it comes at once or day by day.
struct ShopPackageInfo : Object {
    Ref<Model::Service::Content::CdnHelper::CdnSprite> sprite;
    int32_t quantity = 0;
    UILocale::Data localeName = UILocale::Data::Empty();
    UILocale::Data localeDaily = UILocale::Data::Empty();
    bool isDaily = false;
    Model::Domain::Type::ItemType itemType = Model::Domain::Type::ItemType::None;
};

/// One package row of the package, cell or currency tab.
struct ShopPackage : Object {
    int64_t shopId = -1;
    Model::Service::Content::PriceType priceType = Model::Service::Content::PriceType::Invalid;
    int32_t displayIndex = 0;
    /// The package's place in the collector's list of its kind and price type.
    int32_t shopDataIndex = 0;
    CellViewType cellViewType = CellViewType::None;
    Model::Domain::Type::BannerFrameType frameType = Model::Domain::Type::BannerFrameType::Default;
    bool show = true;
    bool enable = true;
    UILocale::Data localeTitle = UILocale::Data::Empty();
    UILocale::Data localeDesc = UILocale::Data::Empty();
    /// Renders the buy limit with the purchase count of the moment the record was built.
    UILocale::Data localLimit = UILocale::Data::Empty();
    UILocale::Data localeRemainTime = UILocale::Data::Empty();
    Ref<Model::Service::Content::CdnHelper::CdnSprite> thumbnailTarget;
    Model::Domain::Type::LabelType labelType = Model::Domain::Type::LabelType::None;
    Model::Domain::Type::ShopTabType packageLocationType = Model::Domain::Type::ShopTabType::None;
    Model::Service::Content::PriceLocationType priceLocationType = Model::Service::Content::PriceLocationType::None;
    bool hasDetail = false;
    int32_t days = 0;
    bool purchased = false;
    bool soldOut = false;
    DateTime purchasedAt;
    DateTime sellingEndAt;
    double price = 0;
    /// One slot a content; a slot stays none when the package's contents could not be read.
    List<Ref<ShopPackageInfo>> infos;
};

/// One banner of the fashion mall.
struct ShopClothesInfo : Object {
    int64_t code = -1;
    UILocale::Data localeName;
    UILocale::Data localeDesc;
    Model::Domain::Type::LabelType labelType = Model::Domain::Type::LabelType::None;
    bool isSale = false;
    DateTime startAt = DateTime::MinValue;
    DateTime endAt = DateTime::MaxValue;
    CellViewType cellViewType = CellViewType::None;
    int32_t contentsType = 0;
    Model::Domain::Type::BannerFrameType frameType = Model::Domain::Type::BannerFrameType::Default;
    Model::Service::Content::PriceType priceType = Model::Service::Content::PriceType::Invalid;
    int32_t price = 0;
    Ref<Model::Service::Content::CdnHelper::CdnSprite> itemSprite;
    Ref<Model::Service::Content::CdnHelper::CdnSprite> backgroundSprite;
    Ref<Model::Service::Content::CdnHelper::CdnSprite> goodsSprite;
};

/// One daily slot of the cell tab.
struct ShopDailyItem : Object {
    /// The slot cannot be offered: its slot, item or cell is missing, it has no quantity, or it is neither free nor
    /// priced in a currency.
    bool hasCrash = false;
    Model::Domain::Type::ItemType itemType = Model::Domain::Type::ItemType::None;
    Ref<CellInventory::CellViewData> cellViewData;
    Ref<Model::Service::Content::CdnHelper::CdnSprite> thumbnail;
    UILocale::Data localeName = UILocale::Data::Empty();
    int32_t quantity = 0;
    bool isFree = false;
    bool isPurchased = false;
    DateTime nextPurchasableAt = DateTime::MinValue;
    Model::Service::Content::DailySlot::CurrencyType currencyType = Model::Service::Content::DailySlot::CurrencyType::Cash;
    int32_t price = 0;
};

/// One sticker pack of the cell tab.
struct ShopCellStickerPack : Object {
    Ref<Model::Service::Content::CdnHelper::CdnSprite> spriteTarget;
    UILocale::Data localeName = UILocale::Data::Empty();
    int32_t price = 0;
};

/// One good of the currency tab: the quantity as its name, its price in the good's own price type.
struct ShopCurrency : Object {
    Ref<Model::Service::Content::CdnHelper::CdnSprite> image;
    UILocale::Data localeName = UILocale::Data::Empty();
    double price = 0;
    int32_t bonusQuantity = 0;
    Model::Service::Content::PriceType priceType = Model::Service::Content::PriceType::Invalid;
};

/// One open shop view's data. The fixed sections are made with it and rewritten in place on every refresh.
struct ShopViewParams : Object {
    static constexpr int DailySlotCount = 3, StickerPackCount = 3, CashCount = 6, GoldCount = 6, TicketCount = 3;

    ShopViewParams();
    /// Drops every record and picture; the object is not used again.
    void Close();

    /// The package list of a package tab; none for any other tab.
    Ref<List<Ref<ShopPackage>>> PackagesOf(Model::Domain::Type::ShopTabType tab) const;

    int32_t channel = -1;
    Model::Domain::Type::ShopTabType shopTabType = Model::Domain::Type::ShopTabType::Package;
    FashionMallTabType fashionMallTabType = FashionMallTabType::Hair;
    UILocale::Data localeFashionMallTabLocale = UILocale::Data::Empty();
    UILocale::Data localeTitleCellDaily = UILocale::Data::Empty();
    UILocale::Data localeTitleCellParcelBox = UILocale::Data::Empty();
    DateTime dailyTimeEnd;
    UILocale::Data localeTitleCurrencyCash = UILocale::Data::Empty();
    UILocale::Data localeTitleCurrencyGold = UILocale::Data::Empty();
    UILocale::Data localeTitleCurrencyTicket = UILocale::Data::Empty();
    List<Ref<ShopDailyItem>> dailySlots;
    List<Ref<ShopCellStickerPack>> packs;
    List<Ref<ShopCurrency>> currencyCash;
    List<Ref<ShopCurrency>> currencyGold;
    List<Ref<ShopCurrency>> currencyTicket;
    Ref<List<Ref<ShopPackage>>> package_PackageTab = MakeRef<List<Ref<ShopPackage>>>();
    Ref<List<Ref<ShopPackage>>> package_CellTab = MakeRef<List<Ref<ShopPackage>>>();
    Ref<List<Ref<ShopPackage>>> package_CurrencyTab = MakeRef<List<Ref<ShopPackage>>>();
    List<Ref<ShopClothesInfo>> clothesInfos;
};

}
