/*
 * Serves the fan ranking of the player's picked song, with a separate cache of other songs' top
 * lists. A row keeps no figures of its own: place, points and page are read and written through
 * the UserItem profile it points to, so rows that share a profile agree. GetList and GetNearList
 * check the ongoing season and the pick, then hand over to the service, which supplies the
 * requests, keys and rows through its overrides. Reply handlers check that the service is still
 * open before they touch its state.
 */
#include "features/season/model/raduv_user_rank_item.h"

#include "content/domain/code/config_code.h"
#include "content/domain/code/locale_code.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/player/model/user_item.h"
#include "features/ranking/model/rank_rules.h"
#include "features/season/model/raduv.h"
#include "net/api/raduv_api.h"
#include "net/except_handler.h"
#include "net/net_time.h"

namespace Program::Model::Service::Content {

using Core::ExceptHandler;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::RaduvType;
using Domain::Type::AnalystClientErrorCode;
using Implement::ClientErrorLogHandler;
using Error = AnalystClientErrorCode;
namespace ConfigCode = Domain::Code::ConfigCode;
namespace LocaleCode = Domain::Code::LocaleCode;
using HttpHandler = Core::Web::HttpHandler;

namespace {

/// The picked song's music code; -1 without a pick. A missing season is the caller's system error.
int64_t PickedMusic(const Ref<RaduvSeason>& season) { return season ? season->MusicCode() : -1; }

}

// A row.

bool RaduvUserRankItem::IsMine() const { return user && user->isMine(); }
int64_t RaduvUserRankItem::Code() const { return user ? user->UserID() : -1; }
std::string RaduvUserRankItem::NickName() const { return user ? user->NickName() : std::string(); }
// Someone in no community gets the localized text for that; without a user, or while Locale is
// closed, the name is empty.
std::string RaduvUserRankItem::CommunityName() const {
    if (!user) return {};
    if (user->Community().IsJoined()) return user->Community().Name();
    return Locale::IsOpened() ? Locale::Get(LocaleCode::RANKING_TXT_FAMILY_NONE, "") : std::string();
}
// Without a profile the getters answer as for an unranked row: state 0, page -1, rank -1 and 0
// points.
int32_t RaduvUserRankItem::State() const { return user ? user->Raduv().State() : 0; }
int32_t RaduvUserRankItem::Page() const { return user ? user->Raduv().Page() : -1; }
double RaduvUserRankItem::Rank() const { return user ? user->Raduv().Rank() : -1; }
int32_t RaduvUserRankItem::Point() const { return user ? user->Raduv().Point() : 0; }

void RaduvUserRankItem::ClearPageInfo() {
    if (user) user->Raduv().ClearPageInfo();
}
void RaduvUserRankItem::ClearRank() {
    if (user) user->Raduv().ClearRank();
}
void RaduvUserRankItem::SetRank(double rank) {
    if (user) user->Raduv().SetRank(rank);
}
void RaduvUserRankItem::AddPoint(int32_t point) {
    if (user) user->Raduv().AddPoint(point);
}
void RaduvUserRankItem::FillTopFakePointByPoint(int32_t point) {
    if (user) user->Raduv().FillTopFakePointByPoint(point);
}
void RaduvUserRankItem::FillSubFakePointByPoint(int32_t point) {
    if (user) user->Raduv().FillSubFakePointByPoint(point);
}

// Works for new and reused rows. A null entity or one without a user is logged and leaves the row
// as it was.
void RaduvUserRankItem::Init(const Ref<Entity>& entity, int page, int index) {
    if (!entity) return ClientErrorLogHandler::OnErrorLog(Error::RaduvUserRankItem_Init_Null_Entity);
    if (!entity->user) return ClientErrorLogHandler::OnErrorLog(Error::RaduvUserRankItem_Init_Null_Manifest);
    // With the same owner the held profile is updated in place, and no lookup is needed.
    if (user && user->UserID() == entity->user->owner) return user->SetFromRaduv(entity, page, index);
    // For another owner a profile that is already known is preferred, and a new one is created
    // only when there is none, so that one player's figures live in one place.
    Ref<UserItem> profile = UserItem::GetData(entity->user->owner);
    if (profile) profile->SetFromRaduv(entity, page, index);
    else profile = UserItem::CreateUserItem(entity, page, index);
    user = profile;
}

// The fake gets its own profile from CreateFakeUserItem, so points filled in later go to that one
// and not to this row's user. Without a user the fake has none either, and its setters do nothing.
Ref<RaduvUserRankItem> RaduvUserRankItem::CreateFakeItem() const {
    return MakeRef<RaduvUserRankItem>(user ? UserItem::CreateFakeUserItem(user) : nullptr);
}

// The facade.

int RaduvUserRankItem::DisplaySize() { return IsOpened() ? Singleton().DisplaySize() : 50; }
int RaduvUserRankItem::TopRankCondition() { return Singleton().topRankCondition; }
int64_t RaduvUserRankItem::OnGoingEntryUserCount() { return Singleton().onGoingEntryUserCount; }
Ref<RaduvUserRankItem> RaduvUserRankItem::MyItem() { return Singleton().MyItem(); }
bool RaduvUserRankItem::CheckNeedCall(int page) { return Singleton().CheckNeedCall(page); }

// A missing season is an error and the callback is not run; a missing pick is normal and answers
// at once with 0 and no rows, without a request.
void RaduvUserRankItem::GetList(int page, ListCallback callback) {
    const Ref<RaduvSeason> season = Raduv::OnGoingSeason();
    if (!season) return ExceptHandler::SystemExcept(Error::RaduvUserRankItem_Http_GetRanking_Null_OnGoingSeason);
    if (PickedMusic(season) == -1) {
        if (callback) callback(0, nullptr);
        return;
    }
    Singleton().GetList(page, std::move(callback));
}

void RaduvUserRankItem::GetNearList(int rank, int count, ListCallback callback) {
    const Ref<RaduvSeason> season = Raduv::OnGoingSeason();
    if (!season) return ExceptHandler::SystemExcept(Error::RaduvUserRankItem_Http_GetNearRanking_Null_OnGoingSeason);
    if (PickedMusic(season) == -1) {
        if (callback) callback(0, nullptr);
        return;
    }
    Singleton().GetNearList(rank, count, std::move(callback));
}

void RaduvUserRankItem::GetNearListByMyRank(ListCallback callback) {
    Service& service = Singleton();
    service.GetMyNearList(service.topRankCondition, std::move(callback));
}

void RaduvUserRankItem::HttpGetMyRank(ResultCallback callback) {
    Singleton().HttpGetMyRank([callback](int result) {
        // The service reports plain numbers: 0 becomes OK and any other value EXCEPT.
        if (callback) callback(result == 0 ? HttpResult::OK : HttpResult::EXCEPT);
    });
}

void RaduvUserRankItem::HttpGetOtherMusicTop3(int64_t musicId, Delegate<void(HttpResult, Ref<Items>)> callback) {
    Service& service = Singleton();
    if (const Ref<OtherMusicPage> cached = service.otherMusicContents.GetOrDefault(musicId)) {
        // With 10 minutes, a list loaded at 12:00 is served up to and including 12:10 and asked
        // for again after that. The old entry stays in the map until a new reply replaces it or
        // the service closes.
        const DateTime expires = cached->refreshTime + TimeSpan::FromMinutes(service.RefreshMinutes());
        if (cached->list && !(expires < Core::NetTime::Time())) {
            if (callback) callback(HttpResult::OK, cached->list);
            return;
        }
    }
    service.HttpGetOtherMusicRanking(musicId, 0, 3, std::move(callback));
}

// The service.

void RaduvUserRankItem::Service::OpenSingleton() {
    GlobalEventManager::Regist(Category::Raduv, RaduvType::Pick, {this, &Service::FunctionClear});
    GlobalEventManager::Regist(Category::Raduv, RaduvType::Reset, {this, &Service::FunctionClear});
    topRankCondition = Config::GetInteger(ConfigCode::RADUV_RANK_FAN_TOTAL_LIST_SIZE, 1000, true);
    displaySize = Config::GetInteger(ConfigCode::RADUV_RANK_FAN_PAGE_LIST_SIZE, 50, true);
    refreshIntervalMinutes = Config::GetInteger(ConfigCode::RADUV_RANK_FAN_REFRESH_TIME, 10, true);
    nearListRetryCount = 1;
}

void RaduvUserRankItem::Service::CloseSingleton() {
    GlobalEventManager::Unregist(Category::Raduv, RaduvType::Pick, {this, &Service::FunctionClear});
    GlobalEventManager::Unregist(Category::Raduv, RaduvType::Reset, {this, &Service::FunctionClear});
    myItem = nullptr;
    otherMusicContents.Clear();
    RankBase::Dispose();
}

void RaduvUserRankItem::Service::Clear() {
    // The player's standing belonged to the old song; the other songs' top lists expire by time.
    if (myItem && myItem->User()) myItem->User()->Raduv().ClearRank();
    // The profile can outlive the row, so dropping the row alone would leave the old song's rank
    // in it; hence ClearRank comes first.
    myItem = nullptr;
    RankBase::Clear();
}

Ref<RaduvUserRankItem> RaduvUserRankItem::Service::MyItem() {
    if (myItem) return myItem;
    const Ref<UserItem> mine = UserItem::MyDataIfOpen();
    if (!mine) {
        ClientErrorLogHandler::OnErrorLog(Error::RaduvUserRankItem_MyItem_Null_MyUser);
        return nullptr;
    }
    return myItem = CreateItem(mine);
}

Ref<RaduvUserRankItem> RaduvUserRankItem::Service::CreateItem(const Ref<UserItem>& user) {
    if (!user) {
        ClientErrorLogHandler::OnErrorLog(Error::RaduvUserRankItem_CreateItem_Null_User);
        return nullptr;
    }
    if (const Ref<RaduvUserRankItem> known = hasList.GetOrDefault(user->UserID())) return known;
    const auto item = MakeRef<RaduvUserRankItem>(user);
    // Stored under the user's id, which must equal the owner that GetEntityCode returns, or a page
    // load would add a second row for the same user.
    hasList.Set(user->UserID(), item);
    return item;
}

int64_t RaduvUserRankItem::Service::GetEntityCode(const Ref<Entity>& entity) {
    if (!entity) {
        OnError(static_cast<int>(Error::RaduvUserRankItem_GetEntityCode_Null_Entity), false, {}, {});
        return -1;
    }
    if (!entity->user) {
        OnError(static_cast<int>(Error::RaduvUserRankItem_GetEntityCode_Null_Manifest), false, {}, {});
        return -1;
    }
    return entity->user->owner;
}

Ref<RaduvUserRankItem> RaduvUserRankItem::Service::CreateItem(const Ref<Entity>& entity, int page, int index) {
    if (!entity) {
        ClientErrorLogHandler::OnErrorLog(Error::RaduvUserRankItem_CreateItem_Null_Entity);
        return nullptr;
    }
    if (!entity->user) {
        ClientErrorLogHandler::OnErrorLog(Error::RaduvUserRankItem_CreateItem_Null_Manifest);
        return nullptr;
    }
    Ref<RaduvUserRankItem> item = hasList.GetOrDefault(entity->user->owner);
    if (!item) {
        item = MakeRef<RaduvUserRankItem>(nullptr);
        hasList.Set(entity->user->owner, item);
    }
    item->Init(entity, page, index);
    return item;
}

void RaduvUserRankItem::Service::HttpGetRanking(int offset, int count, ReplyCallback reply) {
    // The pick is read anew for each request, so later pages follow the current song. GetList and
    // GetNearList stop before this when the pick is -1.
    Api::Http::Raduv::GetUserRanking(PickedMusic(Raduv::OnGoingSeason()), offset, count, std::move(reply));
}

void RaduvUserRankItem::Service::CheckSetMyData(const Ref<RaduvUserRankItem>& item) {
    const Ref<RaduvSeason> season = Raduv::OnGoingSeason();
    // When the loaded row is the player's own, its place is copied to the season, which keeps a
    // rank of its own. The row must not be null.
    if (item->IsMine() && season) season->SetRank(item->Rank());
}

// This ranking sets no reply code as handled, so it only removes those an earlier request has
// left, such as NOT_TARGET_MUSIC from the song chart.
void RaduvUserRankItem::Service::SetHandleApiCodes() { ExceptHandler::ClearHandledApiCodes(); }

void RaduvUserRankItem::Service::OnError(int errorCode, bool isCritical, const Any& value1, const Any& value2) {
    // The caller's code travels as a value under the common code RaduvUserRankItem_OnError;
    // isCritical chooses between a system exception and a log entry.
    if (isCritical) return ExceptHandler::SystemExcept(Error::RaduvUserRankItem_OnError, true, errorCode, value1, value2);
    Implement::ClientErrorLogHandler::OnErrorLog(Error::RaduvUserRankItem_OnError, errorCode, value1, value2);
}

Ref<RaduvUserRankItem> RaduvUserRankItem::Service::CreateFakeItem(const Ref<RaduvUserRankItem>& item) {
    if (!item) {
        OnError(static_cast<int>(Error::RaduvUserRankItem_CreateFakeItem_Null_Item), false, {}, {});
        return nullptr;
    }
    return item->CreateFakeItem();
}

// The fake's points are derived from the player's own, so both the fake and MyItem() must exist;
// each absence has its own error code and leaves the fake unfilled.
void RaduvUserRankItem::Service::FillTopFakeItem(const Ref<RaduvUserRankItem>& fake) {
    if (!fake) return OnError(static_cast<int>(Error::RaduvUserRankItem_FillTopFakeItem_Null_Fake_Item), false, {}, {});
    const Ref<RaduvUserRankItem> mine = MyItem();
    if (!mine) return OnError(static_cast<int>(Error::RaduvUserRankItem_FillTopFakeItem_Null_Fake_MyItem), false, {}, {});
    fake->FillTopFakePointByPoint(mine->Point());
}

void RaduvUserRankItem::Service::FillSubFakeItem(const Ref<RaduvUserRankItem>& fake) {
    if (!fake) return OnError(static_cast<int>(Error::RaduvUserRankItem_FillSubFakeItem_Null_Fake_Item), false, {}, {});
    const Ref<RaduvUserRankItem> mine = MyItem();
    if (!mine) return OnError(static_cast<int>(Error::RaduvUserRankItem_FillSubFakeItem_Null_Fake_MyItem), false, {}, {});
    fake->FillSubFakePointByPoint(mine->Point());
}

void RaduvUserRankItem::Service::HttpGetMyRank(Delegate<void(int)> callback) {
    const Ref<RaduvSeason> season = Raduv::OnGoingSeason();
    if (!season) return ExceptHandler::SystemExcept(Error::RaduvUserRankItem_Http_GetMyRank_Null_OnGoingSeason);
    if (PickedMusic(season) == -1) {
        if (callback) callback(0);
        return;
    }
    ExceptHandler::ClearHandledApiCodes();
    Api::Http::Raduv::GetMyRank([callback](Ref<HttpHandler>, Ref<List<int64_t>> numbers) {
        if (!IsOpened()) return;
        // The reply is the place first, then the number of fans; with fewer than two numbers
        // nothing is stored and the callback is not run.
        if (!numbers || numbers->Count() < 2) {
            return ExceptHandler::SystemExcept(Error::RaduvUserRankItem_Http_GetMyRank_Invalid_List);
        }
        Service& service = Singleton();
        const int64_t place = (*numbers)[0];
        service.onGoingEntryUserCount = (*numbers)[1];
        // Read again here, because the ongoing season may have changed while the request was under
        // way.
        const Ref<RaduvSeason> current = Raduv::OnGoingSeason();
        if (place == -1) {
            if (current) current->SetRank(-1);
        } else {
            // Beyond the top list the place is a share of the fans, always below 1 so that it never reads as first
            // place; with no fans counted it is no place at all.
            const double rank =
                Rules::RankGrade::FinalRank(place, service.onGoingEntryUserCount, service.topRankCondition);
            if (current) current->SetRank(rank);
            // The season and the row's profile keep separate copies of the rank, so both are set
            // from the same result.
            if (const Ref<RaduvUserRankItem> mine = service.MyItem()) mine->SetRank(rank);
            // Only places in the top list have a page to mark. With 50 rows a page, place 120
            // gives 119 / 50 = 2.
            if (place >= 1 && place <= service.topRankCondition) {
                service.SetDirtyPage(static_cast<int>((place - 1) / service.DisplaySize()));
            }
        }
        if (callback) callback(0);
    });
}

void RaduvUserRankItem::Service::HttpGetOtherMusicRanking(int64_t musicId, int32_t offset, int32_t count,
                                                         Delegate<void(HttpResult, Ref<Items>)> callback) {
    ExceptHandler::ClearHandledApiCodes();
    Api::Http::Raduv::GetUserRanking(
        musicId, offset, count,
        [musicId, offset, callback](Ref<HttpHandler> handle, Ref<List<Ref<Entity>>> entities) {
            if (!IsOpened()) return;
            if (!handle || handle->Status() != ApiCode::SUCCESS) {
                return ExceptHandler::SystemExcept(Error::RaduvUserRankItem_Http_GetOtherMusicRanking_Invalid_Result);
            }
            // No fans yet is a valid answer: OK without a list. Nothing is stored, so an older
            // cached page stays and the next call asks the server again.
            if (!entities || entities->IsEmpty()) {
                if (callback) callback(HttpResult::OK, nullptr);
                return;
            }
            const auto list = MakeRef<Items>();
            for (int index = 0; index < entities->Count(); ++index) {
                const Ref<Entity>& entity = (*entities)[index];
                if (!entity) {
                    ClientErrorLogHandler::OnErrorLog(Error::RaduvUserRankItem_Http_GetOtherMusicRanking_Null_Entity);
                    // A null holds the position, so an unusable second entry still leaves the
                    // third fan at index 2.
                    list->Add(nullptr);
                } else if (!entity->user) {
                    ClientErrorLogHandler::OnErrorLog(Error::RaduvUserRankItem_Http_GetOtherMusicRanking_Null_Manifest);
                    list->Add(nullptr);
                } else {
                    // Made directly and not through CreateItem, so these rows stay out of hasList,
                    // which belongs to the picked song.
                    const auto row = MakeRef<RaduvUserRankItem>(nullptr);
                    row->Init(entity, offset, index);
                    list->Add(row);
                }
            }
            Service& service = Singleton();
            Ref<OtherMusicPage> page = service.otherMusicContents.GetOrDefault(musicId);
            if (!page) {
                page = MakeRef<OtherMusicPage>();
                service.otherMusicContents.Set(musicId, page);
            }
            page->refreshTime = Core::NetTime::Time();
            // A new list replaces the old one, so a caller still holding the earlier list does not
            // see it change.
            page->list = list;
            if (callback) callback(HttpResult::OK, list);
        });
}

}
