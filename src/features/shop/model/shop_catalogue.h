/*
 * Wraps each sheet row in an object that answers for one good, so that callers need not handle the
 * row's optional columns: an accessor reads the row held in assetModel or a value kept beside it,
 * and a blank number such as a buy limit comes out as -1. The three classes are singleton tables,
 * each with a nested Service that holds the objects in a map and a download bundle for their
 * pictures, and the static lookups are the way in from outside. ShopItem looks its item up at each
 * call, while ShopCash and ShopClothes hold theirs in a field.
 */
#pragma once

#include "content/cdn/cdn_download_contents_bundle.h"
#include "content/domain/asset/shop_data.h"
#include "core/services/contents_singleton.h"
#include "features/dressroom/model/clothes.h"
#include "features/player/model/item.h"
#include "runtime/time/date_time.h"

/// The shop's three tables: goods for the game's currencies, the platform store's goods, and the fashion mall. Each
/// holds one object a row, with the row's values and fallbacks and the good's pictures; a row without dates is always
/// on sale.
namespace Program::Model::Service::Content {

// The values count up from Invalid, so Gold is 0, Diamond 1, FashionCoupon 2, Ticket 3 and
// RankTicket 4. A new kind belongs at the end, because one put in between would shift the numbers
// after it.
enum class PriceType { Invalid = -1, Gold, Diamond, FashionCoupon, Ticket, RankTicket };
// None is -1, which makes Left 0 and Right 1.
enum class PriceLocationType { None = -1, Left, Right };

/// A sheet time, or `fallback` when the row has none.
DateTime ShopTime(const std::optional<int64_t>& ms, DateTime fallback);

// A good of the first table. It keeps just the row and its pictures, so the inline accessors work
// from the row at the moment they are called.
class ShopItem : public Core::ContentsSingleton<ShopItem>, public CdnHelper::ICdnDownloadContent {
    friend InternalSingleton;
    class Service;

public:
    static constexpr const char* DownloadFolder = "shopitems/";

    // The accessors dereference the row without a check, so it must not be null.
    explicit ShopItem(Ref<Domain::Asset::ShopItemData> row);

    static Ref<ShopItem> GetData(int64_t code);
    static List<Ref<ShopItem>> Datas();

    int64_t Code() const { return assetModel->code; }
    int64_t Name() const { return assetModel->name; }
    // Here and wherever value_or(-1) is used, -1 stands for a blank column; test for it before
    // using the number as an id.
    int64_t Description() const { return assetModel->description.value_or(-1); }
    int32_t LabelType() const { return assetModel->labelType; }
    Domain::Type::BannerFrameType BannerFrameType() const { return assetModel->bannerFrameType; }
    int32_t UnlockChapter() const { return assetModel->unlockChapter.value_or(-1); }
    int32_t BuyLimit() const { return assetModel->buyLimit.value_or(-1); }
    // A blank start becomes the earliest time and a blank end the latest, so a check such as `now
    // < StartAt() || EndAt() < now` needs no special case for an undated good: both halves are
    // simply false.
    DateTime StartAt() const { return ShopTime(assetModel->startAt, DateTime::MinValue); }
    DateTime EndAt() const { return ShopTime(assetModel->endAt, DateTime::MaxValue); }
    bool Expose() const { return assetModel->expose; }
    int32_t Display() const { return assetModel->display; }
    // Null while the item table is closed. Before `::` the compiler looks for types and namespaces
    // only, so `Item::` still means the item class although this method has the same name; the
    // return type has no such help and must be written Content::Item.
    Ref<Content::Item> Item() const { return Item::IsOpened() ? Item::GetData(assetModel->item) : nullptr; }
    int64_t ItemCode() const { return assetModel->item; }
    int32_t Quantity() const { return assetModel->quantity; }
    int32_t BonusQuantity() const { return assetModel->bonusQuantity; }
    int64_t Currency() const { return assetModel->currency; }
    int32_t Price() const { return assetModel->price; }
    /// Gold for the currency 1, cash for every other.
    Content::PriceType PriceType() const { return assetModel->currency == 1 ? PriceType::Gold : PriceType::Diamond; }
    int64_t Location() const { return assetModel->location.value_or(-1); }
    // The reference points into the row, so copy the string if it has to outlive this object.
    const std::string& ImageThumb() const { return assetModel->imageThumb; }
    // A blank column counts as not being a package.
    bool Package() const { return assetModel->package.value_or(false); }
    /// A detail view exists only for a present 0.
    bool HasDetail() const { return assetModel->hasDetail == 0; }
    Domain::Type::ShopTabType ShopTabType() const { return assetModel->tabLocation; }
    PriceLocationType GetPriceLocationType() const;
    /// None when the row has no location.
    const Ref<CdnHelper::CdnSprite>& CdnSprite() const { return cdnSprite; }
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return cdnContents; }
    void Dispose();

private:
    Ref<Domain::Asset::ShopItemData> assetModel;
    Ref<CdnHelper::CdnSprite> cdnSprite;
    Ref<CdnHelper::CdnDownloadContent> cdnContents;
};

// A good of the platform store. The sale times, the item, the label and the price's side are
// fields here, so reading them does not go back to the sheet or to the item table.
class ShopCash : public Core::ContentsSingleton<ShopCash>, public CdnHelper::ICdnDownloadContent {
    friend InternalSingleton;
    class Service;

public:
    static constexpr const char* DownloadFolder = "shopcashs/";

    explicit ShopCash(Ref<Domain::Asset::ShopCashData> row);

    /// Only goods of this build's sales channel.
    static Ref<ShopCash> GetData(int64_t code);
    // The list is returned by value, so a caller may sort or filter it freely; the goods in it are
    // still the shared objects.
    static List<Ref<ShopCash>> Datas();
    /// This channel's goods that a chapter unlocks, by that chapter.
    static const List<Ref<ShopCash>>& ChapterCashDatas();
    /// The id of the same good in this channel: another channel's good maps to this channel's of its group.
    static int64_t ConvertChannel(int64_t shopId);
    static void UnloadSpriteAll();

    int64_t Code() const { return assetModel->code; }
    // The group ties together the rows that are one good in different channels. -1 means the row
    // belongs to none.
    int64_t Group() const { return assetModel->group.value_or(-1); }
    int32_t Channel() const { return assetModel->channel; }
    int64_t Name() const { return assetModel->name; }
    int64_t Description() const { return assetModel->description.value_or(-1); }
    Domain::Type::LabelType LabelType() const { return labelType; }
    Domain::Type::BannerFrameType BannerFrameType() const { return assetModel->bannerFrameType; }
    int32_t UnlockChapter() const { return assetModel->unlockChapter.value_or(-1); }
    // -1 means no limit, while 0 is a real one. Store::MergeStatuses caps at a limit from 0 up, so
    // merged counts of 1 and 2 stay 3 under -1, become 2 under a limit of 2, and become 0 under a
    // limit of 0.
    int32_t BuyLimit() const { return assetModel->buyLimit.value_or(-1); }
    DateTime StartAt() const { return startAt; }
    // The last moment of sale, not the first one after it: the store's check still accepts a good
    // when the time equals this value.
    DateTime EndAt() const { return endAt; }
    bool Expose() const { return assetModel->expose; }
    int32_t Display() const { return assetModel->display; }
    const Ref<Content::Item>& Item() const { return item; }
    bool IsSubscription() const { return isSubscription; }
    int64_t ItemCode() const { return assetModel->item; }
    int32_t Quantity() const { return assetModel->quantity; }
    int32_t BonusQuantity() const { return assetModel->bonusQuantity; }
    /// The sheet's price in won. Nothing is paid in it on a desktop, so its price type is Invalid.
    double Price() const { return assetModel->price; }
    Content::PriceType PriceType() const { return PriceType::Invalid; }
    int64_t Location() const { return assetModel->location; }
    const std::string& ImageThumb() const { return assetModel->imageThumb; }
    // Reads the same way as in ShopItem: 0 in the column means that there is a detail view, and 1
    // means that there is none.
    bool HasDetail() const { return assetModel->hasDetail == 0; }
    Domain::Type::ShopTabType ShopTabType() const { return assetModel->tabLocation; }
    PriceLocationType GetPriceLocationType() const { return priceLocationType; }
    const Ref<CdnHelper::CdnSprite>& CdnSprite() const { return cdnSprite; }
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return cdnContents; }
    void Dispose();

private:
    Ref<Domain::Asset::ShopCashData> assetModel;
    bool isSubscription = false;
    Ref<Content::Item> item;
    DateTime startAt, endAt;
    Domain::Type::LabelType labelType{};
    PriceLocationType priceLocationType = PriceLocationType::None;
    Ref<CdnHelper::CdnSprite> cdnSprite;
    Ref<CdnHelper::CdnDownloadContent> cdnContents;
};

// A good of the fashion mall. It can have up to three pictures of its own, for background, goods
// and promotion, and the picture of the clothes comes from the clothes object instead.
class ShopClothes : public Core::ContentsSingleton<ShopClothes>, public CdnHelper::ICdnDownloadContent {
    friend InternalSingleton;
    class Service;

public:
    explicit ShopClothes(Ref<Domain::Asset::ShopClothesData> row);

    static Ref<ShopClothes> GetData(int64_t code);
    static List<Ref<ShopClothes>> Datas();
    /// What the item that stands for the price is paid in; Invalid for an unknown one.
    static Content::PriceType PriceTypeOf(int64_t currencyItem);

    int64_t Code() const { return assetModel->code; }
    /// The row's own name, else the clothes'; -1 without either.
    int64_t LocaleName() const { return name; }
    int64_t LocaleDesc() const { return desc; }
    Domain::Type::LabelType LabelType() const { return assetModel->label; }
    bool IsSale() const { return assetModel->saleMark; }
    DateTime StartAt() const { return startAt; }
    DateTime EndAt() const { return endAt; }
    bool Expose() const { return assetModel->expose; }
    int32_t Display() const { return assetModel->display; }
    Domain::Type::ClothesBannerShapeType BannerShapeType() const { return assetModel->bannerShapeType; }
    int32_t BannerContentsType() const { return assetModel->bannerContentsType; }
    Domain::Type::BannerFrameType BannerFrameType() const { return assetModel->bannerFrameType; }
    /// Hair when the row sells no clothes.
    Clothes::PartsType PartsType() const { return partsType; }
    Content::PriceType PriceType() const { return priceType; }
    int32_t Price() const { return assetModel->price; }
    int64_t Currency() const { return assetModel->currency; }
    const Ref<Content::Item>& Item() const { return item; }
    const Ref<Content::Clothes>& Clothes() const { return clothes; }
    // Null when the row sells no clothes. The sprite belongs to the clothes, so it is not one of
    // the three sprite fields kept by this object.
    Ref<CdnHelper::CdnSprite> ClothesSprite() const { return clothes ? clothes->CdnSpriteThumbnail() : nullptr; }
    int64_t BackgroundLocation() const { return assetModel->backgroundLocation.value_or(-1); }
    const std::string& BackgroundImage() const { return assetModel->backgroundImage; }
    const Ref<CdnHelper::CdnSprite>& BackgroundSprite() const { return backgroundSprite; }
    int64_t GoodsLocation() const { return assetModel->goodsLocation.value_or(-1); }
    const std::string& GoodsThumbnail() const { return assetModel->goodsThumbnail; }
    const Ref<CdnHelper::CdnSprite>& GoodsSprite() const { return goodsSprite; }
    int64_t PromotionLocation() const { return assetModel->promotionLocation.value_or(-1); }
    const std::string& PromotionBanner() const { return assetModel->promotionBanner; }
    const Ref<CdnHelper::CdnSprite>& PromotionSprite() const { return promotionSprite; }
    const std::string& PromotionURL() const { return assetModel->promotionURL; }
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return cdnContents; }
    void Dispose();

private:
    Ref<Domain::Asset::ShopClothesData> assetModel;
    // Both start at the value that means no text, the same -1 that the optional columns fall back
    // to.
    int64_t name = -1, desc = -1;
    DateTime startAt, endAt;
    // Hair is also the starting value, so it does not prove that the row sells hair. Check that
    // Clothes() is not null before relying on the part.
    Clothes::PartsType partsType = Clothes::PartsType::Hair;
    Content::PriceType priceType = PriceType::Invalid;
    Ref<Content::Item> item;
    Ref<Content::Clothes> clothes;
    Ref<CdnHelper::CdnSprite> backgroundSprite, goodsSprite, promotionSprite;
    Ref<CdnHelper::CdnDownloadContent> cdnContents;
};

class ShopItem::Service : public Core::ISingleton {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    OrderedMap<int64_t, Ref<ShopItem>> map;
    // Made together with the service, so the bundle already exists when OpenSingleton runs.
    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, ShopItem>> downloadContents =
        MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, ShopItem>>("ShopItem");
};

class ShopCash::Service : public Core::ISingleton {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    OrderedMap<int64_t, Ref<ShopCash>> map;
    // Kept apart from `map` because GetData answers only for this channel's goods, whereas
    // ConvertChannel has to recognise another channel's good in order to find its group.
    OrderedMap<int64_t, Ref<ShopCash>> otherChannelDatas;
    List<Ref<ShopCash>> chapterCash;
    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, ShopCash>> downloadContents =
        MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, ShopCash>>("ShopCash");
};

class ShopClothes::Service : public Core::ISingleton {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    OrderedMap<int64_t, Ref<ShopClothes>> map;
    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, ShopClothes>> downloadContents =
        MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, ShopClothes>>("ShopClothes");
};

}
