/*
 * Serves the streaming chart of songs: rows kept by music code in the service's hasList, and
 * static calls that load pages or one song's standing into them. Page loads go through CreateItem
 * and Init, while a single-song request goes through SetData, and both update the same cached row.
 * The player's own row is remembered in myItem until a Pick or Reset event or closing drops it.
 * Replies arrive later, so the reply handler checks that the service is still open before it
 * touches this shared state.
 */
#include "features/season/model/raduv_music_rank_item.h"

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/player/model/records/user_ranking_data.h"
#include "features/season/model/raduv.h"
#include "net/api/raduv_api.h"
#include "net/except_handler.h"

namespace Program::Model::Service::Content {

using Core::ExceptHandler;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::RaduvType;
using Domain::Type::AnalystClientErrorCode;
using Implement::ClientErrorLogHandler;
using Error = AnalystClientErrorCode;
namespace ConfigCode = Domain::Code::ConfigCode;
using HttpHandler = Core::Web::HttpHandler;

namespace {

// Clears first, so that NOT_TARGET_MUSIC is the sole code left as handled for the request that
// follows; codes set for an earlier call do not carry over.
void HandleNotTargetMusic() {
    ExceptHandler::ClearHandledApiCodes();
    ExceptHandler::SetHandledApiCode(ApiCode::NOT_TARGET_MUSIC);
}

}

void RaduvMusicRankItem::Init(const Ref<Entity>& entity, int newPage, int index) {
    if (!entity) return ClientErrorLogHandler::OnErrorLog(Error::RaduvMusicRankItem_Init_Null_Entity);
    raduvMusic = Raduv::IsOpened() ? Raduv::GetMusicByMusicCode(entity->musicId) : nullptr;
    page = newPage;
    // The place counts from 1 across pages: with 50 rows a page, index 4 of page 2 gives 4 + 2 *
    // 50 + 1 = 105. The product is taken in double, so a large page number cannot overflow an int.
    UserData::ApplyRank(rank, state, index + static_cast<double>(newPage) * DisplaySize() + 1);
    point = entity->point;
    if (!raduvMusic)
        ClientErrorLogHandler::OnErrorLog(Error::RaduvMusicRankItem_Init_Null_RaduvMusic,
                                          std::to_string(entity->musicId));
}

void RaduvMusicRankItem::SetData(double newRank, int64_t newPoint) {
    point = newPoint;
    UserData::ApplyRank(rank, state, newRank);
    // With 50 rows a page, place 50 gives (50 - 1) / 50 = 0 and place 51 gives page 1. A value
    // below 1 is no position in the list, so the old page stays.
    if (newRank >= 1) page = (static_cast<int32_t>(newRank) - 1) / DisplaySize();
}

int RaduvMusicRankItem::DisplaySize() { return IsOpened() ? Singleton().DisplaySize() : 50; }
int64_t RaduvMusicRankItem::OnGoingEntryMusicCount() { return Singleton().onGoingEntryMusicCount; }
bool RaduvMusicRankItem::CheckNeedCall(int page) { return Singleton().CheckNeedCall(page); }
void RaduvMusicRankItem::GetList(int page, ListCallback callback) { Singleton().GetList(page, std::move(callback)); }

Ref<RaduvMusicRankItem> RaduvMusicRankItem::MyItem() {
    Service& service = Singleton();
    if (service.myItem) return service.myItem;
    const Ref<RaduvSeason> season = Raduv::OnGoingSeason();
    if (!season) {
        ClientErrorLogHandler::OnErrorLog(Error::RaduvMusicRankItem_MyItem_Null_OnGoingSeason);
        return nullptr;
    }
    const int64_t code = season->MusicCode();
    if (code == -1) return nullptr;
    // Prefers the row that a page load has already filled, so that the chart and the player's own
    // row are one object.
    if (const Ref<RaduvMusicRankItem> known = service.hasList.GetOrDefault(code)) return service.myItem = known;
    const Ref<RaduvMusic> music = Raduv::GetMusicByMusicCode(code);
    if (!music) {
        ClientErrorLogHandler::OnErrorLog(Error::RaduvMusicRankItem_MyItem_Null_RaduvMusic, code);
        return nullptr;
    }
    return service.myItem = service.CreateItem(music);
}

void RaduvMusicRankItem::HttpGetMusicRank(int64_t musicId, ResultCallback callback) {
    Service& service = Singleton();
    Ref<RaduvMusicRankItem> item = service.hasList.GetOrDefault(musicId);
    if (!item) {
        const Ref<RaduvMusic> music = Raduv::GetMusicByMusicCode(musicId);
        if (!music) return ExceptHandler::SystemExcept(Error::RaduvMusicRankItem_Http_GetMusicRank_Null_RaduvMusic);
        // The new row enters hasList before the request, so a page load that comes in meanwhile
        // fills the same object that the reply will update.
        item = service.CreateItem(music);
        if (!item) return ExceptHandler::SystemExcept(Error::RaduvMusicRankItem_Http_GetMusicRank_Null_Item);
    }
    HandleNotTargetMusic();
    Api::Http::Raduv::GetMusicRank(musicId, [item, callback](Ref<HttpHandler> handle, Ref<List<int64_t>> numbers) {
        if (!IsOpened()) return;
        if (!handle || handle->Status() != ApiCode::SUCCESS) {
            return ExceptHandler::SystemExcept(Error::RaduvMusicRankItem_Http_GetMusicRank_Invalid_Result);
        }
        // The list holds the place, the number of songs and the points in this order; with fewer
        // than three the reads below would run past its end.
        if (!numbers || numbers->Count() < 3) {
            return ExceptHandler::SystemExcept(Error::RaduvMusicRankItem_Http_GetMusicRank_Invalid_List);
        }
        Service& service = Singleton();
        const double rank = static_cast<double>((*numbers)[0]);
        service.onGoingEntryMusicCount = (*numbers)[1];
        item->SetData(rank, (*numbers)[2]);
        // Marks the page where the song now stands: place 120 with 50 rows a page gives 119 / 50 =
        // 2, and a place below 1 falls back to page 0.
        service.SetDirtyPage(rank < 1 ? 0 : (static_cast<int>(rank) - 1) / service.DisplaySize());
        if (callback) callback(HttpResult::OK);
    });
}

void RaduvMusicRankItem::HttpGetMyMusicRank(ResultCallback callback) {
    const Ref<RaduvSeason> season = Raduv::OnGoingSeason();
    if (!season) return ExceptHandler::SystemExcept(Error::RaduvMusicRankItem_Http_GetMyMusicRank_Null_OnGoingSeason);
    if (season->MusicCode() == -1) {
        if (callback) callback(HttpResult::OK);
        return;
    }
    HttpGetMusicRank(season->MusicCode(), std::move(callback));
}

// A known row is returned as it stands, figures included. A new one starts with page and rank -1
// and 0 points until a reply fills it.
Ref<RaduvMusicRankItem> RaduvMusicRankItem::Service::CreateItem(const Ref<RaduvMusic>& music) {
    if (!music) {
        ClientErrorLogHandler::OnErrorLog(Error::RaduvMusicRankItem_CreateItem_Null_RaduvMusic);
        return nullptr;
    }
    const int64_t code = music->MusicCode();
    if (const Ref<RaduvMusicRankItem> known = hasList.GetOrDefault(code)) return known;
    const auto item = MakeRef<RaduvMusicRankItem>(music);
    hasList.Set(code, item);
    return item;
}

void RaduvMusicRankItem::Service::Clear() {
    RankBase::Clear();
    // MyItem() returns this row before it looks at the list, so it has to go together with the
    // cached rows.
    myItem = nullptr;
}

int64_t RaduvMusicRankItem::Service::GetEntityCode(const Ref<Entity>& entity) {
    if (entity) return entity->musicId;
    OnError(static_cast<int>(Error::RaduvMusicRankItem_GetEntityCode_Null_Entity), false, {}, {});
    return -1;
}

Ref<RaduvMusicRankItem> RaduvMusicRankItem::Service::CreateItem(const Ref<Entity>& entity, int page, int index) {
    if (!entity) {
        ClientErrorLogHandler::OnErrorLog(Error::RaduvMusicRankItem_CreateItem_Null_Entity);
        return nullptr;
    }
    Ref<RaduvMusicRankItem> item = hasList.GetOrDefault(entity->musicId);
    if (!item) {
        // Starts without a song, as Init looks it up from the entity's musicId on each load, for
        // new and cached rows alike.
        item = MakeRef<RaduvMusicRankItem>(nullptr);
        hasList.Set(entity->musicId, item);
    }
    item->Init(entity, page, index);
    return item;
}

void RaduvMusicRankItem::Service::HttpGetRanking(int offset, int count, ReplyCallback reply) {
    Api::Http::Raduv::GetMusicRanking(offset, count, std::move(reply));
}

void RaduvMusicRankItem::Service::SetHandleApiCodes() { HandleNotTargetMusic(); }

void RaduvMusicRankItem::Service::OnError(int errorCode, bool isCritical, const Any& value1, const Any& value2) {
    if (isCritical) return ExceptHandler::SystemExcept(Error::RaduvMusicRankItem_OnError, true, errorCode, value1, value2);
    Implement::ClientErrorLogHandler::OnErrorLog(Error::RaduvMusicRankItem_OnError, errorCode, value1, value2);
}

void RaduvMusicRankItem::Service::OpenSingleton() {
    // Pick drops just the player's row, as the chart itself does not depend on the pick; Reset
    // runs the full Clear().
    GlobalEventManager::Regist(Category::Raduv, RaduvType::Pick, {this, &Service::FunctionPick});
    GlobalEventManager::Regist(Category::Raduv, RaduvType::Reset, {this, &Service::FunctionReset});
    displaySize = Config::GetInteger(ConfigCode::RADUV_RANK_MUSIC_PAGE_LIST_SIZE, 50, true);
    refreshIntervalMinutes = Config::GetInteger(ConfigCode::RADUV_RANK_MUSIC_REFRESH_TIME, 10, true);
}

void RaduvMusicRankItem::Service::CloseSingleton() {
    // The handlers hold a pointer to this service, so the same pairs registered on opening are
    // removed before the state is torn down.
    GlobalEventManager::Unregist(Category::Raduv, RaduvType::Pick, {this, &Service::FunctionPick});
    GlobalEventManager::Unregist(Category::Raduv, RaduvType::Reset, {this, &Service::FunctionReset});
    myItem = nullptr;
    RankBase::Dispose();
}

}
