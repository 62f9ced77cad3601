/*
 * Turns the rows of three shop tables into shared objects, kept by code, that carry their resolved
 * links, sale times and downloadable pictures. A table's service builds its objects when it opens
 * and disposes of them when it closes, and the static lookups read the service's map. The item and
 * clothes links are resolved once, in the constructors, and stay empty if those tables are closed
 * at that moment, so they have to be open before the shop tables are.
 */
#include "features/shop/model/shop_catalogue.h"

#include "content/domain/code/config_code.h"
#include "content/params/cdn_download_file_helper.h"
#include "content/services/config.h"
#include "core/app/versions.h"
#include "core/data/model.h"
#include "foundation/time/time_extension.h"

namespace Program::Model::Service::Content {

using CdnHelper::CdnDownloadFileHelper;
using CdnHelper::CdnDownloadFileType;
using namespace Domain::Asset;
namespace ConfigCode = Domain::Code::ConfigCode;
namespace TimeExtension = Extension::TimeExtension;

namespace {

/// A picture of the row, listed in the object's download content.
template <class Row>
Ref<CdnHelper::CdnSprite> MakeSprite(CdnDownloadFileType type, const Row* row,
                                     const Ref<CdnHelper::CdnDownloadContent>& contents) {
    auto sprite = MakeRef<CdnHelper::CdnSprite>(CdnDownloadFileHelper::CreateParam(type, row));
    // The same sprite is both listed for download and returned, so the object can show it while
    // the contents look after fetching it.
    contents->Add(sprite);
    return sprite;
}

Ref<CdnHelper::CdnDownloadContent> NewContents() {
    auto contents = MakeRef<CdnHelper::CdnDownloadContent>();
    contents->Init();
    return contents;
}

/// Opens a table's download bundle over the objects of its map.
template <class T>
void InitBundle(CdnHelper::CdnDownloadContentsBundle<int64_t, T>& bundle, int64_t sizeKey, double sizeDefault,
                const ::Handle<Core::ISingleton>& owner, const OrderedMap<int64_t, Ref<T>>& map) {
    bundle.Init(Config::GetDouble(sizeKey, sizeDefault, true),
                typename CdnHelper::CdnDownloadContentsBundle<int64_t, T>::MapSource([owner, &map] {
                    List<std::pair<int64_t, Ref<T>>> pairs;
                    if (owner) {
                        for (const auto& [code, item] : map) pairs.Add({code, item});
                    }
                    return pairs;
                }));
}

}

DateTime ShopTime(const std::optional<int64_t>& ms, DateTime fallback) {
    // A missing time becomes the fallback, while a present zero is a real time. Values beyond the
    // convertible range are pulled to its nearest end before conversion. The callers pass the
    // earliest date for a missing start and the latest for a missing end, so such goods have no
    // limit on that side.
    return ms ? TimeExtension::MsToDateTime(std::clamp(*ms, TimeExtension::MinMs, TimeExtension::MaxMs)) : fallback;
}

// ---- ShopItem

ShopItem::ShopItem(Ref<ShopItemData> row) : assetModel(std::move(row)), cdnContents(NewContents()) {
    // A row without a location gets no picture, so cdnSprite can be null.
    if (assetModel->location) cdnSprite = MakeSprite(CdnDownloadFileType::SpriteShopItem, assetModel.Get(), cdnContents);
}

// An unknown code gives null.
Ref<ShopItem> ShopItem::GetData(int64_t code) { return Singleton().map.GetOrDefault(code); }

List<Ref<ShopItem>> ShopItem::Datas() { return Singleton().map.Values(); }

PriceLocationType ShopItem::GetPriceLocationType() const {
    // A row without a package price yields the enum value of -1.
    return static_cast<PriceLocationType>(assetModel->packagePrice.value_or(-1));
}

void ShopItem::Dispose() {
    if (cdnContents) cdnContents->Release();
    if (cdnSprite) cdnSprite->Unload();
    cdnSprite = nullptr;
}

void ShopItem::Service::OpenSingleton() {
    for (const Ref<ShopItemData>& row : MVC::Model<int64_t, ShopItemData>::Values()) {
        // Missing rows are skipped, and of several rows with one code the first is kept.
        if (row && !map.ContainsKey(row->code)) map.Add(row->code, MakeRef<ShopItem>(row));
    }
    InitBundle(*downloadContents, ConfigCode::CDN_CHECK_STORAGE_SHOPITEM, 207, ::Handle<Core::ISingleton>(this), map);
}

void ShopItem::Service::CloseSingleton() {
    downloadContents->Release();
    // Others may still hold a good after the map is cleared, so its picture is unloaded explicitly
    // and does not wait for the last reference to go.
    for (const auto& [code, good] : map) good->Dispose();
    map.Clear();
}

// ---- ShopCash

ShopCash::ShopCash(Ref<ShopCashData> row) : assetModel(std::move(row)), cdnContents(NewContents()) {
    // A closed item table or an unknown item leaves this null, and the good then does not count as
    // a subscription.
    item = Item::IsOpened() ? Item::GetData(assetModel->item) : nullptr;
    isSubscription = item && item->Type() == Domain::Type::ItemType::Subscription;
    startAt = ShopTime(assetModel->startAt, DateTime::MinValue);
    endAt = ShopTime(assetModel->endAt, DateTime::MaxValue);
    labelType = static_cast<Domain::Type::LabelType>(assetModel->label);
    priceLocationType = static_cast<PriceLocationType>(assetModel->packagePrice.value_or(-1));
    cdnSprite = MakeSprite(CdnDownloadFileType::SpriteShopCash, assetModel.Get(), cdnContents);
}

Ref<ShopCash> ShopCash::GetData(int64_t code) { return Singleton().map.GetOrDefault(code); }

List<Ref<ShopCash>> ShopCash::Datas() { return Singleton().map.Values(); }

// Hands out the service's own list and not a copy, so it becomes empty when the service closes.
const List<Ref<ShopCash>>& ShopCash::ChapterCashDatas() { return Singleton().chapterCash; }

int64_t ShopCash::ConvertChannel(int64_t shopId) {
    // Ids that are not positive name no good and pass through unchanged.
    if (shopId <= 0) return shopId;
    Service& service = Singleton();
    if (service.map.ContainsKey(shopId)) return shopId;
    const Ref<ShopCash> other = service.otherChannelDatas.GetOrDefault(shopId);
    if (!other) return shopId;
    // Goods of different channels are matched by their group. If id 501 of another channel were in
    // group 7 and this channel sold 301 in the same group, the result would be 301. The first
    // match in the map's order is taken. Without a match the id comes back unchanged, so a caller
    // cannot take the result as a code that GetData knows.
    for (const auto& [code, good] : service.map) {
        if (good->Group() == other->Group()) return code;
    }
    return shopId;
}

void ShopCash::UnloadSpriteAll() {
    for (const Ref<ShopCash>& good : Datas()) {
        // Unloads the picture but keeps the sprite object, unlike Dispose, which also drops it.
        // The null test covers goods that have been disposed of.
        if (good->cdnSprite) good->cdnSprite->Unload();
    }
}

void ShopCash::Dispose() {
    if (cdnContents) cdnContents->Release();
    if (cdnSprite) cdnSprite->Unload();
    cdnSprite = nullptr;
    item = nullptr;
}

void ShopCash::Service::OpenSingleton() {
    const int32_t channel = Versions::Channel();
    for (const Ref<ShopCashData>& row : MVC::Model<int64_t, ShopCashData>::Values()) {
        if (!row) continue;
        auto good = MakeRef<ShopCash>(row);
        if (row->channel != channel) {
            // Goods of other channels stay out of the map, so the lookups and the download bundle
            // do not see them; ConvertChannel uses them to find the group of a foreign id.
            otherChannelDatas.Set(row->code, good);
            continue;
        }
        map.Set(row->code, good);
        // The chapter list shares the goods with the map. A good whose unlock chapter is zero or
        // less is not tied to a chapter and stays out.
        if (good->UnlockChapter() > 0) chapterCash.Add(good);
    }
    // Lowest chapter first: goods for chapters 5, 2 and 3 end up as 2, 3, 5.
    chapterCash.Sort([](const Ref<ShopCash>& a, const Ref<ShopCash>& b) { return a->UnlockChapter() < b->UnlockChapter(); });
    InitBundle(*downloadContents, ConfigCode::CDN_CHECK_STORAGE_SHOPCASH, 48, ::Handle<Core::ISingleton>(this), map);
}

void ShopCash::Service::CloseSingleton() {
    for (const auto& [code, good] : map) good->Dispose();
    map.Clear();
    otherChannelDatas.Clear();
    chapterCash.Clear();
    downloadContents->Release();
}

// ---- ShopClothes

ShopClothes::ShopClothes(Ref<ShopClothesData> row) : assetModel(std::move(row)), cdnContents(NewContents()) {
    startAt = ShopTime(assetModel->startAt, DateTime::MinValue);
    endAt = ShopTime(assetModel->endAt, DateTime::MaxValue);
    priceType = PriceTypeOf(assetModel->currency);
    item = Item::IsOpened() ? Item::GetData(assetModel->item) : nullptr;
    // The item leads to a clothes row, and the row's code leads to the shared clothes object. A
    // missing item, an item that is not clothes or a closed clothes table leaves the link empty.
    if (const Ref<ClothesData> sold = item ? item->GetClothes() : nullptr; sold && Clothes::IsOpened()) {
        clothes = Clothes::GetData(sold->code);
    }
    // The garment's own name is the starting value, and a name in the shop row replaces it below,
    // so this order must stay. The part type comes from the garment alone.
    if (clothes) {
        name = clothes->LocaleName();
        partsType = clothes->Parts();
    }
    if (assetModel->name) name = *assetModel->name;
    if (assetModel->description) desc = *assetModel->description;
    const ShopClothesData* data = assetModel.Get();
    // Each of the three pictures needs both a location and a file name; with either one missing,
    // its sprite stays null.
    if (data->backgroundLocation && !data->backgroundImage.empty()) {
        backgroundSprite = MakeSprite(CdnDownloadFileType::SpriteShopClothesBack, data, cdnContents);
    }
    if (data->goodsLocation && !data->goodsThumbnail.empty()) {
        goodsSprite = MakeSprite(CdnDownloadFileType::SpriteShopClothesGoods, data, cdnContents);
    }
    if (data->promotionLocation && !data->promotionBanner.empty()) {
        promotionSprite = MakeSprite(CdnDownloadFileType::SpriteShopClothesPromotion, data, cdnContents);
    }
}

Ref<ShopClothes> ShopClothes::GetData(int64_t code) { return Singleton().map.GetOrDefault(code); }

List<Ref<ShopClothes>> ShopClothes::Datas() { return Singleton().map.Values(); }

PriceType ShopClothes::PriceTypeOf(int64_t currencyItem) {
    using Domain::Type::ItemType;
    const Ref<Content::Item> paid = Item::IsOpened() ? Item::GetData(currencyItem) : nullptr;
    // The price type follows from the type of the item that is paid with, so a currency item of
    // type Cash gives Diamond. An unknown item or a closed item table counts as None and ends as
    // Invalid, like a type not listed here.
    switch (paid ? paid->Type() : ItemType::None) {
    case ItemType::Gold: return PriceType::Gold;
    case ItemType::Cash: return PriceType::Diamond;
    case ItemType::Ticket: return PriceType::Ticket;
    case ItemType::RankTicket: return PriceType::RankTicket;
    case ItemType::FashionCoupon: return PriceType::FashionCoupon;
    default: return PriceType::Invalid;
    }
}

void ShopClothes::Dispose() {
    item = nullptr;
    clothes = nullptr;
    backgroundSprite = goodsSprite = promotionSprite = nullptr;
}

void ShopClothes::Service::OpenSingleton() {
    for (const Ref<ShopClothesData>& row : MVC::Model<int64_t, ShopClothesData>::Values()) {
        // As with the shop items, the first row with a code is kept and later ones are passed
        // over.
        if (row && !map.ContainsKey(row->code)) map.Add(row->code, MakeRef<ShopClothes>(row));
    }
    InitBundle(*downloadContents, ConfigCode::CDN_CHECK_STORAGE_SHOPCLOTHES, 100, ::Handle<Core::ISingleton>(this),
               map);
}

void ShopClothes::Service::CloseSingleton() {
    downloadContents->Release();
    for (const auto& [code, good] : map) good->Dispose();
    map.Clear();
}

}
