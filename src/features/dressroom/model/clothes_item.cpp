/*
 * Keeps the player's owned clothes in a map by code, and beside it a local cache of "new" and
 * favourite marks that is saved to a file for the current user. The server's list rebuilds the map
 * after the cache is loaded, and the pieces of the player's own club are then added on the device.
 * Club events reach the service through two handlers registered while it is open: joining adds
 * pieces, leaving or being banned clears "new" marks. Changes to marks go straight to the file
 * unless a Batch is open, which gathers them into one save.
 */
#include "features/dressroom/model/clothes_item.h"

#include "core/analytics/client_error_log_handler.h"
#include "core/events/global_event_manager.h"
#include "core/files/app_storage.h"
#include "core/files/json_helper.h"
#include "features/dressroom/model/club_membership.h"
#include "features/player/model/buffs/buff_item.h"
#include "features/player/model/user_item.h"
#include "foundation/time/time_extension.h"
#include "net/api/dressroom_api.h"
#include "net/except_handler.h"
#include "net/net_time.h"

namespace Program::Model::Service::Content {

namespace Dressroom = Api::Http::Dressroom;
namespace TimeExtension = Extension::TimeExtension;
namespace Events = Core::GlobalEvents;
using Core::GlobalEventManager;
using Domain::Entity::ClothesEntity;
using Domain::Type::AnalystClientErrorCode;

namespace {

// Falls back to the earliest date while the network clock is not open, so callers get a value
// without touching a closed service.
DateTime Now() { return Core::NetTime::IsOpened() ? Core::NetTime::Time() : DateTime::MinValue; }

std::string CachePath() { return Core::AppStorage::FolderDocument().GetFilename(ClothesItem::CacheFile); }

/// Each buff that the clothes carry runs for its minutes from when they were obtained.
std::array<Ref<BuffItem>, BuffItem::MaxCountInCharacter> StartWearBuffs(const Ref<Clothes>& clothes,
                                                                         DateTime createdAt) {
    std::array<Ref<BuffItem>, BuffItem::MaxCountInCharacter> started;
    if (!clothes || !BuffItem::IsOpened()) return started;
    // The bound comes from BuffItem, while BuffItems() has four entries, so MaxCountInCharacter
    // must not exceed four.
    for (size_t i = 0; i < started.size(); ++i) {
        const auto& wear = clothes->BuffItems()[i];
        if (!wear) continue;
        const TimeSpan duration = TimeSpan::FromMinutes(wear->expireMinutes);
        started[i] = MakeRef<BuffItem>(wear->code, wear->value, true, duration);
        // The end is counted from when the piece was obtained, not from now: obtained at 10:00
        // with 90 minutes, it ends at 11:30. Absent minutes arrive as -1 and give 9:59, which is
        // already over.
        started[i]->Set(createdAt + duration);
    }
    return started;
}

}

// For pieces that come without a server record, such as club clothes: they count as obtained at
// this moment, and their buffs run from here.
ClothesItem::ClothesItem(Ref<Clothes> item) : clothes(std::move(item)), createdAt(Now()) {
    wearBuffs = StartWearBuffs(clothes, createdAt);
}

ClothesItem::ClothesItem(const ClothesEntity& entity) : clothes(Clothes::GetData(entity.clothesId)) {
    createdAt = TimeExtension::MsToDateTime(entity.createdAt);
    // A code that the catalogue lacks is reported with its id, but the item is still built,
    // without clothes or buffs. AddItem later refuses it.
    if (!clothes) {
        Core::ExceptHandler::SystemExcept(AnalystClientErrorCode::ClothesItem_SetEntity_Clothes_Null, true,
                                          entity.clothesId);
    }
    wearBuffs = StartWearBuffs(clothes, createdAt);
}

Ref<ClothesItem> ClothesItem::GetData(int64_t code) { return Singleton().map.GetOrDefault(code); }

List<Ref<ClothesItem>> ClothesItem::Datas() { return Singleton().map.Values(); }

ClothesItem::LocalCache& ClothesItem::Cache() { return Singleton().cache; }

bool ClothesItem::HaveNew() {
    for (const Ref<ClothesItem>& item : Datas()) {
        if (item->IsNew()) return true;
    }
    return false;
}

// Builds the item through the same constructor as a server record, with the current time as its
// date. It does not enter the map here, so listeners of the event cannot count on finding it
// there; the caller has to pass it to AddItem.
Ref<ClothesItem> ClothesItem::CreateItem(int64_t objectId, int64_t code) {
    ClothesEntity entity;
    entity.objectId = objectId;
    entity.clothesId = code;
    entity.createdAt = TimeExtension::DateTimeToUnixTimeMs(Now());
    auto item = MakeRef<ClothesItem>(entity);
    GlobalEventManager::Notify(Events::Category::Clothes, Events::ClothesType::GetNewClothes);
    return item;
}

void ClothesItem::AddItem(const Ref<ClothesItem>& item) {
    if (!item || !item->clothes) {
        Implement::ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ClothesItem_AddItem_Null);
        return;
    }
    // Default clothes never show as new, so the mark is cleared before the piece becomes visible
    // in the map.
    if (item->clothes->IsDefault()) item->SetIsNew(false);
    Singleton().map.TryAdd(item->Code(), item);
}

void ClothesItem::HttpGetOwnedClothesList(Delegate<void(HttpResult)> callback) {
    // Clearing has to come first, or it would remove the two codes set next.
    Core::ExceptHandler::ClearHandledApiCodes();
    Core::ExceptHandler::SetHandledApiCode(ApiCode::MAX_COORDI_BOOK_REACHED);
    Core::ExceptHandler::SetHandledApiCode(ApiCode::NOT_EXISTS_CLOTHES);
    Dressroom::GetOwnedClothesList([callback](Ref<HttpClient::Handler> handle, Ref<List<Ref<ClothesEntity>>> records) {
        // The answer can arrive after the service has closed. Nothing is touched then, and the
        // callback is not called either.
        if (!IsOpened()) return;
        Service& service = Singleton();
        // Loaded before the map is rebuilt, because AddItem below writes marks, and a later load
        // would replace them with the file's.
        const bool cached = service.cache.Load();
        HttpResult result = HttpResult::EXCEPT;
        switch (handle->Status()) {
        case ApiCode::SUCCESS: {
            result = HttpResult::OK;
            // The map is emptied only on success, so a failed request leaves the earlier list in
            // place.
            service.map.Clear();
            {
                // Each SetIsNew would otherwise write the file, once for every piece. The inner
                // braces end the batch before the notification, so the marks are saved by the time
                // listeners run.
                const LocalCache::Batch batch(service.cache);
                for (const Ref<ClothesEntity>& record : records ? *records : List<Ref<ClothesEntity>>()) {
                    if (!record) continue;
                    const auto item = MakeRef<ClothesItem>(*record);
                    AddItem(item);
                    // On a device that has no marks yet, what the player has is old news.
                    if (!cached && item->clothes) item->SetIsNew(false);
                }
            }
            GlobalEventManager::Notify(Events::Category::Clothes, Events::ClothesType::GetClothesList);
            break;
        }
        case ApiCode::MAX_COORDI_BOOK_REACHED: result = HttpResult::MAX_COORDI_BOOK_REACHED; break;
        case ApiCode::NOT_EXISTS_CLOTHES: result = HttpResult::NOT_EXISTS_CLOTHES; break;
        // Any other status keeps the EXCEPT that the result started with.
        default: break;
        }
        // The rebuild above dropped the club pieces added on the device, so they are put back
        // here, before the callback sees the list. This runs after a failed request too.
        service.JoinCommunity();
        if (callback) callback(result);
    });
}

bool ClothesItem::IsNew() const { return Singleton().cache.Entry(Code()).isNew; }

// Writes the whole cache file on each call, even if the value is unchanged; a loop over several
// pieces should hold a Batch.
void ClothesItem::SetIsNew(bool value) {
    LocalCache& cache = Singleton().cache;
    cache.Entry(Code()).isNew = value;
    cache.Save();
}

bool ClothesItem::IsFavorite() const { return Singleton().cache.Entry(Code()).isFavorite; }

void ClothesItem::SetIsFavorite(bool value) {
    LocalCache& cache = Singleton().cache;
    cache.Entry(Code()).isFavorite = value;
    cache.Save();
}

int ClothesItem::CompareTo(const ClothesItem* rhs) const {
    if (!rhs) return -1;
    const bool mine = IsFavorite(), theirs = rhs->IsFavorite();
    if (mine != theirs) return mine ? -1 : 1;
    const Clothes* left = clothes.Get();
    const Clothes* right = rhs->clothes.Get();
    // A piece unknown to the catalogue sorts after a known one, and two unknown ones are equal,
    // since there is no group, index or code to compare.
    if (!left || !right) return left ? -1 : right ? 1 : 0;
    if (left->IndexGroup() != right->IndexGroup()) return left->IndexGroup() < right->IndexGroup() ? -1 : 1;
    if (left->Index() != right->Index()) return left->Index() < right->Index() ? -1 : 1;
    return left->Code() < right->Code() ? -1 : left->Code() > right->Code() ? 1 : 0;
}

// True only if the file belongs to the current user and yields at least one entry. False makes the
// list request treat the device as having no marks and clear "new" on everything it receives.
bool ClothesItem::LocalCache::Load() {
    const Json json = Core::JsonHelper::LoadFromFile(CachePath());
    if (json.IsNull()) return false;
    if (Core::JsonHelper::GetPropertyValue<std::string>(json, "name", "") != "ClothesCache") return false;
    if (Core::JsonHelper::GetPropertyValue<int64_t>(json, "myUserId", -1) != UserItem::MyUserIdIfOpen()) return false;
    cache.Clear();
    const Json& list = Core::JsonHelper::GetArray(json, "clothesList");
    if (list.IsNull()) return false;
    for (const Json& element : list.Items()) {
        if (!element.IsObject()) continue;
        const auto code = Core::JsonHelper::GetPropertyValue<int64_t>(element, "code", -1);
        // A missing code reads as -1, so such an entry is dropped here; a list of nothing else
        // makes the whole load return false.
        if (code < 0) continue;
        cache.Set(code, {Core::JsonHelper::GetPropertyValue<bool>(element, "isNew", true),
                         Core::JsonHelper::GetPropertyValue<bool>(element, "isFavorite", true)});
    }
    return cache.Count() > 0;
}

ClothesItem::LocalCache::Batch::~Batch() {
    // Batches may nest: closing an inner one takes the count from 2 to 1 and saves nothing, and
    // the outer one reaches 0 and saves once if a change asked for it. The count has to drop
    // before Save is called, or Save would only defer again.
    if (--cache.batches == 0 && std::exchange(cache.isSaveDue, false)) cache.Save();
}

void ClothesItem::LocalCache::Save() const {
    // While a batch is open the request is only noted, and the last batch to close carries it out.
    if (batches > 0) {
        isSaveDue = true;
        return;
    }
    Json json = Json::Object();
    Core::JsonHelper::AddProperty(json, "name", "ClothesCache");
    // Load compares this id, so that one account's marks are not taken for another's on the same
    // device.
    Core::JsonHelper::AddProperty(json, "myUserId", UserItem::MyUserIdIfOpen());
    Json list = Json::Array();
    for (const auto& [code, data] : cache) {
        Json entry = Json::Object();
        Core::JsonHelper::AddProperty(entry, "code", code);
        Core::JsonHelper::AddProperty(entry, "isNew", data.isNew);
        Core::JsonHelper::AddProperty(entry, "isFavorite", data.isFavorite);
        list.Add(std::move(entry));
    }
    Core::JsonHelper::AddProperty(json, "clothesList", std::move(list));
    Core::JsonHelper::SaveToFile(json, CachePath());
}

namespace {

const Core::CallbackGlobalEvent& OnJoin() {
    // A function-local static gives Regist and Unregist the same handler object each time. It is
    // never destroyed, so it stays valid even during program exit.
    [[clang::no_destroy]] static const Core::CallbackGlobalEvent handler = [](const Core::EventValues&) {
        // Guards the Singleton() call in OnCommunityJoin against an event that comes while the
        // service is closed.
        if (ClothesItem::IsOpened()) ClothesItem::OnCommunityJoin();
    };
    return handler;
}

const Core::CallbackGlobalEvent& OnLeave() {
    [[clang::no_destroy]] static const Core::CallbackGlobalEvent handler = [](const Core::EventValues&) {
        if (ClothesItem::IsOpened()) ClothesItem::OnCommunityLeave();
    };
    return handler;
}

// A ban ends the membership just as leaving does, so both types share one handler.
constexpr Events::CommunityType LeaveTypes[] = {Events::CommunityType::CommunityLeave,
                                                Events::CommunityType::CommunityBan};

}

void ClothesItem::OnCommunityJoin() { Singleton().JoinCommunity(); }
void ClothesItem::OnCommunityLeave() { Singleton().LeaveCommunity(); }

void ClothesItem::Service::OpenSingleton() {
    // Unregistering first keeps a repeated opening from leaving the handler registered twice.
    GlobalEventManager::Unregist(Events::Category::Community, Events::CommunityType::CommunityJoin, OnJoin());
    GlobalEventManager::Regist(Events::Category::Community, Events::CommunityType::CommunityJoin, OnJoin());
    for (Events::CommunityType type : LeaveTypes) {
        GlobalEventManager::Unregist(Events::Category::Community, type, OnLeave());
        GlobalEventManager::Regist(Events::Category::Community, type, OnLeave());
    }
}

void ClothesItem::Service::CloseSingleton() {
    // The handlers go first, so no club event can reach the map while it is being emptied.
    GlobalEventManager::Unregist(Events::Category::Community, Events::CommunityType::CommunityJoin, OnJoin());
    for (Events::CommunityType type : LeaveTypes) GlobalEventManager::Unregist(Events::Category::Community, type, OnLeave());
    for (const auto& [code, item] : map) item->Dispose();
    map.Clear();
}

void ClothesItem::Service::JoinCommunity() {
    if (!ClubMembership::IsJoined()) return;
    bool added = false;
    {
        const LocalCache::Batch batch(cache);
        for (const Ref<Clothes>& item : Clothes::Datas()) {
            if (!item->BelongCommunity() || !ClubMembership::IsMyCommunity(item->BelongCommunityId())) continue;
            // Owned pieces keep their item, and with it the date their buffs run from; a second
            // call therefore adds nothing and sends no badge event.
            if (map.ContainsKey(item->Code())) continue;
            AddItem(MakeRef<ClothesItem>(item));
            added = true;
        }
    }
    // Sent once after the loop, when the batch has closed and the map is complete.
    if (added) GlobalEventManager::Notify(Events::Category::UpdateBadge, Events::BadgeType::RefreshLobbyDressroomNewIcon);
}

// Clears only the "new" marks: the pieces stay in the map, and favourites are untouched. It covers
// pieces of any club, not just the one that was left.
void ClothesItem::Service::LeaveCommunity() {
    bool cleared = false;
    {
        const LocalCache::Batch batch(cache);
        for (const auto& [code, item] : map) {
            if (!item->clothes || !item->clothes->BelongCommunity() || !item->IsNew()) continue;
            item->SetIsNew(false);
            cleared = true;
        }
    }
    // Without a cleared mark neither the dress room nor the lobby icon has anything to refresh.
    if (!cleared) return;
    GlobalEventManager::Notify(Events::Category::Clothes, Events::ClothesType::ClearBelongOtherCommunityClothesNew);
    GlobalEventManager::Notify(Events::Category::UpdateBadge, Events::BadgeType::RefreshLobbyDressroomNewIcon);
}

}
