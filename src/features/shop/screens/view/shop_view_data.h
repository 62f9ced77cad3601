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

    int32_t channel = -1;
    Model::Domain::Type::ShopTabType shopTabType = Model::Domain::Type::ShopTabType::Package;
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
};

}
