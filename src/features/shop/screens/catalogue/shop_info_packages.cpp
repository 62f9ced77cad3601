/*
 * Turns the goods in ShopInfo's lists into the records the shop view draws, so a collection has to
 * have run first. RefreshPackage walks the package lists for one tab; PackageOf spreads a good of
 * either table into PackageInfo, which refuses goods not to be shown, fills the record and
 * describes its contents through PackageSpriteAndLocale. For instalments IsPurchasedAndRemainDays
 * decides whether they may still be shown. RefreshFashionMall copies one page of clothes without
 * such a filter, as the collector has already left out owned ones. Purchase counts and times are
 * read from the store cache at the moment of the call.
 */
#include "core/analytics/client_error_log_handler.h"
#include "features/player/model/events/event_box.h"
#include "features/player/model/item.h"
#include "features/shop/screens/catalogue/shop_info.h"
#include "features/stage/model/chapter_item.h"
#include "net/net_time.h"

namespace Program::Presents::Helper {

using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::ShopType;
using Model::Service::Content::ChapterItem;
using Model::Service::Content::EventBox;
using Model::Service::Content::Item;
using Model::Service::Content::Store;
using Model::Service::Implement::ClientErrorLogHandler;
using View::UILocale;
using View::Content::Shop::CellViewType;
using View::Content::Shop::ShopClothesInfo;
using View::Content::Shop::ShopPackage;
using View::Content::Shop::ShopPackageInfo;
using View::Content::Shop::ShopViewParams;
using Codes = Model::Domain::Code::LocaleCode::Codes;

namespace {

constexpr Model::Domain::TextId Text(Codes code) { return static_cast<Model::Domain::TextId>(code); }

// Purchases are counted per table, so PackageInfo needs this to look up the right one. It has to
// agree with GameGood, which picks the list a row is read back from.
ShopType ShopTypeOf(ShopInfo::PriceType priceType) {
    using PriceType = ShopInfo::PriceType;
    return priceType == PriceType::Gold || priceType == PriceType::Diamond ? ShopType::Item : ShopType::Cash;
}

/// The row kinds of the collector's four package lists, in the order a tab lists them.
constexpr std::pair<ShopInfo::ItemType, CellViewType> PackageKinds[] = {
    {ShopInfo::ItemType::Clothes, CellViewType::PackageClothes},
    {ShopInfo::ItemType::Package, CellViewType::PackageEvent},
    {ShopInfo::ItemType::DailyInstallments, CellViewType::PackageDailyInstallments},
    {ShopInfo::ItemType::EventBox, CellViewType::PackageEventCellGacha},
};

/// The limit line, rendered from the count of the moment the record is built.
UILocale::Data LimitText(int32_t buyLimit, int32_t purchaseCount) {
    // The counts are captured by value, so a later purchase shows once the record is built again.
    // With a limit of 5 and 2 bought, the inner text receives 3 and 5.
    return UILocale::Data(UILocale::Data::CallbackUpdateLocale([buyLimit, purchaseCount](UILocale::Data& data) {
        // A negative limit means there is none, and the line stays blank.
        if (buyLimit < 0) {
            data.text = UILocale::Value::Empty();
            data.format = false;
            return;
        }
        const std::string counts =
            UILocale::Data::Formatted(Text(Codes::SHOP_PACKAGE_PURCHASE_LIMIT2), buyLimit - purchaseCount, buyLimit)
                .GetString();
        data.text = UILocale::Value(Text(Codes::SHOP_PACKAGE_PURCHASE_LIMIT1));
        data.format = true;
        // The inner text is rendered first because it goes into the outer one as a single value,
        // with its own size tag around it.
        data.AddValues("<size=36>" + counts + "</size>");
    }));
}

template <class Good>
ShopInfo::PriceType PriceTypeOf(const Good& good) {
    return good.PriceType();
}

// The item table's label converts to int32_t by itself and the cash table's needs a cast; the two
// overloads let PackageOf treat both alike.
int32_t LabelOf(const Model::Service::Content::ShopItem& good) { return good.LabelType(); }
int32_t LabelOf(const Model::Service::Content::ShopCash& good) { return static_cast<int32_t>(good.LabelType()); }

}

// Spreads a good of either table into PackageInfo's parameters, so the display rules exist once.
// EndAt is the row's own sale end, not the later one ExposeEndAt may give the collector.
template <class Good>
Ref<ShopPackage> ShopInfo::PackageOf(const Good& good, CellViewType viewType, int shopDataIndex) const {
    return PackageInfo(PriceTypeOf(good), good.Code(), good.Name(), good.BuyLimit(), good.Display(),
                       good.Description(), good.CdnSprite(), static_cast<Model::Domain::Type::LabelType>(LabelOf(good)),
                       good.ShopTabType(), good.GetPriceLocationType(), good.HasDetail(), good.EndAt(),
                       static_cast<double>(good.Price()), good.Item(), viewType, good.BannerFrameType(), shopDataIndex);
}

void ShopInfo::RefreshPackage(ShopViewParams& param, ShopTabType locationType) const {
    const Ref<List<Ref<ShopPackage>>> packages = param.PackagesOf(locationType);
    if (!packages) return;
    // The list belongs to `param` and is refilled in place, so its old records go even when no
    // good qualifies.
    packages->Clear();
    // The chapter offer is one good outside the class lists, so it is added apart, with index 0.
    // With chapter 6 the last accessible one, an offer of chapter 5 is enabled and one of chapter
    // 6 is not; while ChapterItem is not open the offer is disabled.
    const auto appendChapter = [&](const auto& chapterGood) {
        if (!chapterGood || chapterGood->ShopTabType() != locationType) return;
        const Ref<ShopPackage> record = PackageOf(*chapterGood, CellViewType::PackageChapter, 0);
        if (!record) return;
        // The chapter the player is in now is still to be played through: its offer waits.
        record->enable = ChapterItem::IsOpened() &&
                         chapterGood->UnlockChapter() < ChapterItem::AccessibleLastChapterNumber();
        packages->Add(record);
    };
    for (const auto& [kind, viewType] : PackageKinds) {
        const List<Ref<ShopCash>>& goods = ShopCashPackages(kind);
        for (int index = 0; index < goods.Count(); ++index) {
            if (!goods[index]) {
                ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopInfo_ShopCashPackageInfos_info, index);
                continue;
            }
            if (goods[index]->ShopTabType() != locationType) continue;
            // The index is the place in the class list, not among the records of this tab, because
            // the GetPackage getters find the good by it: if goods 0 and 2 belong here, their
            // records carry 0 and 2. A null record is a good PackageInfo refused.
            if (Ref<ShopPackage> record = PackageOf(*goods[index], viewType, index)) packages->Add(std::move(record));
        }
    }
    appendChapter(shopCashPackageChapter);
    for (const auto& [kind, viewType] : PackageKinds) {
        const List<Ref<ShopItem>>& goods = ShopItemPackages(kind);
        for (int index = 0; index < goods.Count(); ++index) {
            if (!goods[index]) {
                ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopInfo_ShopItemPackageInfos_info, index);
                continue;
            }
            if (goods[index]->ShopTabType() != locationType) continue;
            if (Ref<ShopPackage> record = PackageOf(*goods[index], viewType, index)) packages->Add(std::move(record));
        }
    }
    appendChapter(shopItemPackageChapter);
    // Settles the final order across both tables, so the order of the loops above does not show.
    // Within one display index the higher price types come first, and the shop id decides the
    // rest.
    packages->Sort([](const Ref<ShopPackage>& a, const Ref<ShopPackage>& b) {
        return std::tuple(a->displayIndex, -static_cast<int>(a->priceType), a->shopId) <
               std::tuple(b->displayIndex, -static_cast<int>(b->priceType), b->shopId);
    });
}

Ref<ShopPackage> ShopInfo::PackageInfo(PriceType priceType, int64_t shopId, int64_t name, int32_t buyLimit,
                                       int32_t displayIndex, int64_t description,
                                       Ref<Model::Service::Content::CdnHelper::CdnSprite> cdnSprite,
                                       Model::Domain::Type::LabelType labelType, ShopTabType packageLocationType,
                                       Model::Service::Content::PriceLocationType priceLocationType, bool hasDetail,
                                       DateTime endAt, double price, const Ref<Item>& item, CellViewType viewType,
                                       Model::Domain::Type::BannerFrameType frameType, int32_t shopDataIndex) const {
    const ShopType shopType = ShopTypeOf(priceType);
    const int32_t purchaseCount = Store::Cache().GetPurchaseCount(shopType, shopId);
    // A used-up package leaves the shop; a used-up instalment stays on show while it pays out.
    if (buyLimit >= 0 && viewType != CellViewType::PackageDailyInstallments && purchaseCount >= buyLimit) return nullptr;
    auto record = MakeRef<ShopPackage>();
    record->shopId = shopId;
    record->priceType = priceType;
    record->displayIndex = displayIndex;
    record->shopDataIndex = shopDataIndex;
    record->cellViewType = viewType;
    record->frameType = frameType;
    record->localeTitle = UILocale::Data(name);
    record->localeDesc = description == -1 ? UILocale::Data::Empty() : UILocale::Data(description);
    record->localLimit = LimitText(buyLimit, purchaseCount);
    record->thumbnailTarget = std::move(cdnSprite);
    record->labelType = labelType;
    record->packageLocationType = packageLocationType;
    record->priceLocationType = priceLocationType;
    record->hasDetail = hasDetail;
    record->purchased = purchaseCount > 0;
    // Kinds other than instalments have already returned above when their count is full, so here
    // this can be true for an instalment only.
    record->soldOut = buyLimit >= 0 && purchaseCount >= buyLimit;
    record->purchasedAt = Store::Cache().GetPurchaseUpdateAt(shopType, shopId);
    record->sellingEndAt = endAt;
    record->price = price;
    if (viewType == CellViewType::PackageDailyInstallments) {
        bool running = false;
        int32_t remainDays = 0;
        // Refuses a malformed instalment package and one whose bought period is over. One not
        // bought yet passes with `running` false and gets no remaining-time text.
        if (!IsPurchasedAndRemainDays(shopType, shopId, item, running, remainDays, Core::NetTime::Time())) return nullptr;
        if (running) {
            record->localeRemainTime =
                UILocale::Data::Formatted(Text(Codes::SHOP_TIME_REMAIN_PAKCAGE_DAILY2), remainDays);
        }
    }
    const List<int64_t> option = item ? item->Option() : List<int64_t>{};
    // One null entry for each pair is laid out first, so an entry's place matches its pair: four
    // numbers make two places.
    for (int slot = 0; slot < option.Count() / 2; ++slot) record->infos.Add(nullptr);
    // An odd count does not split into pairs, so the record goes back with its entries still null.
    if (option.Count() % 2 != 0) return record;
    for (int pair = 0; pair < option.Count() / 2; ++pair) {
        const Ref<Item> content = Item::GetData(option[2 * pair]);
        if (!content) {
            // A package naming a good the catalogue lacks cannot be shown truthfully.
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopInfo_PackageInfo_eventPackageItem, shopId,
                                              option[2 * pair]);
            return nullptr;
        }
        auto entry = MakeRef<ShopPackageInfo>();
        record->infos[pair] = entry;
        if (content->Type() == ItemType::EventBox) {
            const List<int64_t>& boxOption = content->Option();
            const Ref<EventBox> box =
                boxOption.IsEmpty() || !EventBox::IsOpened() ? nullptr : EventBox::GetData(boxOption[boxOption.Count() - 1]);
            // The box is named by the last number of the content's option. When it cannot be
            // found, the whole package is refused, not just this entry.
            if (!box) {
                ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopInfo_PackageInfo_eventPackageItem, shopId,
                                                  content->Code());
                return nullptr;
            }
            entry->sprite = box->CdnSpriteThumbnail();
            // The quantity in the package's pair is not used for a box.
            entry->quantity = 1;
            entry->localeName = UILocale::Data(box->LocaleName());
            entry->itemType = ItemType::EventBox;
            continue;
        }
        // `true` asks for the give-now text, which an instalment replaces with its daily one, and
        // depth 0 permits one step into an instalment.
        PackageSpriteAndLocale(*record, *entry, content, static_cast<int32_t>(option[2 * pair + 1]), true, 0);
    }
    return record;
}

// Fills `entry` from `item`, going one level down for an instalment. The type and quantity set
// first are then overwritten by those of the good it pays out: an option of {301, 2, 30} shows
// item 301 with quantity 2 and puts 30 days on the package.
void ShopInfo::PackageSpriteAndLocale(ShopPackage& package, ShopPackageInfo& entry, const Ref<Item>& item,
                                      int32_t quantity, bool loadDailyLocale, int depth) {
    entry.itemType = item ? item->Type() : ItemType::None;
    entry.quantity = quantity;
    if (!item) return;
    if (item->IsCurrencyType()) {
        entry.sprite = item->GetCdnSprite();
        entry.localeName = Item::GetCurrencyLocale(item->Type());
        // The shop has names of its own for four currencies only; rank tickets go by their item's name, not a blank.
        if (UILocale::Data::IsEmpty(entry.localeName)) entry.localeName = UILocale::Data(item->GetLocaleName());
    } else if (item->Type() == ItemType::DailyInstallments) {
        const List<int64_t>& option = item->Option();
        // An instalment of an instalment would pay out nothing a player can hold, and one naming itself never ends.
        const Ref<Item> inner = option.Count() == 3 && depth == 0 ? Item::GetData(option[0]) : nullptr;
        if (!inner || inner->Type() == ItemType::DailyInstallments) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopInfo_PackageSpriteAndLocale_item,
                                              package.shopId, item->Code());
            return;
        }
        package.days = static_cast<int32_t>(option[2]);
        entry.localeDaily = UILocale::Data(Text(Codes::SHOP_PACKAGE_DAILY_GIVE_DAILY));
        entry.isDaily = true;
        // `false` keeps the inner call from writing the give-now text over the daily one. The
        // return below does the same for this call, whose own flag may be true.
        PackageSpriteAndLocale(package, entry, inner, static_cast<int32_t>(option[1]), false, depth + 1);
        return;
    } else {
        entry.sprite = item->GetCdnSprite();
        entry.localeName = UILocale::Data(item->GetLocaleName());
    }
    if (loadDailyLocale) entry.localeDaily = UILocale::Data(Text(Codes::SHOP_PACKAGE_DAILY_GIVE_NOW));
}

// The result says whether the package may be shown, the two outputs whether a bought period is
// running. The period counts from the purchase here but from the sale's end in ExposeEndAt, so a
// package the collector still holds can be refused.
bool ShopInfo::IsPurchasedAndRemainDays(ShopType shopType, int64_t shopId, const Ref<Item>& item, bool& isRemainPeriod,
                                        int32_t& remainDays, DateTime now) {
    // Set before the checks, so the outputs are defined on every return.
    isRemainPeriod = false;
    remainDays = 0;
    // More than five numbers are required because index 4, the code of the third pair, is read
    // below.
    if (!item || item->Type() != ItemType::Package || item->Option().Count() <= 5) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopInfo_IsPurchasedAndRemainDays_item, shopId);
        return false;
    }
    if (item->GetSubItem(ItemType::DailyInstallments, 2).IsEmpty()) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopInfo_IsPurchasedAndRemainDays_subItemCount, shopId);
        return false;
    }
    const Ref<Item> installment = Item::GetData(item->Option()[4]);
    if (!installment || installment->Option().Count() <= 2) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopInfo_IsPurchasedAndRemainDays_dailyItem, shopId);
        return false;
    }
    const int64_t period = installment->Option()[2];
    // The tables number their goods apart: the status is the one of this table's good.
    const Store::LocalCache::PurchaseStatus* status = nullptr;
    for (const auto& candidate : Store::Cache().purchaseStatuses) {
        if (candidate.shopType == shopType && candidate.shopId == shopId) {
            status = &candidate;
            break;
        }
    }
    // Not bought yet: the package is shown with no running period.
    if (!status) return true;
    // Both times are cut to their dates, so this counts calendar days: bought at 23:00 and seen at
    // 01:00 the next day is one day. The small addition keeps a result such as 2.9999999999 from
    // being floored to 2.
    const int64_t elapsed = static_cast<int64_t>(
        std::floor((now.Date() - status->updatedAt.Date()).TotalDays() + 1e-9));
    // With a period of 30, the day of purchase leaves 30 days, the 29th day after it leaves 1, and
    // on the 30th the package is refused.
    if (elapsed >= period) return false;
    remainDays = static_cast<int32_t>(period - elapsed);
    isRemainPeriod = true;
    return true;
}

void ShopInfo::RefreshFashionMall(ShopViewParams& param, FashionMallTabType tabType) const {
    const List<Ref<ShopClothes>>* goods = GetClothesList(tabType);
    if (!goods) return;
    param.clothesInfos.Clear();
    // The collector's order is kept and its lists hold no null rows, so place i here is the good
    // GetShopClothes returns for index i.
    for (const Ref<ShopClothes>& row : *goods) {
        if (!row) continue;
        auto info = MakeRef<ShopClothesInfo>();
        info->code = row->Code();
        info->localeName = UILocale::Data(row->LocaleName());
        info->localeDesc = row->LocaleDesc() == -1 ? UILocale::Data(std::string()) : UILocale::Data(row->LocaleDesc());
        info->labelType = row->LabelType();
        info->isSale = row->IsSale();
        info->startAt = row->StartAt();
        info->endAt = row->EndAt();
        // There is no default case: a shape outside these three leaves cellViewType as
        // ShopClothesInfo sets it.
        switch (row->BannerShapeType()) {
            case Model::Domain::Type::ClothesBannerShapeType::Square: info->cellViewType = CellViewType::FashionMall_Square; break;
            case Model::Domain::Type::ClothesBannerShapeType::Rectangle: info->cellViewType = CellViewType::FashionMall_Rectangle; break;
            case Model::Domain::Type::ClothesBannerShapeType::Tag: info->cellViewType = CellViewType::FashionMall_Tag; break;
        }
        info->contentsType = row->BannerContentsType();
        info->frameType = row->BannerFrameType();
        info->priceType = row->PriceType();
        info->price = row->Price();
        info->itemSprite = row->ClothesSprite();
        info->backgroundSprite = row->BackgroundSprite();
        info->goodsSprite = row->GoodsSprite();
        param.clothesInfos.Add(std::move(info));
    }
}

}
