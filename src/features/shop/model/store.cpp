/*
 * Carries out the shop's requests to the server and keeps the player's store cache in memory and
 * on disk. A request first registers the reply codes that the shop handles itself, then turns the
 * status into an HttpResult, applies the reply if it is OK, and calls back last. Purchase records
 * pass through MergeStatuses into the cache, which is saved at once. The cache, the trace and the
 * banner sprites live in the Service, so they need an open store, and LoadLocalCache should run
 * after the shop tables are open, since a closed table yields no goods to mark as seen.
 */
#include "features/shop/model/store.h"

#include "content/domain/asset/shop_data.h"
#include "content/domain/code/config_code.h"
#include "content/params/cdn_download_file_helper.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "core/files/app_storage.h"
#include "core/files/json_helper.h"
#include "foundation/time/time_extension.h"
#include "features/player/model/daily/daily_slot.h"
#include "features/player/model/obtaining_item.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/player/model/user_item.h"
#include "net/api/store_api.h"
#include "net/except_handler.h"
#include "net/net_time.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace Program::Model::Service::Content {

namespace StoreApi = Api::Http::Store;
namespace TimeExtension = Extension::TimeExtension;
namespace JsonHelper = Core::JsonHelper;
using Domain::Entity::PurchaseStatusEntity;

namespace {

// Without server time this is the earliest possible time, at which OnSale finds only goods with no
// later start, in practice the undated ones.
DateTime Now() { return Core::NetTime::IsOpened() ? Core::NetTime::Time() : DateTime::MinValue; }

// Load and Save both take the path from here, so they cannot drift apart.
std::string CachePath() { return Core::AppStorage::FolderDocument().GetFilename(Store::CacheFile); }

// Times come from the server and from a file, so they are clamped first: a number above MaxMs
// becomes MaxMs instead of reaching the conversion out of range.
DateTime FromMs(int64_t ms) { return TimeExtension::MsToDateTime(std::clamp(ms, TimeExtension::MinMs, TimeExtension::MaxMs)); }

/// The codes of one table's goods that are offered and on sale at `now`, both ends included. The cash table holds
/// only this sales channel's goods.
template <class Table>
List<int64_t> OnSale(DateTime now) {
    List<int64_t> codes;
    // An empty answer leaves the seen set empty, and LoadLocalCache fills an empty set on its next
    // run, so a table that is closed now is picked up later.
    if (!Table::IsOpened()) return codes;
    for (const auto& good : Table::Datas()) {
        if (!good->Expose() || now < good->StartAt() || good->EndAt() < now) continue;
        codes.Add(good->Code());
    }
    return codes;
}

}

// The three refusals named here are the ones that PrepareHttpException registers; a new one has to
// be added in both places and to HttpResult. Any other status becomes EXCEPT.
Store::HttpResult Store::GetHttpResult(int32_t status) {
    switch (status) {
    case ApiCode::SUCCESS: return HttpResult::OK;
    case ApiCode::NO_AVAILABLE_SHOP_ITEM: return HttpResult::NO_AVAILABLE_SHOP_ITEM;
    case ApiCode::PURCHASE_COUNT_LIMIT_REACHED: return HttpResult::PURCHASE_COUNT_LIMIT_REACHED;
    case ApiCode::ALREADY_EXISTS_SAME_DAILY_INSTALLMENTS: return HttpResult::ALREADY_EXISTS_SAME_DAILY_INSTALLMENTS;
    default: return HttpResult::EXCEPT;
    }
}

void Store::PrepareHttpException() {
    // The handled codes are shared state in ExceptHandler, so they are cleared and set again right
    // before each of the store's own requests; codes left over from another request would
    // otherwise still count.
    Core::ExceptHandler::ClearHandledApiCodes();
    Core::ExceptHandler::SetHandledApiCode(ApiCode::NO_AVAILABLE_SHOP_ITEM);
    Core::ExceptHandler::SetHandledApiCode(ApiCode::PURCHASE_COUNT_LIMIT_REACHED);
    Core::ExceptHandler::SetHandledApiCode(ApiCode::ALREADY_EXISTS_SAME_DAILY_INSTALLMENTS);
}

void Store::HttpPurchase(int64_t shopId, ShopType shopType, HttpCallback callback) {
    PrepareHttpException();
    StoreApi::Purchase(shopId, shopType, [callback](Ref<HttpClient::Handler> handle) {
        const HttpResult result = GetHttpResult(handle->Status());
        // Items are applied only on OK. A refusal goes straight to the callback and leaves the
        // player's items alone.
        if (result == HttpResult::OK && ObtainingItem::IsOpened()) {
            static const List<Core::Web::HttpSpm> none;
            const Ref<Core::Web::HttpResponse> reply = handle->Response();
            // A reply without a response is parsed as an empty list, so the steps below need no
            // null case.
            const Ref<ObtainingItem::ObtainTransaction> transaction = ObtainingItem::Parse(reply ? reply->Spms() : none);
            // The order matters: the client is updated from the full transaction, negative
            // quantities included, and only then are those taken out, so that Push gets the gains
            // alone.
            ObtainingItem::AddToClient(transaction);
            ObtainingItem::RemoveMinusQuantity(transaction);
            ObtainingItem::Push(transaction);
        }
        // Called last, so the callback already sees the updated items.
        if (callback) callback(result);
    });
}

// Builds the list from scratch, one entry for each pair of type and id. With goods 101 and 201 in
// one group and 101 in this channel, cash records of 101 with count 1 and 201 with count 2 end as
// a single entry for 101 with count 3.
List<Store::LocalCache::PurchaseStatus> Store::MergeStatuses(const List<Ref<PurchaseStatusEntity>>& records) {
    List<LocalCache::PurchaseStatus> statuses;
    for (const Ref<PurchaseStatusEntity>& record : records) {
        if (!record) continue;
        // A good bought in another sales channel counts for this channel's good of its group.
        const int64_t shopId = record->shopType == ShopType::Cash && ShopCash::IsOpened()
                                   ? ShopCash::ConvertChannel(record->shopId)
                                   : record->shopId;
        // Holds the converted id, since the search below has to match records from different
        // channels.
        LocalCache::PurchaseStatus status{record->shopType, shopId, record->count, FromMs(record->updatedAt)};
        // Goods of different tables may share an id, so the type is part of what names one.
        bool merged = false;
        for (LocalCache::PurchaseStatus& entry : statuses) {
            if (entry.shopType != status.shopType || entry.shopId != status.shopId) continue;
            int32_t total = entry.count + status.count;
            // Capped at the good's limit; a good without one is not capped, so its count never turns negative.
            if (status.shopType == ShopType::Cash && ShopCash::IsOpened()) {
                // An id that this channel's table does not know gives null and is left uncapped.
                // With a limit of 4, counts of 2 and 3 become 4.
                if (const Ref<ShopCash> good = ShopCash::GetData(status.shopId); good && good->BuyLimit() >= 0) {
                    total = std::min(total, good->BuyLimit());
                }
            }
            entry.count = total;
            merged = true;
            break;
        }
        if (!merged) statuses.Add(status);
        Log::Info(Format("[Shop] PurchaseStatus - id({0}) count({1})", status.shopId, status.count));
    }
    return statuses;
}

Store::TraceData& Store::Trace() { return Singleton().traceData; }

// Null until OpenSingleton has run and again after CloseSingleton.
Ref<CdnHelper::CdnSprite> Store::CdnSprite_Character() { return Singleton().cdnSpriteCharacter; }

Ref<CdnHelper::CdnSprite> Store::CdnSprite_FashionCharacter() { return Singleton().cdnSpriteFashionCharacter; }

void Store::HttpRefreshInfos(bool force, HttpCallback callback) {
    // Today's daily slots are read again once they have ended; the counts follow them.
    const bool ended = DailySlotItem::IsOpened() && DailySlotItem::EndAt() < Core::NetTime::Time();
    // With nothing to reload, the callback runs before this method returns, so callers must not
    // count on it arriving later.
    if (!force && !ended) {
        if (callback) callback(HttpResult::OK);
        return;
    }
    // The two requests run one after the other. If the slots fail, the counts are not asked for
    // and the callback gets that failure; otherwise HttpGetPurchaseStatus takes over the callback,
    // so it is called once on either path.
    DailySlotItem::HttpGetDailyItemSlots([callback](HttpResult result) {
        if (result != HttpResult::OK) {
            if (callback) callback(result);
            return;
        }
        HttpGetPurchaseStatus(callback);
    });
}

void Store::HttpGetDailyItemSlots(HttpCallback callback) { DailySlotItem::HttpGetDailyItemSlots(std::move(callback)); }

void Store::HttpPurchaseDailyItem(int32_t slotIndex,
                                  Delegate<void(HttpResult, Ref<ObtainingItem::ObtainTransaction>)> callback) {
    DailySlotItem::HttpPurchaseDailyItem(slotIndex, std::move(callback));
}

void Store::Service::OpenSingleton() {
    using CdnHelper::CdnDownloadFileHelper;
    using CdnHelper::CdnDownloadFileType;
    cdnContents = MakeRef<CdnHelper::CdnDownloadContent>();
    cdnContents->Init();
    cdnSpriteCharacter = MakeRef<CdnHelper::CdnSprite>(
        CdnDownloadFileHelper::CreateParam(CdnDownloadFileType::SpriteStoreCharacter, CdnHelper::StoreItem{}));
    cdnSpriteFashionCharacter = MakeRef<CdnHelper::CdnSprite>(
        CdnDownloadFileHelper::CreateParam(CdnDownloadFileType::SpriteStoreFashionCharacter, CdnHelper::StoreItem{}));
    cdnContents->Add(cdnSpriteCharacter);
    cdnContents->Add(cdnSpriteFashionCharacter);
    downloadContents->Init(Config::GetDouble(Domain::Code::ConfigCode::CDN_CHECK_STORAGE_SHOPTITLE, 23, true),
                           CdnHelper::CdnDownloadContentsBundle<int64_t, Service>::MapSource(
                               [self = ::Handle<Service>(this)] {
                                   // The bundle expects a map of goods, but the store is a single
                                   // owner of pictures, so it offers itself as the one entry,
                                   // under key 0. The service owns the bundle, and a Ref captured
                                   // here could make the two keep each other alive; the handle is
                                   // tested instead, and the list stays empty when the service is
                                   // gone.
                                   List<std::pair<int64_t, Ref<Service>>> pairs;
                                   if (self) pairs.Add({0, Ref<Service>(self.Get())});
                                   return pairs;
                               }));
}

void Store::Service::CloseSingleton() {
    // Checked because it is made in OpenSingleton, unlike downloadContents, which exists as long
    // as the service does.
    if (cdnContents) cdnContents->Release();
    downloadContents->Release();
    // Goes over pointers to the members, so that setting null clears the fields themselves and not
    // copies.
    for (Ref<CdnHelper::CdnSprite>* sprite : {&cdnSpriteCharacter, &cdnSpriteFashionCharacter}) {
        if (*sprite) (*sprite)->Unload();
        *sprite = nullptr;
    }
}

void Store::HttpGetPurchaseStatus(HttpCallback callback) {
    PrepareHttpException();
    StoreApi::GetPurchaseStatus(
        [callback](Ref<HttpClient::Handler> handle, Ref<List<Ref<PurchaseStatusEntity>>> records) {
            const HttpResult result = GetHttpResult(handle->Status());
            // The store may have been closed while the request was under way, and the cache lives
            // in its service.
            if (result == HttpResult::OK && IsOpened()) {
                LocalCache& cache = Singleton().cache;
                // Replaces the old counts instead of adding to them, so a good missing from the
                // reply counts as not bought, and a reply without records empties the list.
                cache.purchaseStatuses = MergeStatuses(records ? *records : List<Ref<PurchaseStatusEntity>>());
                cache.Save();
            }
            if (callback) callback(result);
        });
}

void Store::LoadLocalCache() {
    LocalCache& cache = Singleton().cache;
    // The file is read before the sets are filled, since Load replaces the sets it finds and would
    // undo the filling.
    cache.Load();
    const DateTime now = Now();
    bool changed = false;
    const std::pair<ShopType, List<int64_t> (*)(DateTime)> tables[] = {
        {ShopType::Item, &OnSale<ShopItem>},
        {ShopType::Cash, &OnSale<ShopCash>},
        {ShopType::Clothes, &OnSale<ShopClothes>},
    };
    for (const auto& [type, onSale] : tables) {
        // Creates the set if it is missing. AddCheckItem refuses a type that has no set, so this
        // step is what makes later marking possible.
        OrderedSet<int64_t>& seen = cache.checkSet.GetOrAdd(type);
        // A set with entries is left alone, so goods that came on sale since then are still
        // missing from it and can be told apart as new.
        if (seen.Count() > 0) continue;
        changed = true;
        for (const int64_t code : onSale(now)) seen.Add(code);
    }
    // The same day of the month in another month is another day.
    if (IsNewDay(cache.lastAccessTime, now)) {
        cache.lastAccessTime = now;
        cache.dailyNew = true;
        cache.Save();
    } else if (changed) {
        cache.Save();
    }
}

Store::LocalCache& Store::Cache() { return Singleton().cache; }

// 0 also stands for a good with no record. The first match is enough, as MergeStatuses leaves one
// entry for each type and id.
int32_t Store::LocalCache::GetPurchaseCount(ShopType shopType, int64_t shopId) const {
    for (const PurchaseStatus& status : purchaseStatuses) {
        if (status.shopType == shopType && status.shopId == shopId) return status.count;
    }
    return 0;
}

DateTime Store::LocalCache::GetPurchaseUpdateAt(ShopType shopType, int64_t shopId) const {
    for (const PurchaseStatus& status : purchaseStatuses) {
        if (status.shopType == shopType && status.shopId == shopId) return status.updatedAt;
    }
    return DateTime::MinValue;
}

bool Store::LocalCache::ContainsItem(ShopType shopType, int64_t code) const {
    return checkSet.ContainsKey(shopType) && checkSet.GetOrDefault(shopType).Contains(code);
}

// Returns true for a code that was already in the set too. It changes memory only, so call Save to
// keep the mark.
bool Store::LocalCache::AddCheckItem(ShopType shopType, int64_t code) {
    if (!checkSet.ContainsKey(shopType)) return false;
    checkSet.GetOrAdd(shopType).Add(code);
    return true;
}

void Store::LocalCache::Load() {
    const Json json = JsonHelper::LoadFromFile(CachePath());
    // All the checks come before the first assignment, so a rejected file changes nothing.
    if (json.IsNull() || JsonHelper::GetPropertyValue<std::string>(json, "name", "") != "StoreCache") return;
    if (JsonHelper::GetPropertyValue<int64_t>(json, "myUserId", -1) != UserItem::MyUserIdIfOpen()) return;
    lastAccessTime = FromMs(JsonHelper::GetPropertyValue<int64_t>(json, "lastAccessTime", 0));
    dailyNew = JsonHelper::GetPropertyValue<bool>(json, "dailyNew", false);
    purchaseStatuses.Clear();
    for (const Json& element : JsonHelper::GetArray(json, "purchaseStatuses").Items()) {
        if (!element.IsObject()) continue;
        purchaseStatuses.Add({JsonHelper::GetEnum(element, "shopType", ShopType::Cash),
                              JsonHelper::GetPropertyValue<int64_t>(element, "shopId", -1),
                              JsonHelper::GetPropertyValue<int32_t>(element, "count", 0),
                              FromMs(JsonHelper::GetPropertyValue<int64_t>(element, "updatedAt", 0))});
    }
    // The types are numbered 0 to 2 in the file's keys. Save writes whatever types checkSet holds,
    // so a further type needs a higher bound here to be read back.
    for (int type = 0; type <= 2; ++type) {
        const Json& set = JsonHelper::GetObject(json, "checkSet_" + std::to_string(type));
        if (!set.IsObject()) continue;
        OrderedSet<int64_t> ids;
        const auto count = JsonHelper::GetPropertyValue<int32_t>(set, "count", 0);
        for (int32_t i = 0; i < count; ++i) ids.Add(JsonHelper::GetPropertyValue<int64_t>(set, std::to_string(i), 0));
        // Replaces the whole set. A type with no object in the file keeps the set it has in
        // memory.
        checkSet.Set(static_cast<ShopType>(type), std::move(ids));
    }
}

void Store::LocalCache::Save() const {
    Json json = Json::Object();
    JsonHelper::AddProperty(json, "name", "StoreCache");
    // Load compares this with the signed-in player and ignores the file if they differ.
    JsonHelper::AddProperty(json, "myUserId", UserItem::MyUserIdIfOpen());
    JsonHelper::AddProperty(json, "lastAccessTime", TimeExtension::DateTimeToUnixTimeMs(lastAccessTime));
    JsonHelper::AddProperty(json, "dailyNew", dailyNew);
    Json statuses = Json::Array();
    for (const PurchaseStatus& status : purchaseStatuses) {
        Json entry = Json::Object();
        JsonHelper::AddEnum(entry, "shopType", status.shopType);
        JsonHelper::AddProperty(entry, "shopId", status.shopId);
        JsonHelper::AddProperty(entry, "count", status.count);
        JsonHelper::AddProperty(entry, "updatedAt", TimeExtension::DateTimeToUnixTimeMs(status.updatedAt));
        statuses.Add(std::move(entry));
    }
    JsonHelper::AddProperty(json, "purchaseStatuses", std::move(statuses));
    // Each set is an object with its size and its ids under their positions: 101 and 205 of type 1
    // become checkSet_1 with count 2, "0" as 101 and "1" as 205. Load reads positions up to the
    // count.
    for (const auto& [type, ids] : checkSet) {
        Json set = Json::Object();
        JsonHelper::AddProperty(set, "count", ids.Count());
        int i = 0;
        for (const int64_t id : ids) JsonHelper::AddProperty(set, std::to_string(i++), id);
        JsonHelper::AddProperty(json, "checkSet_" + std::to_string(static_cast<int>(type)), std::move(set));
    }
    JsonHelper::SaveToFile(json, CachePath());
}

}
