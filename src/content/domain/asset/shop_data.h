/*
 * Describes what the shops sell: goods for game currencies, goods of the platform's store,
 * clothes, daily slots and subscriptions. The first three kinds share a pattern of texts, labels,
 * an optional period, an expose flag and a display position, but they are separate types with no
 * common base, so a change to that pattern has to be made in each. Prices in game currencies are
 * whole numbers counted in the item that the currency code names, while store prices are
 * fractional and go with a sku. Optional fields carry meaning by their absence, so their presence
 * has to be tested before their value.
 */
#pragma once

#include "content/domain/asset/asset_data.h"
#include "content/domain/type/shop_types.h"
#include "content/domain/type/text_id.h"

namespace Program::Model::Domain::Asset {

/// Goods for the game's own currencies. An absent date or limit means that there is none.
struct ShopItemData : AssetData<int64_t> {
    TextId name = 0;
    std::optional<TextId> description;
    int32_t labelType = 0; // a LabelType
    Type::BannerFrameType bannerFrameType{};
    std::optional<int32_t> unlockChapter;
    // Do not replace an absent limit by 0: goods without a limit would then look like goods that
    // may be bought zero times.
    std::optional<int32_t> buyLimit;
    std::optional<int64_t> startAt;
    std::optional<int64_t> endAt;
    bool expose = false;
    int32_t display = 0; // position in the list
    int64_t item = 0;
    int32_t quantity = 0;
    int32_t bonusQuantity = 0;
    int64_t currency = 0; // item code
    // Counted in units of the currency item: 300 here costs 300 of that item.
    int32_t price = 0;
    std::optional<int64_t> location;
    std::string imageThumb;
    // Testing the optional by itself gives true even when it holds false. Compare it with true, or
    // take false as the default.
    std::optional<bool> package;
    // Compare with 0 directly: an absent value is not equal to 0, so the test fails for it as it
    // should. Testing for presence would also accept 1, and a default of 0 would give a detail
    // view to goods that have none.
    std::optional<int32_t> hasDetail; // 0, and only 0, means that it has a detail view
    Type::ShopTabType tabLocation{};
    std::optional<int32_t> packagePrice;

    RECORD(AssetData, FIELD(name, "n"), FIELD(description, "d"), FIELD(labelType, "lb"), FIELD(bannerFrameType, "bft"),
           FIELD(unlockChapter, "uc"), FIELD(buyLimit, "bl"), FIELD(startAt, "sa"), FIELD(endAt, "ea"),
           FIELD(expose, "e"), FIELD(display, "di"), FIELD(item, "i"), FIELD(quantity, "q"), FIELD(bonusQuantity, "bq"),
           FIELD(currency, "cr"), FIELD(price, "p"), FIELD(location, "l"), FIELD(imageThumb, "it"),
           FIELD(package, "pk"), FIELD(hasDetail, "t"), FIELD(tabLocation, "tl"), FIELD(packagePrice, "pp"))
};

/// Goods of the platform's store.
struct ShopCashData : AssetData<int64_t> {
    std::optional<int64_t> group;
    TextId name = 0;
    std::optional<TextId> description;
    // A bare number here as in ShopItemData, while ShopClothesData holds the enum itself, so a
    // comparison needs a cast.
    int32_t label = 0; // a LabelType
    Type::BannerFrameType bannerFrameType{};
    std::optional<int32_t> unlockChapter;
    std::optional<int32_t> buyLimit;
    std::optional<int64_t> startAt;
    std::optional<int64_t> endAt;
    bool expose = false;
    int32_t display = 0;
    int32_t channel = 0;
    int64_t item = 0;
    int32_t quantity = 0;
    int32_t bonusQuantity = 0;
    // The identifier of the goods in the platform's store, by which a purchase is asked for. The
    // price alone does not identify them.
    std::string sku;
    // A fractional amount such as 4.99, with no currency code in the row. Do not add it to the
    // int32_t prices of the other goods.
    double price = 0;
    // The code of a FolderData row. It is a plain field here, while ShopItemData can leave it out.
    int64_t location = 0;
    std::string imageThumb;
    // The same reversed test as in ShopItemData: 0 gives true, while 1 and an absent value give
    // false.
    std::optional<int32_t> hasDetail; // 0, and only 0, means that it has a detail view
    Type::ShopTabType tabLocation{};
    std::optional<int32_t> packagePrice;

    RECORD(AssetData, FIELD(group, "g"), FIELD(name, "n"), FIELD(description, "d"), FIELD(label, "lb"),
           FIELD(bannerFrameType, "bft"), FIELD(unlockChapter, "uc"), FIELD(buyLimit, "bl"), FIELD(startAt, "sa"),
           FIELD(endAt, "ea"), FIELD(expose, "e"), FIELD(display, "di"), FIELD(channel, "ch"), FIELD(item, "i"),
           FIELD(quantity, "q"), FIELD(bonusQuantity, "bq"), FIELD(sku), FIELD(price, "p"), FIELD(location, "l"),
           FIELD(imageThumb, "it"), FIELD(hasDetail, "t"), FIELD(tabLocation, "tl"), FIELD(packagePrice, "pp"))
};

/// Clothes of the fashion mall.
struct ShopClothesData : AssetData<int64_t> {
    std::optional<TextId> name; // absent for the clothes' own name
    std::optional<TextId> description;
    Type::LabelType label{};
    bool saleMark = false;
    std::optional<int64_t> startAt;
    std::optional<int64_t> endAt;
    bool expose = false;
    Type::ClothesBannerShapeType bannerShapeType{};
    int32_t bannerContentsType = 0;
    Type::BannerFrameType bannerFrameType{};
    int32_t display = 0;
    int64_t item = 0;
    int64_t currency = 0; // item code
    int32_t price = 0;
    // The row holds three pictures, for background, goods and promotion, and each has a folder
    // code and a file name. The codes are optional one by one, so check the code that belongs to
    // the picture you load.
    std::optional<int64_t> backgroundLocation;
    std::string backgroundImage;
    std::optional<int64_t> goodsLocation;
    std::string goodsThumbnail;
    std::optional<int64_t> promotionLocation;
    std::string promotionBanner;
    std::string promotionURL;

    // Keys hold for one row type only: "bl" is backgroundLocation here but buyLimit in
    // ShopItemData and ShopCashData.
    RECORD(AssetData, FIELD(name, "n"), FIELD(description, "d"), FIELD(label, "lb"), FIELD(saleMark, "sm"),
           FIELD(startAt, "sa"), FIELD(endAt, "ea"), FIELD(expose, "e"), FIELD(bannerShapeType, "bst"),
           FIELD(bannerContentsType, "bct"), FIELD(bannerFrameType, "bft"), FIELD(display, "di"), FIELD(item, "i"),
           FIELD(currency, "cr"), FIELD(price, "p"), FIELD(backgroundLocation, "bl"), FIELD(backgroundImage, "bi"),
           FIELD(goodsLocation, "gl"), FIELD(goodsThumbnail, "gt"), FIELD(promotionLocation, "pl"),
           FIELD(promotionBanner, "pb"), FIELD(promotionURL, "purl"))
};

/// A slot of the daily shop.
struct DailyItemData : AssetData<int64_t> {
    // The absent currency marks the free slot, not a price of 0, so test it before reading the
    // price.
    std::optional<int64_t> currency; // item code; absent for a free slot
    int32_t price = 0;

    RECORD(AssetData, FIELD(currency, "cu"), FIELD(price, "p"))
};

/// What a subscription grants in one calendar month.
struct SubscriptionData : AssetData<int64_t> {
    // Types and values pair up by number, though they are listed in separate groups: buffType3
    // goes with buffValue3. Both sides are optional, so a buff needs both to be present.
    std::optional<int64_t> buffType1;
    std::optional<int64_t> buffType2;
    std::optional<int64_t> buffType3;
    std::optional<int64_t> buffType4;
    std::optional<int64_t> buffType5;
    std::optional<int64_t> buffType6;
    std::optional<int64_t> buffType7;
    std::optional<double> buffValue1;
    std::optional<double> buffValue2;
    std::optional<double> buffValue3;
    std::optional<double> buffValue4;
    std::optional<double> buffValue5;
    std::optional<double> buffValue6;
    std::optional<double> buffValue7;
    // Welcome and limite items pair with their quantities in the same way, two of each.
    std::optional<int64_t> welcomeItem1;
    std::optional<int64_t> welcomeItem2;
    std::optional<int32_t> welcomeQuantity1;
    std::optional<int32_t> welcomeQuantity2;
    std::optional<int64_t> limiteItem1;
    std::optional<int64_t> limiteItem2;
    std::optional<int32_t> limiteQuantity1;
    std::optional<int32_t> limiteQuantity2;

    RECORD(AssetData, FIELD(buffType1, "bt1"), FIELD(buffType2, "bt2"), FIELD(buffType3, "bt3"),
           FIELD(buffType4, "bt4"), FIELD(buffType5, "bt5"), FIELD(buffType6, "bt6"), FIELD(buffType7, "bt7"),
           FIELD(buffValue1, "bv1"), FIELD(buffValue2, "bv2"), FIELD(buffValue3, "bv3"), FIELD(buffValue4, "bv4"),
           FIELD(buffValue5, "bv5"), FIELD(buffValue6, "bv6"), FIELD(buffValue7, "bv7"), FIELD(welcomeItem1, "wi1"),
           FIELD(welcomeItem2, "wi2"), FIELD(welcomeQuantity1, "wq1"), FIELD(welcomeQuantity2, "wq2"),
           FIELD(limiteItem1, "li1"), FIELD(limiteItem2, "li2"), FIELD(limiteQuantity1, "lq1"),
           FIELD(limiteQuantity2, "lq2"))
};

}
