/*
 * Carries a ranked match from its start to the points it earns, and a season from its opening to
 * its closing. HttpStart stores the session that HttpComplete signs into a result token; the reply
 * goes through CompleteGame, which leaves the points pending until UpdatePoint adds them to the
 * standing. The season alarm runs UpdateSeason, which moves to the next balance period or settles
 * past seasons and begins the current one. The calls share the state of one Service, and their
 * replies test IsOpened first, because the service may have closed while the request was under
 * way.
 */
#include "features/ranking/model/rank.h"

#include "features/stage/model/play_result_token.h"

#include <algorithm>
#include <cmath>

#include "content/domain/code/config_code.h"
#include "content/domain/code/locale_code.h"
#include "content/services/config.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/app/alarm.h"
#include "core/app/app.h"
#include "core/events/global_event_manager.h"
#include "core/files/client_cache_file.h"
#include "features/community/model/chat/chat_bridge.h"
#include "features/community/model/community_item.h"
#include "features/player/model/missions/achieve_mission.h"
#include "features/player/model/obtaining_item.h"
#include "features/player/model/user_item.h"
#include "features/ranking/model/rank_reward.h"
#include "features/ranking/model/rank_rules.h"
#include "features/ranking/model/rank_session.h"
#include "features/ranking/model/rank_statistics.h"
#include "features/stage/model/play_result_token.h"
#include "foundation/time/time_extension.h"
#include "net/api/rank_api.h"
#include "net/api_code.h"
#include "net/except_handler.h"
#include "net/net_time.h"

namespace Program::Model::Service::Content {

using Core::GlobalEvents::Category;
using Core::GlobalEvents::RankType;
using Domain::Entity::RankGameSessionEntity;
using Domain::Entity::RankStatusEntity;
using Domain::Type::AnalystClientErrorCode;
using Domain::Type::MatchResultType;
using Implement::ClientErrorLogHandler;
namespace RankApi = Api::Http::Rank;
namespace ConfigCode = Domain::Code::ConfigCode;
namespace Grade = Rules::RankGrade;
using Error = AnalystClientErrorCode;
using HttpHandler = Core::Web::HttpHandler;

namespace {

// Load and Save both pass the user id, so the stored values stay tied to the account that saved
// them.
const Core::ClientCacheFile CacheFile{"rlc.json", "RankCache"};

// Replaces the set of status codes that the coming request deals with itself. The clear has to
// come first: the set is shared, so codes registered for an earlier request would otherwise still
// count as handled. Call it right before the request it is meant for.
void HandleCodes(std::initializer_list<int32_t> codes) {
    Core::ExceptHandler::ClearHandledApiCodes();
    for (int32_t code : codes) Core::ExceptHandler::SetHandledApiCode(code);
}

// Narrows a server status to the results that callers tell apart. A status without a case of its
// own becomes EXCEPT, so a new code that callers must recognise needs both a case here and an
// entry in the HandleCodes list of its request.
Rank::HttpResult ToResult(int32_t status) {
    switch (status) {
        case ApiCode::SUCCESS: return Rank::HttpResult::OK;
        case ApiCode::NO_AVAILABLE_ONGOING_SEASON: return Rank::HttpResult::NO_AVAILABLE_ONGOING_SEASON;
        case ApiCode::INVALID_GAME_SESSION: return Rank::HttpResult::INVALID_GAME_SESSION;
        case ApiCode::NOT_EXISTS_GAME_SESSION: return Rank::HttpResult::NOT_EXISTS_GAME_SESSION;
        case ApiCode::MISS_MATCH_RANK_CELL_THEME: return Rank::HttpResult::MISS_MATCH_RANK_CELL_THEME;
        case ApiCode::NOT_ENOUGH_RANK_TICKET: return Rank::HttpResult::NOT_ENOUGH_RANK_TICKET;
        default: return Rank::HttpResult::EXCEPT;
    }
}

// An empty callback is allowed, so replies answer through here rather than call it directly.
void Answer(const Rank::ResultCallback& callback, Rank::HttpResult result) {
    if (callback) callback(result);
}

/// The play result that the completion carries, signed as the stages' are: the match's session, its score and the
/// gold of its gimmicks.
std::string ResultToken(int64_t sessionId, int32_t score, int32_t gimmickGold) {
    using JWTHelper::InGameResultPayload;
    const InGameResultPayload payload(JWTHelper::Payload::CurrentIssuer(), JWTHelper::Payload::SubjectType::Rank,
                                      sessionId, score, List<double>{0, 0, 0}, gimmickGold);
    const JWTHelper::Header header;
    return JWTHelper::TokenGenerator::GetToken(&header, &payload);
}

// Builds a status on the client for a season the server has not reported yet. Only the season and
// the grade are set; the other fields keep the entity's defaults, which the Rank constructor then
// reads like those of a server reply.
Ref<RankStatusEntity> StatusOf(int64_t seasonId, int32_t grade) {
    const auto status = MakeRef<RankStatusEntity>();
    status->seasonId = seasonId;
    status->grade = grade;
    return status;
}

// A null handle counts as a failure, not as an error of its own.
bool IsSuccess(const Ref<HttpHandler>& handle) { return handle && handle->Status() == ApiCode::SUCCESS; }

}

// The cache file.

void Rank::LocalCache::SetIsFirstEnter(bool value) {
    isFirstEnter = value;
    Save();
}

// Both ids are set before the single save, so one write carries a matching pair. ClearSession
// comes through here too, with -1 for both.
void Rank::LocalCache::SetSession(int64_t season, int64_t sessionId) {
    seasonId = season;
    this->sessionId = sessionId;
    Save();
}

// Reads the values of the current user. A file that loads but lacks an id yields -1 for it, which
// HttpForceLose takes as no open match.
void Rank::LocalCache::Load() {
    const Json json = CacheFile.Load(UserItem::MyUserId());
    if (json.IsNull()) return;
    seasonId = Core::JsonHelper::GetPropertyValue<int64_t>(json, "season", -1);
    sessionId = Core::JsonHelper::GetPropertyValue<int64_t>(json, "session", -1);
    const Json* first = json.Find("isFirstEnter");
    // The flag may be stored as a boolean or as a number. A missing entry means true, the integer
    // 1 means true, and 0 or a value of another type means false.
    if (!first) isFirstEnter = true;
    else if (first->IsBool()) isFirstEnter = first->As<bool>();
    else isFirstEnter = first->IsInteger() && first->As<int64_t>() == 1;
}

// Uses the same three key names that Load looks up, so a renamed key has to change in both.
void Rank::LocalCache::Save() const {
    Json values = Json::Object();
    values.Set("season", seasonId);
    values.Set("session", sessionId);
    values.Set("isFirstEnter", isFirstEnter);
    CacheFile.Save(UserItem::MyUserId(), values);
}

// The record.

Rank::Rank(const RankStatusEntity& status) {
    // The mode is null when the mode table is closed or does not know the season. The record is
    // still built from the status, which is why the accessors that go through the mode test it
    // first.
    mode = RankMode::IsOpened() ? RankMode::GetData(status.seasonId) : nullptr;
    if (mode) mode->Set();
    else
        ClientErrorLogHandler::OnErrorLog(Error::Rank_Init_Null_Mode, status.seasonId);
    seasonId = status.seasonId;
    // The raw grade of the status answers two questions, whether the player took part and which
    // grade was reached, so it goes through both rules and is not copied as it stands.
    isParticipated = Grade::IsParticipated(status.grade);
    grade = Grade::GradeOf(status.grade);
    point = status.point;
    streakResult = status.streakResult;
    bestStreakWin = status.streakWin;
    // A status without a final place gives -1, which the checks for a place of 1 or more treat as
    // unranked.
    finalRank = status.finalRank.value_or(-1);
}

// Looks the grade up in the balance group that runs now, so the answer can change when
// BalanceChange moves to another period. Null when the record has no mode or no group is running.
Ref<RankModeBalance> Rank::GetBalance(int32_t forGrade) const {
    const Ref<RankMode::BalanceGroup> group = OnGoingBalanceGroup();
    return group ? group->Item(forGrade) : nullptr;
}

// Depends on the balance of the record's current grade: after a promotion the same song can have
// another index. Without a balance it logs the song and returns -1.
int Rank::GetMusicIndex(int64_t musicCode) const {
    const Ref<RankModeBalance> balance = GetBalance();
    if (!balance) {
        ClientErrorLogHandler::OnErrorLog(Error::Rank_GetMusicIndex_Null_Balance, musicCode);
        return -1;
    }
    return balance->GetMusicIndex(musicCode);
}

// Books a match's outcome as pending points. The record's grade and point stay as they were, so a
// screen can still show the change from old to new, while the profile receives the pending points
// at once. An avoided match changes nothing. Points are added to addPoint, not assigned, so
// UpdatePoint has to run before the next match or both outcomes are summed.
void Rank::CompleteGame(MatchResultType result, Delegate<void(bool)> callback) {
    const auto done = [&callback](bool value) {
        if (callback) callback(value);
    };
    switch (result) {
        case MatchResultType::AVOID: return done(true);
        case MatchResultType::LOSE:
            streakResult = Grade::StreakAfter(streakResult, false);
            addPoint += Grade::LossPoints(grade);
            UserItem::SetMyRankingGrade(grade, point, addPoint);
            return done(true);
        case MatchResultType::WIN: {
            // The streak is advanced before the points are worked out, because WinPoints takes the
            // run that includes this win.
            streakResult = Grade::StreakAfter(streakResult, true);
            // The server keeps the longest run as well; the record and the profile follow it from this win on.
            bestStreakWin = std::max(bestStreakWin, streakResult);
            UserItem::SetMyRankingBestStreakWin(streakResult);
            const Service& service = Singleton();
            addPoint += Grade::WinPoints(streakResult, service.streakWinCondition, service.streakWinBonus);
            UserItem::SetMyRankingGrade(grade, point, addPoint);
            // Tests for a promotion without applying it. The top grade is left out, since there is
            // no grade above it to reach.
            if (grade < Grade::TopGrade && point + addPoint >= Grade::PointsPerGrade) {
                AchieveMission::SetUpdateDirty(Domain::Type::AchieveType::RankModeXGrade);
                // The club hears of the promotions to the grades that matter.
                const int32_t newGrade = Grade::AddPoints(grade, point, addPoint).grade;
                // Counts down from the top, so 0 is the top grade. With a top grade of 26, the
                // values that pass are 0, 1, 5, 10, 15, 20 and 25, which are the grades 26, 25,
                // 21, 16, 11, 6 and 1.
                const int32_t viewGrade = Grade::TopGrade - newGrade;
                if (viewGrade == 0 || viewGrade == 1 || (viewGrade % 5 == 0 && viewGrade <= 25)) {
                    // The callback is handed on to the chat message here, so this branch must not
                    // call done as well or the caller would be answered twice.
                    return Community::Chat::ChatBridge::ChatBridgeHelper::EmergencySendMessage(
                        std::to_string(newGrade), "", Domain::Type::CommunityChatType::AchieveRankGrade, callback);
                }
            }
            return done(true);
        }
        // A result that is neither a win, a loss nor an avoided match earns nothing, but the
        // profile is still brought in line with the record.
        default: UserItem::SetMyRankingGrade(grade, point, addPoint); return done(true);
    }
}

// Folds the pending points into grade and point; AddPoints works out any change of grade. The
// reset to 0 keeps a second call from counting the same match again.
void Rank::UpdatePoint() {
    const Grade::Standing standing = Grade::AddPoints(grade, point, addPoint);
    grade = standing.grade;
    point = standing.point;
    addPoint = 0;
}

// The service's static side.

Ref<Rank> Rank::OnGoingData() { return IsOpened() ? Singleton().onGoingRank : nullptr; }
bool Rank::HasPastSeasons() { return !Singleton().pastRanks.empty(); }
int64_t Rank::CurrentEntryUserCount() { return Singleton().onGoingEntryUserCount; }
int32_t Rank::TopRankCondition() { return Singleton().topRankCondition; }
Rank::LocalCache& Rank::Cache() { return Singleton().cache; }

// Returns -1 both when the mode table is closed and when no later season is known;
// SetOnGoingSeason then leaves the alarm unset.
int64_t Rank::NextSeasonStartAt() {
    const Ref<RankMode> next = RankMode::IsOpened() ? RankMode::CalculateNextData() : nullptr;
    if (next) return next->StartAt();
    ClientErrorLogHandler::OnErrorLog(Error::Rank_NextSeasonStartAt_Null_NextSeason);
    return -1;
}

// Compares with the record held by the service, not with the clock, so it is false for every id
// while no season is held.
bool Rank::IsCurrentSeasonById(int64_t id) {
    const Ref<Rank> record = OnGoingData();
    return record && record->seasonId == id;
}

Domain::TextId Rank::GetGradeLocaleCodes(int32_t grade) {
    if (grade < 0 || grade > Grade::TopGrade) return -1;
    return Domain::Code::LocaleCode::RANKING_GRADE_0 + grade;
}

// Groups five grades to a tier, counted down from the top, with the top grade alone in its own.
// For a top grade of 26: grade 26 gives 6 - 0 = 6, grades 25 to 21 give 6 - 1 = 5, grade 20 gives
// 6 - 2 = 4, and grade 0 gives 6 - 6 = 0. The division must stay in floating point, or the
// rounding up would have no effect.
int32_t Rank::GetTierByGrade(int32_t grade) {
    return 6 - static_cast<int32_t>(std::ceil(static_cast<float>(Grade::TopGrade - grade) / GradeInterval));
}

void Rank::UpdateSeason() { Singleton().UpdateSeason(); }

// The server calls.

void Rank::HttpGetMyRank(ResultCallback callback) {
    // The reply holds two numbers, the player's place and then the number of entries. A shorter
    // list raises a system error and the callback is not run.
    HandleCodes({ApiCode::NO_AVAILABLE_ONGOING_SEASON});
    RankApi::GetMyRank([callback](Ref<HttpHandler> handle, Ref<List<int64_t>> numbers) {
        if (!IsOpened()) return;
        if (!IsSuccess(handle)) return Answer(callback, ToResult(handle->Status()));
        if (!numbers || numbers->Count() < 2) {
            return Core::ExceptHandler::SystemExcept(Error::Rank_GetMyRank_List_Null);
        }
        Service& service = Singleton();
        const Ref<Rank>& record = service.onGoingRank;
        if (!record) return Answer(callback, HttpResult::OK);
        const int64_t place = (*numbers)[0];
        service.onGoingEntryUserCount = (*numbers)[1];
        // Only a place from 1 to topRankCondition is kept as a real place. While the reward table
        // has given no condition it is -1, so no place passes and the other branch runs.
        if (place >= 1 && place <= service.topRankCondition) {
            if (const Ref<UserItem> mine = UserItem::GetMyData()) {
                mine->Ranking().SetRank(static_cast<double>(place), RankStatistics::DisplaySize());
            }
            // The comparison has to come before finalRank is overwritten. The page that holds the
            // new place is marked only on a change, so an unchanged place costs no new fetch.
            record->hasAlterFinalRank = record->finalRank != static_cast<double>(place);
            if (record->hasAlterFinalRank) {
                record->finalRank = static_cast<double>(place);
                RankStatistics::SetDirtyPageByRank(record->finalRank);
            }
        } else {
            // Outside the top, FinalRank derives the value from the place, the size of the field
            // and the condition. Such a value is not announced as a change of place.
            record->finalRank = Grade::FinalRank(place, service.onGoingEntryUserCount, service.topRankCondition);
            record->hasAlterFinalRank = false;
        }
        Answer(callback, HttpResult::OK);
    });
}

void Rank::HttpStart(ResultCallback callback) {
    HandleCodes({ApiCode::NOT_ENOUGH_RANK_TICKET, ApiCode::NO_AVAILABLE_ONGOING_SEASON, ApiCode::INVALID_GAME_SESSION,
                 ApiCode::MISS_MATCH_RANK_CELL_THEME});
    RankApi::Start([callback](Ref<HttpHandler> handle, Ref<RankGameSessionEntity> reply) {
        if (!IsOpened()) return;
        if (!IsSuccess(handle) || !reply) return Answer(callback, ToResult(handle->Status()));
        Service& service = Singleton();
        // The ids go to the cache file as soon as the match exists, so that HttpForceLose can
        // settle it if the app ends before the match is completed.
        if (service.onGoingRank) service.cache.SetSession(service.onGoingRank->seasonId, reply->objectId);
        ObtainingItem::AddToClient(ObtainingItem::Parse(handle->Response()->Spms()));
        // The service's copy is what Complete signs; without it HttpComplete ends in a system
        // error.
        service.session = reply;
        RankSession::SetSession(reply);
        AchieveMission::SetUpdateDirty(Domain::Type::AchieveType::RankModePlay);
        Answer(callback, HttpResult::OK);
    });
}

void Rank::HttpComplete(int32_t score, int32_t gimmickGold, ResultCallback callback) {
    // The limit from the config counts repeats, not sends: a limit of 2 allows three sends before
    // the player is asked.
    Singleton().Complete(score, gimmickGold, Config::ServerAutoRetryLimit(), std::move(callback));
}

void Rank::Service::Complete(int32_t score, int32_t gimmickGold, int32_t retries, ResultCallback callback) {
    if (!session) return Core::ExceptHandler::SystemExcept(Error::Rank_Complete_Session_Null);
    HandleCodes({ApiCode::NOT_EXISTS_GAME_SESSION, ApiCode::INVALID_GAME_SESSION, ApiCode::NO_AVAILABLE_ONGOING_SEASON});
    // The token is built anew for each send from the held session, so the session must stay set
    // until the last retry is over.
    RankApi::Complete(
        ResultToken(session->objectId, score, gimmickGold),
        [this, score, gimmickGold, retries, callback](Ref<HttpHandler> handle, Ref<RankGameSessionEntity> reply) {
            if (!IsOpened()) return;
            const int32_t status = handle->Status();
            if (status == ApiCode::SUCCESS && reply) {
                // The match is settled on the server, so both copies of the session go before the
                // points are booked. A later HttpForceLose then finds nothing to settle.
                session = nullptr;
                cache.ClearSession();
                if (!onGoingRank) return Core::ExceptHandler::SystemExcept(Error::Rank_Complete_Current_Rank_Null);
                // Read before the session recomputes an avoided match's result from the scores.
                const MatchResultType result = reply->result.value_or(MatchResultType::None);
                RankSession::SetSession(reply);
                if (result == MatchResultType::WIN) {
                    AchieveMission::SetUpdateDirty(Domain::Type::AchieveType::RankModeWin);
                }
                // The points are left pending here; whoever shows the result calls UpdatePoint
                // afterwards.
                return onGoingRank->CompleteGame(result, [callback](bool) { Answer(callback, HttpResult::OK); });
            }
            if (status == ApiCode::INVALID_GAME_SESSION) {
                // Only INVALID_GAME_SESSION is sent again. With retries at 2 the next sends carry
                // 1 and 0, and after that the dialog takes over: one action sends again with one
                // more repeat, the other resets the app.
                if (retries >= 1) return Complete(score, gimmickGold, retries - 1, callback);
                return Core::ExceptHandler::NetworkExcept(
                    status, "", "", "", "",
                    [this, score, gimmickGold, callback] { Complete(score, gimmickGold, 1, callback); },
                    [] { App::Reset(); });
            }
            // Another failure ends the match on the client. The ids in the cache file are not
            // cleared on this path, so HttpForceLose can still find them.
            session = nullptr;
            RankSession::Clear();
            Answer(callback, ToResult(status));
        });
}

void Rank::HttpForceLose(ResultCallback callback) {
    Service& service = Singleton();
    const Ref<RankMode> current = RankMode::IsOpened() ? RankMode::CalculateCurrentData() : nullptr;
    const int64_t sessionId = service.cache.SessionId();
    // Only a match of the season that runs now can be settled. An id from another season, or none
    // at all, is forgotten and answered with OK, since there is nothing left for the caller to do.
    if (!current || current->Code() != service.cache.SeasonId() || sessionId == -1) {
        service.cache.ClearSession();
        return Answer(callback, HttpResult::OK);
    }
    HandleCodes({ApiCode::NOT_EXISTS_GAME_SESSION, ApiCode::INVALID_GAME_SESSION, ApiCode::NO_AVAILABLE_ONGOING_SEASON});
    // The abandoned match is completed with a score of 0 and no gold.
    RankApi::Complete(ResultToken(sessionId, 0, 0), [callback](Ref<HttpHandler> handle, Ref<RankGameSessionEntity>) {
        if (!IsOpened()) return;
        Service& service = Singleton();
        service.cache.ClearSession();
        const HttpResult result = ToResult(handle->Status());
        if (const Ref<Rank> record = service.onGoingRank) {
            record->CompleteGame(MatchResultType::LOSE, nullptr);
            // There is no result screen for this loss, so the pending points are applied at once.
            // The page is marked only for a real place; a final rank below 1 belongs to no page.
            record->UpdatePoint();
            if (record->finalRank >= 1) RankStatistics::SetDirtyPageByRank(record->finalRank);
        }
        Answer(callback, result);
    });
}

void Rank::HttpGetCurrentRankSeason(ResultCallback callback) {
    HandleCodes({ApiCode::NO_AVAILABLE_ONGOING_SEASON});
    RankApi::GetRankStatus([callback](Ref<HttpHandler> handle, Ref<RankStatusEntity> status) {
        if (!IsOpened()) return;
        Service& service = Singleton();
        const HttpResult result = ToResult(handle->Status());
        // Only this status says that no season runs, so only it drops the held record. After other
        // failures the record stays as it was.
        if (result == HttpResult::NO_AVAILABLE_ONGOING_SEASON) service.SetOnGoingSeason(nullptr);
        if (result != HttpResult::OK) return Answer(callback, result);
        if (!status) {
            service.SetOnGoingSeason(nullptr);
            return Answer(callback, HttpResult::OK);
        }
        const auto record = MakeRef<Rank>(*status);
        service.SetOnGoingSeason(record);
        if (const Ref<UserItem> mine = UserItem::GetMyData()) mine->Ranking().SetGrade(record->grade, record->point);
        Answer(callback, HttpResult::OK);
    });
}

void Rank::HttpGetPastRankStatus(ResultCallback callback) {
    Core::ExceptHandler::ClearHandledApiCodes();
    RankApi::GetPastRankStatus([callback](Ref<HttpHandler> handle, Ref<List<Ref<RankStatusEntity>>> statuses) {
        if (!IsOpened()) return;
        if (!IsSuccess(handle)) return Answer(callback, HttpResult::EXCEPT);
        // An empty reply means that nothing waits to be closed, which counts as success.
        if (!statuses || statuses->IsEmpty()) return Answer(callback, HttpResult::OK);
        Service& service = Singleton();
        service.pastRanks.clear();
        struct Countdown : Object {
            int left = 0;
            bool sent = false;
        };
        // Shared by the replies below, which outlive this function. It makes the callback run
        // once, after the last of them.
        const auto countdown = MakeRef<Countdown>();
        countdown->left = statuses->Count();
        const auto countOff = [countdown, callback] {
            if (--countdown->left == 0 && countdown->sent) Answer(callback, HttpResult::OK);
        };
        // Each entry takes one off the count: null and played seasons right here, unplayed ones
        // when their closing is answered. With one of each kind, the count goes 3, 2, 1 in the
        // loop, and the single reply brings it to 0 and answers.
        for (const Ref<RankStatusEntity>& status : *statuses) {
            if (!status) {
                --countdown->left;
                continue;
            }
            const auto record = MakeRef<Rank>(*status);
            if (record->isParticipated) {
                service.pastRanks.push_back(record);
                --countdown->left;
                continue;
            }
            countdown->sent = true;
            service.HttpNotParticipatedSeasonOff(record->seasonId, [countOff](HttpResult result) {
                // A closing that fails is logged but still counted, so one bad season cannot keep
                // the caller waiting.
                if (result != HttpResult::OK)
                    ClientErrorLogHandler::OnErrorLog(Error::Rank_HttpGetPastRankStatus_Invalid_Result,
                                                      EnumName(result));
                countOff();
            });
        }
        // With no request sent there is no reply to count off, so the answer has to come from
        // here.
        if (!countdown->sent) Answer(callback, HttpResult::OK);
    });
}

void Rank::Service::HttpNotParticipatedSeasonOff(int64_t seasonId, ResultCallback callback) {
    HandleCodes({ApiCode::NO_AVAILABLE_ONGOING_SEASON});
    RankApi::SeasonOff(seasonId, [callback](Ref<HttpHandler> handle, Ref<RankStatusEntity>) {
        if (!IsOpened()) return;
        const HttpResult result = ToResult(handle->Status());
        // Closing a season sets the first-entry flag again, so the next one starts with it on.
        if (result == HttpResult::OK) Singleton().cache.SetIsFirstEnter(true);
        Answer(callback, result);
    });
}

void Rank::HttpSeasonOff(Delegate<void(HttpResult, Ref<Rank>)> callback) {
    const auto answer = [callback](HttpResult result, Ref<Rank> closed) {
        if (callback) callback(result, std::move(closed));
    };
    Service& service = Singleton();
    if (service.pastRanks.empty()) return answer(HttpResult::EXCEPT, nullptr);
    const Ref<Rank> oldest = service.pastRanks.front();
    // The record leaves the queue before the request is sent, and a failure does not put it back;
    // HttpGetPastRankStatus is what fills the queue again.
    service.pastRanks.pop_front();
    HandleCodes({ApiCode::NO_AVAILABLE_ONGOING_SEASON});
    RankApi::SeasonOff(oldest->seasonId, [answer](Ref<HttpHandler> handle, Ref<RankStatusEntity> status) {
        if (!IsOpened()) return;
        const HttpResult result = ToResult(handle->Status());
        if (result != HttpResult::OK) return answer(result, nullptr);
        if (!status) {
            ClientErrorLogHandler::OnErrorLog(Error::Rank_HttpSeasonOff_Null_PastRank);
            return answer(HttpResult::EXCEPT, nullptr);
        }
        Service& service = Singleton();
        service.cache.SetIsFirstEnter(true);
        const auto closed = MakeRef<Rank>(*status);
        UserItem::SetMyRankingBest(status->finalRank.value_or(-1));
        // True for the top grade only. A player who closed there goes on from the grade in the
        // config with 0 points, and the profile and the running record must both be set, since
        // each keeps its own copy.
        if (closed->grade > Grade::TopGrade - 1) {
            const int32_t carried = Config::GetInteger(ConfigCode::RANK_MODE_TOP_GRADE_INIT, 0);
            UserItem::SetMyRankingGrade(carried, 0, 0);
            if (service.onGoingRank) {
                service.onGoingRank->grade = carried;
                service.onGoingRank->point = 0;
            }
            Core::GlobalEventManager::Notify(Category::Rank, RankType::ChangeGrade);
        }
        answer(HttpResult::OK, closed);
    });
}

// The season alarm.

Rank::Service::Service()
    : streakWinCondition(Config::IsOpened() ? Config::GetInteger(ConfigCode::RANK_MODE_STREAK_WIN_BOOST, Grade::NotSet)
                                            : Grade::NotSet),
      streakWinBonus(Config::IsOpened() ? Config::GetInteger(ConfigCode::RANK_MODE_STREAK_WIN_BOOST_POINT, Grade::NotSet)
                                        : Grade::NotSet) {}

void Rank::Service::OpenSingleton() {
    // The reach of the top places is the Max of the last reward row, so the order of that table
    // matters. With no rows the condition stays -1.
    const int count = RankModeReward::IsOpened() ? RankModeReward::DataCount() : 0;
    if (count > 0) topRankCondition = RankModeReward::GetDataAtIndex(count - 1)->Max();
}

void Rank::Service::CloseSingleton() {
    // The alarm has to go with the service, so that it does not fire for a closed one. The alarm
    // service may itself be closed already, hence the test.
    if (alarm != -1 && Alarm::IsOpened()) Alarm::Remove(alarm);
    alarm = -1;
    pastRanks.clear();
    onGoingRank = nullptr;
}

// Keeps one alarm at a time: the earlier one is removed before the new time is set, so a season
// and its balance period never wait side by side.
void Rank::Service::ScheduleUpdate(int64_t atMs) {
    if (!Alarm::IsOpened()) return;
    if (alarm != -1) Alarm::Remove(alarm);
    alarm = Alarm::Add(TimeExtension::MsToDateTime(atMs), [] {
        if (IsOpened()) Singleton().UpdateSeason();
    });
}

// Makes the record the running season and sets the alarm for its next change. True only when the
// record has a running balance group; a record without one is dropped. With null it waits for the
// next season instead and returns false.
bool Rank::Service::SetOnGoingSeason(Ref<Rank> record) {
    onGoingRank = record;
    if (record) {
        const Ref<RankMode::BalanceGroup> group = record->OnGoingBalanceGroup();
        if (group) {
            ScheduleUpdate(group->EndAt);
            return true;
        }
        onGoingRank = nullptr;
        ClientErrorLogHandler::OnErrorLog(Error::Rank_SetOnGoingSeason_Null_Group, record->seasonId);
        return false;
    }
    const int64_t next = NextSeasonStartAt();
    if (next == -1) {
        ClientErrorLogHandler::OnErrorLog(Error::Rank_SetOnGoingSeason_Not_Exist_NextSeason);
        return false;
    }
    ScheduleUpdate(next);
    Core::GlobalEventManager::Notify(Category::Rank, RankType::PickNextSeason);
    return false;
}

void Rank::Service::UpdateSeason() {
    // While the season still runs, only its balance period can have ended.
    if (onGoingRank && onGoingRank->IsCurrentSeason()) return BalanceChange();
    int32_t carried = 0;
    if (onGoingRank) {
        const Ref<UserItem> mine = UserItem::GetMyData();
        // Read before HttpSeasonStart, which overwrites the grade in the profile. Only the top
        // grade carries over: with a top of 26, grade 26 starts from the configured grade and
        // grade 25 from 0.
        if (mine && mine->Ranking().Grade() > Grade::TopGrade - 1) {
            carried = Config::GetInteger(ConfigCode::RANK_MODE_TOP_GRADE_INIT, 0);
        }
        onGoingEntryUserCount = 0;
        RankStatistics::Clear();
        RankCellTrend::Clear();
        if (CommunityItem::IsOpened()) CommunityItem::ClearRankDatas();
    }
    HttpSeasonStart(carried);
}

// Needs a held record; UpdateSeason has checked that. Returns at once when the current group is
// still valid, otherwise it announces the new group and sets the alarm to its end.
void Rank::Service::BalanceChange() {
    const Ref<RankMode::BalanceGroup> ongoing = onGoingRank->OnGoingBalanceGroup();
    if (ongoing && ongoing->IsCurrentBalance()) return;
    const Ref<RankMode::BalanceGroup> group = onGoingRank->Mode()->CalculateCurrentBalancesGroup();
    if (!group) {
        onGoingRank = nullptr;
        return ClientErrorLogHandler::OnErrorLog(Error::Rank_BalanceChange_Null_Group);
    }
    Core::GlobalEventManager::Notify(Category::Rank, RankType::BalanceChange);
    Core::GlobalEventManager::Notify(Category::Rank, RankType::Update);
    ScheduleUpdate(group->EndAt);
}

void Rank::Service::HttpSeasonStart(int32_t nextInitGrade) {
    const Ref<RankMode> current = RankMode::IsOpened() ? RankMode::CalculateCurrentData() : nullptr;
    // Sent before onGoingRank is cleared, so listeners can still read the season that ended.
    Core::GlobalEventManager::Notify(Category::Rank, RankType::SeasonOff);
    Core::GlobalEventManager::Notify(Category::Rank, RankType::Update);
    if (!current) {
        onGoingRank = nullptr;
        // Passing null sets the alarm for the next season's start.
        SetOnGoingSeason(nullptr);
        return;
    }
    onGoingRank = nullptr;
    Core::GlobalEventManager::Notify(Category::System, Core::GlobalEvents::SystemType::LoadingStart);
    const int64_t seasonId = current->Code();
    // Past seasons are dealt with before the new record exists, so that unplayed ones are closed
    // and played ones are queued by the time SeasonStart is announced.
    Rank::HttpGetPastRankStatus([seasonId, nextInitGrade](HttpResult result) {
        Core::GlobalEventManager::Notify(Category::System, Core::GlobalEvents::SystemType::LoadingFinish);
        if (result != HttpResult::OK) {
            return Core::ExceptHandler::SystemExcept(Error::Rank_HttpSeasonStart_Invalid_Result1, true, EnumName(result));
        }
        if (!IsOpened()) return;
        // The new season starts on the client from the carried grade; the server agrees at the first call.
        const auto record = MakeRef<Rank>(*StatusOf(seasonId, nextInitGrade));
        if (const Ref<UserItem> mine = UserItem::GetMyData()) mine->Ranking().SetGrade(record->grade, record->point);
        // SeasonStart is announced only when the record was accepted; without a running balance
        // group there is no season to enter.
        if (Singleton().SetOnGoingSeason(record)) {
            Core::GlobalEventManager::Notify(Category::Rank, RankType::SeasonStart);
        }
    });
}

}
