/*
 * Builds the shop screen's stock lists from the cash, item and clothes tables and keeps the marks
 * of goods not yet looked at. Open empties the lists and creates the mark store, which has to
 * exist before a collection can record marks. CollectInfos then starts a coroutine that refreshes
 * the store, finds the player's chapter and sorts the rows to be shown now into lists by class and
 * page. The getters and HasNew read those lists and marks, and RefreshAlarmByFocus moves marks
 * into the saved store cache. Close stops the running tasks and drops the state.
 */
#include "features/shop/screens/catalogue/shop_info.h"

#include "core/analytics/client_error_log_handler.h"
#include "core/app/versions.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/player/model/item.h"
#include "features/stage/model/chapter.h"
#include "features/stage/model/chapter_item.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/except_handler.h"
#include "net/net_time.h"
#include "runtime/pending.h"

namespace Program::Presents::Helper {

using Extension::Lumo3D::CoroutineTaskManager;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Versions;
using Model::Service::Content::ChapterItem;
using Model::Service::Content::Item;
using Model::Service::Content::ShopCash;
using Model::Service::Content::ShopClothes;
using Model::Service::Content::ShopItem;
using Model::Service::Content::Store;
using Model::Service::Implement::ClientErrorLogHandler;

namespace {

/// The slot of each package class in the collector's lists.
int PackageSlot(Model::Domain::Type::ItemType kind) {
    // The numbers index cashPackages and itemPackages, which hold four lists, so a new class needs
    // a new slot and larger arrays. A kind without a case of its own, ItemType::Package among
    // them, lands in slot 1 with the event packages.
    switch (kind) {
        case Model::Domain::Type::ItemType::Clothes: return 0;
        case Model::Domain::Type::ItemType::DailyInstallments: return 2;
        case Model::Domain::Type::ItemType::EventBox: return 3;
        default: return 1;
    }
}

// The cash currency goods of a channel have consecutive codes from this base: channel 1 gives
// 100000, so BuildCurrencyInfo asks for 100000 to 100005.
int64_t CashBase(int32_t channel) {
    switch (channel) {
        case 0: return 10000;
        case 1: return 100000;
        case 3: return 1000000;
        default: return -1;
    }
}

// Both ends count as on sale. The callers pass the end from ExposeEndAt, which can lie later than
// the row's own end.
bool OnSale(DateTime now, DateTime startAt, DateTime displayEndAt) { return !(now < startAt) && !(displayEndAt < now); }

template <class Good>
/// The candidate of the highest unlock chapter; none for none.
Ref<Good> GetLastPackageChapter(List<Ref<Good>> candidates) {
    if (candidates.IsEmpty()) return nullptr;
    // The list came by value, so sorting it leaves the caller's order alone. Chapters 3, 7 and 5
    // become 3, 5, 7, and the good of chapter 7 is returned.
    candidates.Sort([](const Ref<Good>& a, const Ref<Good>& b) { return a->UnlockChapter() < b->UnlockChapter(); });
    return candidates[candidates.Count() - 1];
}

}

void ShopInfo::Open() {
    for (auto& list : cashPackages) list.Clear();
    for (auto& list : itemPackages) list.Clear();
    for (auto& list : clothes) list.Clear();
    shopItemCellStickerPack.Clear();
    shopItemCellStickerPack.Reserve(StickerPackCount);
    // An empty map, not none: AddNewItems records nothing while `newItems` holds no value.
    newItems.emplace();
    open = true;
    // Currency goods are looked up by fixed codes and wait for neither the server nor the chapter,
    // so they are there before the first CollectInfos.
    BuildCurrencyInfo();
}

void ShopInfo::Close() {
    // The tasks are removed before the lists are cleared, so no waiting collection can resume and
    // fill them again.
    CoroutineTaskManager::RemoveTask(dailyTask);
    dailyTask = nullptr;
    dailyCallbacks.Clear();
    for (const TaskHandle& task : collectTasks) CoroutineTaskManager::RemoveTask(task);
    collectTasks.Clear();
    for (auto& list : cashPackages) list.Clear();
    for (auto& list : itemPackages) list.Clear();
    for (auto& list : clothes) list.Clear();
    shopCashPackageChapter = nullptr;
    shopItemPackageChapter = nullptr;
    shopItemCellStickerPack.Clear();
    shopCashCurrencyCash.Clear();
    shopItemCurrencyGold.Clear();
    shopItemCurrencyTicket.Clear();
    newItems.reset();
    open = false;
}

void ShopInfo::BuildCurrencyInfo() {
    shopCashCurrencyCash.Clear();
    shopItemCurrencyGold.Clear();
    shopItemCurrencyTicket.Clear();
    const int64_t cashBase = CashBase(Versions::Channel());
    for (int index = 0; index < CashCount; ++index) shopCashCurrencyCash.Add(ShopCash::GetData(cashBase + index));
    // A null answer is added too, which keeps index and code in step: place 2 of the gold list is
    // code 200002.
    for (int index = 0; index < GoldCount; ++index) shopItemCurrencyGold.Add(ShopItem::GetData(GoldBase + index));
    for (int index = 0; index < TicketCount; ++index) shopItemCurrencyTicket.Add(ShopItem::GetData(TicketBase + index));
}

void ShopInfo::CollectInfos(Delegate<void()> onComplete) {
    // Handles that test false are dropped so the list does not grow with each call. The others
    // stay for Close to stop; several collections can be waiting at once, as a new call does not
    // join an earlier one.
    collectTasks.RemoveAll([](const TaskHandle& task) { return !task; });
    if (TaskHandle task = CoroutineTaskManager::AddTask(CollectTask(std::move(onComplete)))) collectTasks.Add(task);
}

// The waits come first because the filters read purchase counts from the store cache and compare
// with the chapter. After the last wait nothing suspends until `onComplete`, so the lists are not
// seen half filled.
Task ShopInfo::CollectTask(Delegate<void()> onComplete) {
    Pending<Store::HttpResult> refreshed;
    Store::HttpRefreshInfos(true, refreshed.Callback());
    // The result is not examined: after a failed refresh the lists are built from what the cache
    // holds.
    co_await refreshed;

    Pending<int32_t> reached;
    GetMyLastChapterIndex([done = reached.Callback()](bool, int32_t number) { done(number); });
    // An unknown chapter, -1, becomes 1, and 25 reached with 20 chapters in the table becomes 20.
    // The inner max keeps the upper bound from falling below 1, which std::clamp does not allow.
    const int32_t chapter = std::clamp(co_await reached, 1, std::max(1, Model::Service::Content::Chapter::IsOpened() ? Model::Service::Content::Chapter::DataCount() : 1));

    // Taken after both waits, so a slow answer does not leave the sale checks with an old time.
    // The three collections share it and so agree on the moment.
    const DateTime now = Core::NetTime::Time();
    CollectShopCashInfo(now, chapter);
    CollectShopItemInfo(now, chapter);
    CollectShopClothesInfo(now);
    onComplete.CallIfSet();
}

void ShopInfo::GetMyLastChapterIndex(Delegate<void(bool, int32_t)> callback) {
    // Without the player's progress the shop offers the first chapter's goods.
    if (!ChapterItem::IsOpened()) return callback(false, -1);
    if (const int32_t known = ChapterItem::AccessibleLastChapterNumber(); known >= 0) return callback(true, known);
    ChapterItem::HttpGetMyChapterData([callback](ChapterItem::HttpResult result) {
        if (result != ChapterItem::HttpResult::OK) return callback(false, -1);
        // The number is read again from ChapterItem after the request. One still negative after an
        // OK answer is logged and reported as unknown.
        const int32_t number = ChapterItem::AccessibleLastChapterNumber();
        if (number >= 0) return callback(true, number);
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopInfo_GetMyLastChapterIndex_Index);
        callback(false, -1);
    });
}

// None and an empty set mean different things to the callers. None says the item is not a package,
// and CollectShopItemInfo then tries the row as a sticker pack; an empty set is a package whose
// contents were not found, and it is classed as an event package.
std::optional<OrderedSet<ShopInfo::ItemType>> ShopInfo::CollectSubItemTypes(int64_t shopCode, const Ref<Item>& item) {
    if (!item || item->Type() != ItemType::Package) return std::nullopt;
    OrderedSet<ItemType> types;
    const List<int64_t>& option = item->Option();
    // The option holds pairs of item code and quantity, so a step of two reads the codes: {101, 1,
    // 205, 3} looks up 101 and 205.
    for (int index = 0; index < option.Count(); index += 2) {
        if (const Ref<Item> content = Item::GetData(option[index])) {
            types.Add(content->Type());
        } else {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopInfo_CollectSubItemTypes_item, shopCode,
                                              option[index]);
        }
    }
    return types;
}

ShopInfo::ItemType ShopInfo::PackageClass(const OrderedSet<ItemType>& contents) {
    // The order here is the precedence: a package holding both clothes and an instalment is
    // classed as DailyInstallments, the first match.
    for (ItemType kind : {ItemType::DailyInstallments, ItemType::EventBox, ItemType::Clothes}) {
        if (contents.Contains(kind)) return kind;
    }
    return ItemType::Package;
}

int32_t ShopInfo::GetDailyInstallmentsPeriod(const Ref<Item>& installment) {
    if (!installment || installment->Option().Count() < 3) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ShopInfo_GetDailyInstallmentsPeriod_item,
                                          installment ? installment->Code() : -1);
        return 0;
    }
    // An instalment's option reads item code, quantity, days: {301, 2, 30} gives 30.
    return static_cast<int32_t>(installment->Option()[2]);
}

DateTime ShopInfo::ExposeEndAt(ShopType shopType, int64_t shopCode, const Ref<Item>& item, DateTime endAt,
                               const OrderedSet<ItemType>& contents) const {
    // Other packages end with their sale, and MaxValue has nothing later to move to.
    if (!contents.Contains(ItemType::DailyInstallments) || endAt == DateTime::MaxValue) return endAt;
    // The tables number their goods apart, so a purchase is one of this table's good.
    if (Store::Cache().GetPurchaseCount(shopType, shopCode) <= 0) return endAt;
    // The loop returns on the first instalment found. A sale ending on day 10 with a period of 30
    // gives day 40. `item` is not null here, as `contents` was read from it.
    for (const Ref<Item>& content : item->GetSubItem(ItemType::DailyInstallments, 2)) {
        return endAt.AddDays(GetDailyInstallmentsPeriod(content));
    }
    return endAt;
}

void ShopInfo::CollectShopCashInfo(DateTime now, int32_t chapter) {
    for (auto& list : cashPackages) list.Clear();
    List<Ref<ShopCash>> candidates;
    for (const Ref<ShopCash>& row : ShopCash::Datas()) {
        if (!row || row->Channel() != Versions::Channel() || !row->Expose() || row->IsSubscription()) continue;
        const auto contents = CollectSubItemTypes(row->Code(), row->Item());
        if (!contents) continue;
        if (!OnSale(now, row->StartAt(), ExposeEndAt(ShopType::Cash, row->Code(), row->Item(), row->EndAt(), *contents))) {
            continue;
        }
        AddNewItems(row->Code(), ShopType::Cash, row->ShopTabType(), PartsType::None);
        // A good with an unlock chapter competes for the single chapter offer and stays out of the
        // class lists even when it does not qualify. With the player at chapter 6 and purchases
        // left on each good, those of chapters 3 and 5 are candidates, that of 8 is not, and 5
        // becomes the offer.
        if (row->UnlockChapter() >= 1) {
            if (row->UnlockChapter() <= chapter &&
                Store::Cache().GetPurchaseCount(ShopType::Cash, row->Code()) < row->BuyLimit()) {
                candidates.Add(row);
            }
            continue;
        }
        cashPackages[PackageSlot(PackageClass(*contents))].Add(row);
    }
    shopCashPackageChapter = GetLastPackageChapter(candidates);
}

void ShopInfo::CollectShopItemInfo(DateTime now, int32_t chapter) {
    for (auto& list : itemPackages) list.Clear();
    shopItemCellStickerPack.Clear();
    List<Ref<ShopItem>> candidates, stickers;
    for (const Ref<ShopItem>& row : ShopItem::Datas()) {
        if (!row || !row->Expose()) continue;
        const Ref<Item> item = row->Item();
        const auto contents = CollectSubItemTypes(row->Code(), item);
        if (!contents) {
            // A good that is not a package counts as a sticker pack when its unlock chapter equals
            // the player's. This branch leaves before the sale check and AddNewItems, so sticker
            // packs are not bound to sale dates and get no new mark.
            if (row->UnlockChapter() == chapter) stickers.Add(row);
            continue;
        }
        if (!OnSale(now, row->StartAt(), ExposeEndAt(ShopType::Item, row->Code(), item, row->EndAt(), *contents))) {
            continue;
        }
        AddNewItems(row->Code(), ShopType::Item, row->ShopTabType(), PartsType::None);
        if (row->UnlockChapter() >= 1) {
            if (row->UnlockChapter() <= chapter &&
                Store::Cache().GetPurchaseCount(ShopType::Item, row->Code()) < row->BuyLimit()) {
                candidates.Add(row);
            }
            continue;
        }
        // The slots are those of the cash lists, so PackageAt can use one slot number for either
        // table.
        itemPackages[PackageSlot(PackageClass(*contents))].Add(row);
    }
    shopItemPackageChapter = GetLastPackageChapter(candidates);
    AddCellStickerPack(std::move(stickers));
}

void ShopInfo::AddCellStickerPack(List<Ref<ShopItem>> shopItemChapters) {
    // Lower grades first; a row without a box goes last, the order among equals kept.
    const auto grade = [](const Ref<ShopItem>& row) {
        const Ref<Item> item = row->Item();
        const auto box = item ? item->GetParcelBox() : nullptr;
        return box ? static_cast<int>(box->grade) : std::numeric_limits<int>::max();
    };
    // Sorting comes before the cut to StickerPackCount; otherwise a low grade far down the table
    // could be lost. Grades 3, 1, none and 2 leave 1, 2, 3.
    shopItemChapters.Sort([&](const Ref<ShopItem>& a, const Ref<ShopItem>& b) { return grade(a) < grade(b); });
    for (int index = 0; index < shopItemChapters.Count() && index < StickerPackCount; ++index) {
        shopItemCellStickerPack.Add(shopItemChapters[index]);
    }
}

void ShopInfo::CollectShopClothesInfo(DateTime now) {
    List<Ref<ShopClothes>> kept;
    for (const Ref<ShopClothes>& row : ShopClothes::Datas()) {
        if (!row || !row->Expose() || now < row->StartAt() || row->EndAt() < now) continue;
        if (Store::Cache().GetPurchaseCount(ShopType::Clothes, row->Code()) > 0) continue;
        // Clothes the player already has are left out too, even when this shop row was not what
        // brought them.
        if (row->Clothes() && Model::Service::Content::ClothesItem::HasData(row->Clothes()->Code())) continue;
        AddNewItems(row->Code(), ShopType::Clothes, ShopTabType::FashionMall, row->PartsType());
        kept.Add(row);
    }
    // Sorted before being dealt out, so the page lists need no sort of their own. Negating the
    // price type puts its higher values first, and the code settles the remaining ties.
    kept.Sort([](const Ref<ShopClothes>& a, const Ref<ShopClothes>& b) {
        return std::tuple(static_cast<int>(a->BannerShapeType()), a->Display(), -static_cast<int>(a->PriceType()), a->Code()) <
               std::tuple(static_cast<int>(b->BannerShapeType()), b->Display(), -static_cast<int>(b->PriceType()), b->Code());
    });
    for (auto& list : clothes) list.Clear();
    for (const Ref<ShopClothes>& row : kept) {
        const FashionMallTabType tab = PartsTypeToTabIndex(row->PartsType());
        // A parts type without a page gives None, which has no list in `clothes` and must not be
        // used as an index.
        if (tab != FashionMallTabType::None) clothes[static_cast<int>(tab)].Add(row);
    }
}

void ShopInfo::RefreshDailyItem(bool force, Delegate<void()> onComplete) {
    // Queued before the check, which is what lets a call join a running refresh. The `force` of a
    // joining call has no effect.
    dailyCallbacks.Add(std::move(onComplete));
    if (dailyTask) return;
    dailyTask = CoroutineTaskManager::AddTask(DailyItemTask(force));
}

Task ShopInfo::DailyItemTask(bool force) {
    Pending<Store::HttpResult> refreshed;
    Store::HttpRefreshInfos(force, refreshed.Callback());
    const Store::HttpResult result = co_await refreshed;
    // Cleared before the callbacks run, so one of them can start a new refresh instead of joining
    // this finished one.
    dailyTask = nullptr;
    // Whoever asked while this one ran hears this answer.
    const List<Delegate<void()>> callbacks = dailyCallbacks;
    // Emptied before the copy is run: an entry added by a callback belongs to the next answer.
    dailyCallbacks.Clear();
    for (const Delegate<void()>& callback : callbacks) callback.CallIfSet();
    // Raised last, so that those waiting are called back after a failure too.
    if (result != Store::HttpResult::OK) Core::ExceptHandler::SystemExcept(AnalystClientErrorCode::ShopInfo_RefreshDailyCell_Except);
}

void ShopInfo::AddNewItems(int64_t code, ShopType shopType, ShopTabType tabType, PartsType partsType) {
    if (!newItems || Store::Cache().ContainsItem(shopType, code)) return;
    List<int64_t>& codes = newItems->GetOrAdd(shopType).GetOrAdd(CalculateTabIndex(tabType, partsType));
    // A later collection walks the same rows again, so a code may already be listed.
    if (!codes.Contains(code)) codes.Add(code);
}

// Gives the inner key of `newItems`. Mall pages and shop tabs are numbered apart and may share a
// number; the collected clothes stay separate because they are filed under ShopType::Clothes.
int32_t ShopInfo::CalculateTabIndex(ShopTabType tabType, PartsType partsType) {
    if (tabType == ShopTabType::FashionMall) return static_cast<int32_t>(PartsTypeToTabIndex(partsType));
    return static_cast<int32_t>(tabType);
}

FashionMallTabType ShopInfo::PartsTypeToTabIndex(PartsType partsType) {
    switch (partsType) {
        case PartsType::Hair: return FashionMallTabType::Hair;
        case PartsType::Onepiece:
        case PartsType::Top: return FashionMallTabType::Top;
        case PartsType::Bottoms: return FashionMallTabType::Bottom;
        case PartsType::Accessory_Body:
        case PartsType::Accessory_Hand:
        case PartsType::Accessory_Face: return FashionMallTabType::Accessory;
        case PartsType::Fullset: return FashionMallTabType::FullSet;
        default: return FashionMallTabType::None;
    }
}

bool ShopInfo::HasNew(FashionMallTabType tab) const {
    if (!newItems) return false;
    const auto* keys = newItems->Find(ShopType::Clothes);
    const List<int64_t>* codes = keys ? keys->Find(static_cast<int32_t>(tab)) : nullptr;
    return codes && !codes->IsEmpty();
}

bool ShopInfo::HasNew(ShopTabType tab) const {
    // The daily mark lives in the store cache, so it counts even when `newItems` holds nothing.
    if (tab == ShopTabType::Cell && Store::Cache().dailyNew) return true;
    if (!newItems) return false;
    if (tab == ShopTabType::FashionMall) {
        // Starts at -1 so that marks filed under that key count as well.
        for (int sub = -1; sub <= static_cast<int>(FashionMallTabType::FullSet); ++sub) {
            if (HasNew(static_cast<FashionMallTabType>(sub))) return true;
        }
        return false;
    }
    for (ShopType type : {ShopType::Item, ShopType::Cash}) {
        const auto* keys = newItems->Find(type);
        const List<int64_t>* codes = keys ? keys->Find(static_cast<int32_t>(tab)) : nullptr;
        if (codes && !codes->IsEmpty()) return true;
    }
    return false;
}

bool ShopInfo::HasNew() const {
    for (int tab = -1; tab <= static_cast<int>(ShopTabType::FashionMall); ++tab) {
        if (HasNew(static_cast<ShopTabType>(tab))) return true;
    }
    return false;
}

void ShopInfo::RefreshAlarmByFocus(ShopTabType tab, FashionMallTabType fashionMallTab) {
    // The marks of the tab are all set first, then the cache is written once.
    bool changed = false;
    if (tab == ShopTabType::Cell && Store::Cache().dailyNew) {
        Store::Cache().dailyNew = false;
        changed = true;
    }
    if (tab == ShopTabType::FashionMall) {
        changed |= ClearAlarm(ShopType::Clothes, static_cast<int32_t>(fashionMallTab));
    } else {
        // `|=` runs both calls; a short-circuiting `||` would leave the cash marks in place once
        // an item mark had been found.
        changed |= ClearAlarm(ShopType::Item, static_cast<int32_t>(tab));
        changed |= ClearAlarm(ShopType::Cash, static_cast<int32_t>(tab));
    }
    if (changed) Store::Cache().Save();
}

bool ShopInfo::ClearAlarm(ShopType shopType, int32_t key) {
    // Clearing the item marks can empty the whole store, so the call for cash marks right after it
    // may find no value here.
    if (!newItems) return false;
    bool marked = false;
    if (auto* keys = newItems->Find(shopType)) {
        if (const List<int64_t>* codes = keys->Find(key)) {
            for (int64_t code : *codes) Store::Cache().AddCheckItem(shopType, code);
            // Read before Remove, which takes away the list `codes` points to.
            marked = !codes->IsEmpty();
            keys->Remove(key);
        }
        // Empty levels are pruned from the inside out; `keys` must not be used after this line.
        if (keys->IsEmpty()) newItems->Remove(shopType);
    }
    if (newItems->IsEmpty()) newItems.reset();
    return marked;
}

const List<Ref<ShopClothes>>* ShopInfo::GetClothesList(FashionMallTabType tab) const {
    const int index = static_cast<int>(tab);
    // The bounds are those of `clothes`, so the cast is checked before it serves as an index.
    return index >= 0 && index < 5 ? &clothes[index] : nullptr;
}

Ref<ShopClothes> ShopInfo::GetShopClothes(FashionMallTabType tab, int index) const {
    const List<Ref<ShopClothes>>* list = GetClothesList(tab);
    return list ? list->GetOrDefault(index) : nullptr;
}

template <class Good>
ShopInfo::PackageRow ShopInfo::Row(const List<Ref<Good>>& goods, int index) {
    const Ref<Good> good = goods.GetOrDefault(index);
    if (!good) return {};
    return {good->Code(), good->Name(), static_cast<double>(good->Price()), good->Item()};
}

// A kind with no slot of its own returns the event packages, not an empty list.
const List<Ref<ShopCash>>& ShopInfo::ShopCashPackages(ItemType kind) const { return cashPackages[PackageSlot(kind)]; }
const List<Ref<ShopItem>>& ShopInfo::ShopItemPackages(ItemType kind) const { return itemPackages[PackageSlot(kind)]; }

namespace {

bool GameGood(Model::Service::Content::PriceType priceType) {
    using Model::Service::Content::PriceType;
    return priceType == PriceType::Gold || priceType == PriceType::Diamond;
}

}

ShopInfo::PackageRow ShopInfo::PackageAt(ItemType kind, PriceType priceType, int index) const {
    const int slot = PackageSlot(kind);
    // The price type picks the table, and `index` is a place in that table's list, the same number
    // PackageOf is given as shopDataIndex.
    return GameGood(priceType) ? Row(itemPackages[slot], index) : Row(cashPackages[slot], index);
}

ShopInfo::PackageRow ShopInfo::GetPackageClothesItem(PriceType priceType, int index) const {
    return PackageAt(ItemType::Clothes, priceType, index);
}

ShopInfo::PackageRow ShopInfo::GetPackageEventItem(PriceType priceType, int index) const {
    return PackageAt(ItemType::Package, priceType, index);
}

ShopInfo::PackageRow ShopInfo::GetPackageDailyInstallmentsItem(PriceType priceType, int index) const {
    return PackageAt(ItemType::DailyInstallments, priceType, index);
}

ShopInfo::PackageRow ShopInfo::GetPackageEventCellGachaItem(PriceType priceType, int index) const {
    const bool game = GameGood(priceType);
    // 3 is the EventBox slot of PackageSlot and must change with it. Unlike the three getters
    // above, this one logs a bad index, with a separate code for each table.
    const int count = game ? itemPackages[3].Count() : cashPackages[3].Count();
    if (index < 0 || index >= count) {
        ClientErrorLogHandler::OnErrorLog(game ? AnalystClientErrorCode::ShopInfo_GetPackageEventCellGachaItem_Index
                                               : AnalystClientErrorCode::ShopInfo_GetPackageEventCellGachaItem_Index2,
                                          index);
        return {};
    }
    return PackageAt(ItemType::EventBox, priceType, index);
}

ShopInfo::PackageRow ShopInfo::GetPackageChapterItem(PriceType priceType) const {
    const bool game = GameGood(priceType);
    if (game ? !shopItemPackageChapter : !shopCashPackageChapter) {
        ClientErrorLogHandler::OnErrorLog(game ? AnalystClientErrorCode::ShopInfo_GetPackageChapterItem_Info
                                               : AnalystClientErrorCode::ShopInfo_GetPackageChapterItem_Info2);
        return {};
    }
    // The single offer is wrapped in a list of one so that Row can build it like the others.
    return game ? Row(List<Ref<ShopItem>>{shopItemPackageChapter}, 0) : Row(List<Ref<ShopCash>>{shopCashPackageChapter}, 0);
}

}
