/*
 * Runs a season mode from start-up to settlement. HttpIniaizlie loads three things in turn: the
 * finished seasons, the player's statistics, from which the running season's record is built, and
 * the player's rank. A play then goes through HttpStart, which keeps a session, and HttpComplete,
 * which reports the score against that session and writes the server's reply into the record. The
 * Service singleton holds the state these steps share, so replies that touch it first check that
 * it is still open. When a season ends, an alarm clears the loaded flag, and the next
 * HttpIniaizlie loads everything again.
 */
#include "features/season/model/radadudir.h"

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/app/alarm.h"
#include "core/app/app.h"
#include "features/player/model/missions/achieve_mission.h"
#include "features/player/model/obtaining_item.h"
#include "features/stage/model/play_result_token.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/api/radadudir_api.h"
#include "features/season/model/reply_items.h"
#include "net/api_code.h"
#include "net/except_handler.h"
#include "runtime/format.h"
#include "runtime/pending.h"

namespace Program::Model::Service::Content {

using Core::ExceptHandler;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::RadadudirType;
using Domain::Entity::RadadudirGameSessionEntity;
using Domain::Entity::RadadudirStatisticsEntity;
using Domain::Type::AnalystClientErrorCode;
using Implement::ClientErrorLogHandler;
using Error = AnalystClientErrorCode;
namespace ConfigCode = Domain::Code::ConfigCode;
namespace RadadudirApi = Api::Http::Radadudir;
using HttpHandler = Core::Web::HttpHandler;

namespace {

// Lets callers pass an empty callback, so the request code can answer without testing for one.
void Answer(const Radadudir::ResultCallback& callback, Radadudir::HttpResult result) {
    if (callback) callback(result);
}

}

// The record.

Ref<Radadudir::PastSeason> Radadudir::PastSeason::Of(const RadadudirStatisticsEntity& entity) {
    const auto past = MakeRef<PastSeason>();
    past->SeasonId = entity.seasonId;
    past->TotalScore = entity.score;
    past->FinalRank = entity.finalRank.value_or(-1);
    return past;
}

// The season is declared before the statistics, so it is initialised first and reads the parameter
// before it is moved from. Reversing the two fields in the class would make this look at a
// moved-from reference. Without statistics or an opened RadadudirSeason the record has no season.
Radadudir::Radadudir(Ref<RadadudirStatistics> statistics)
    : season(statistics && RadadudirSeason::IsOpened() ? RadadudirSeason::GetData(statistics->SeasonId()) : nullptr),
      statistics(std::move(statistics)) {}

// The mode's numeric value serves directly as the index into the season's song list.
Ref<Music> Radadudir::GetMusic(RankModeType type) const {
    if (!season) return nullptr;
    return season->MusicList().GetOrDefault(static_cast<int>(type));
}

// The song's position in the season's list is also the slot its score is stored under, so the code
// is first turned into an index. Without a season the index stays -1, and the call is logged as an
// invalid music code.
void Radadudir::SetScore(int64_t musicCode, int32_t score) {
    const int index = season ? season->MusicList().FindIndex([musicCode](const Ref<Music>& music) {
        return music && music->Code() == musicCode;
    })
                             : -1;
    if (index < 0) {
        return ClientErrorLogHandler::OnErrorLog(Error::Radadudir_SetScore_Invalid_MusicCode,
                                                 Format("Code : {0}", musicCode), Format("Score : {0}", score));
    }
    if (!statistics) return ClientErrorLogHandler::OnErrorLog(Error::Radadudir_SetScore_Null_Statistics);
    statistics->SetScore(index, score);
}

// Anyone still holding the record afterwards gets the getters' fallback values, such as -1 for the
// season and the rank.
void Radadudir::Dispose() {
    season = nullptr;
    statistics = nullptr;
}

// The service's side.

Ref<Radadudir> Radadudir::OnGoingSeason() { return IsOpened() ? Singleton().onGoingSeason : nullptr; }
bool Radadudir::HasPastSeason() {
    const auto& past = Singleton().pastSeasons;
    return past && !past->empty();
}
int32_t Radadudir::StoryCode() { return Singleton().story->Code(); }
Ref<CdnHelper::CdnAssetBundle> Radadudir::Story() { return Singleton().story->CdnAssetBundle(); }

// The story bundle is initialised before it is asked for its asset bundle, and it joins the
// download list only if it has one.
void Radadudir::Service::OpenSingleton() {
    GlobalEventManager::Regist(Category::Radadudir, RadadudirType::Reset, {this, &Service::FunctionReset});
    story = MakeRef<SeasonStoryBundle>(ConfigCode::RADADUDIR_STORY_BUNDLE,
                                       CdnHelper::CdnDownloadFileType::AssetBundleRadadudirStory,
                                       CdnHelper::RadadudirStoryItem{});
    story->Init();
    downloadContents = MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, SeasonStoryBundle>>("RadadudirStory");
    downloadContents->Init(0.03);
    if (story->CdnAssetBundle()) downloadContents->AddTContent(story);
}

void Radadudir::Service::CloseSingleton() {
    GlobalEventManager::Unregist(Category::Radadudir, RadadudirType::Reset, {this, &Service::FunctionReset});
    // The task has to be removed while its handle is still known, because FunctionReset below
    // simply empties the handle.
    if (initializing) CoroutineTaskManager::RemoveTask(initializing);
    if (downloadContents) downloadContents->Release();
    if (story) story->Release();
    session = nullptr;
    story = nullptr;
    downloadContents = nullptr;
    FunctionReset({});
}

// Serves both the Reset event and CloseSingleton. The record is disposed before it is dropped, so
// that other holders of it are emptied too. The play session is not touched here.
void Radadudir::Service::FunctionReset(const Core::EventValues&) {
    if (onGoingSeason) onGoingSeason->Dispose();
    pastSeasons.reset();
    initializing = {};
    onGoingSeason = nullptr;
    initialize = false;
}

// The start-up sequence.

void Radadudir::HttpIniaizlie(ResultCallback callback) {
    Service& service = Singleton();
    if (service.initialize) return Answer(callback, HttpResult::OK);
    // A call made while loading is under way starts the sequence over with its own callback; the
    // replaced task no longer answers the earlier one.
    if (service.initializing) CoroutineTaskManager::RemoveTask(service.initializing);
    service.initializing = CoroutineTaskManager::AddTask(service.Initialize(std::move(callback)));
}

// Each request is wrapped in a Pending, so the coroutine sleeps until the reply arrives. The first
// failure ends the sequence, empties the task handle and passes that result to the callback.
Task Radadudir::Service::Initialize(ResultCallback callback) {
    {
        Pending<HttpResult> past;
        HttpGetPastSeason(past.Callback());
        if (const HttpResult result = co_await past; result != HttpResult::OK) {
            initializing = {};
            co_return Answer(callback, result);
        }
    }
    Pending<HttpResult, Ref<RadadudirStatistics>> mine;
    RadadudirStatistics::HttpGetMyStatistics(mine.Callback());
    const auto [result, statistics] = co_await mine;
    if (result != HttpResult::OK || !statistics) {
        initializing = {};
        // A reply that is OK but carries no statistics is reported as EXCEPT, since no record can
        // be built from it.
        co_return Answer(callback, result != HttpResult::OK ? result : HttpResult::EXCEPT);
    }
    // The record is in place before the rank is requested, and it stays there if that request
    // fails.
    SetOnGoingSeason(MakeRef<Radadudir>(statistics));
    Pending<HttpResult> rank;
    RadadudirStatistics::HttpGetMyRank(rank.Callback());
    const HttpResult ranked = co_await rank;
    initializing = {};
    Answer(callback, ranked);
    // Only a successful rank sets the flag, so after a failure the next HttpIniaizlie runs all
    // three requests again.
    if (ranked == HttpResult::OK) initialize = true;
}

// The record is stored even when it is null, which leaves no running season; that case is logged
// and returns false.
bool Radadudir::Service::SetOnGoingSeason(Ref<Radadudir> record) {
    onGoingSeason = record;
    if (!record) {
        ClientErrorLogHandler::OnErrorLog(Error::Radadudir_SetOnGoingSeason_Not_Exist_NextSeason);
        return false;
    }
    // The watch is never withdrawn: one of an earlier start-up that fires after its season ended says so once more.
    // A record outside every season has no end to watch; its next start-up finds the season that runs then.
    if (Alarm::IsOpened() && record->Season()) {
        // The alarm captures no record. When it fires it checks that the service is open and lets
        // UpdateSeason judge whichever record is held then.
        Alarm::Add(record->EndAt(), [] {
            if (IsOpened()) Singleton().UpdateSeason();
        });
    }
    return true;
}

// Does nothing while the held record is still the current season. Otherwise it marks the data as
// not loaded and empties the queue of finished seasons before telling listeners, so a listener
// that starts up again triggers a fresh load. The ended record itself stays until it is replaced
// or reset.
void Radadudir::Service::UpdateSeason() {
    if (onGoingSeason && onGoingSeason->IsCurrentSeason()) return;
    initialize = false;
    if (pastSeasons) pastSeasons->clear();
    GlobalEventManager::Notify(Category::Radadudir, RadadudirType::SeasonOff);
}

// Sorts the finished seasons into those to settle at once and those to queue for HttpSeasonOff,
// and answers when no row is left open. No rows at all counts as OK.
void Radadudir::Service::HttpGetPastSeason(ResultCallback callback) {
    HandleConcertCodes();
    RadadudirApi::GetPastStatistics([callback](Ref<HttpHandler> handle, Ref<List<Ref<RadadudirStatisticsEntity>>> rows) {
        if (!IsOpened()) return;
        const HttpResult result = ConcertResult(handle);
        if (result != HttpResult::OK) return Answer(callback, result);
        if (!rows || rows->IsEmpty()) return Answer(callback, HttpResult::OK);
        Service& service = Singleton();
        struct Countdown : Object {
            int left = 0;
        };
        // Shared by reference, because the settlement replies arrive after this handler has
        // returned. With three rows, one null, one scored and one unplayed, the loop brings it
        // from 3 to 1 and the settlement reply brings it to 0, which gives the answer.
        const auto countdown = MakeRef<Countdown>();
        countdown->left = rows->Count();
        for (const Ref<RadadudirStatisticsEntity>& row : *rows) {
            if (!row) {
                --countdown->left;
                continue;
            }
            // Added up in 64 bits, so that four large scores cannot overflow a 32-bit sum. Scores
            // of 0, 5, 0 and 0 make 5 and the season is queued; four zeros make it settle at once.
            if (int64_t{row->score1} + row->score2 + row->score3 + row->score4 < 1) {
                // The settlement's result is ignored, so a season that fails to settle does not
                // hold up the start-up.
                service.HttpNoParticipateSeasonOff(row->seasonId, [countdown, callback](HttpResult) {
                    if (--countdown->left == 0) Answer(callback, HttpResult::OK);
                });
                continue;
            }
            if (!service.pastSeasons) service.pastSeasons.emplace();
            // The queue keeps the order of the reply, and HttpSeasonOff takes its front as the
            // oldest season.
            service.pastSeasons->push_back(PastSeason::Of(*row));
            --countdown->left;
        }
        if (countdown->left == 0) Answer(callback, HttpResult::OK);
    });
}

void Radadudir::Service::HttpNoParticipateSeasonOff(int64_t seasonId, ResultCallback callback) {
    HandleConcertCodes();
    RadadudirApi::SeasonOff(seasonId, [callback](Ref<HttpHandler> handle, Ref<RadadudirStatisticsEntity>) {
        Answer(callback, ConcertResult(handle));
    });
}

// The play.

void Radadudir::HttpStart(int64_t musicCode, ResultCallback callback) {
    HandleConcertCodes();
    RadadudirApi::Start(musicCode, [callback](Ref<HttpHandler> handle, Ref<RadadudirGameSessionEntity> session) {
        if (!IsOpened()) return;
        const HttpResult result = ConcertResult(handle);
        if (result == HttpResult::OK) {
            ObtainingItem::AddToClient(ObtainingItem::Parse(handle->Response()->Spms()));
            // Complete needs this session to report a score other than 0.
            Singleton().session = session;
            AchieveMission::SetUpdateDirty(Domain::Type::AchieveType::RadadudirModeTry);
        }
        Answer(callback, result);
    });
}

void Radadudir::HttpRevive(ResultCallback callback) {
    HandleConcertCodes();
    RadadudirApi::Revive([callback](Ref<HttpHandler> handle) {
        if (!IsOpened()) return;
        // Items are taken before the callback is answered, so they are already handled when the
        // caller reacts. A missing handle or a negative status brings none.
        if (handle && handle->Status() >= 0) TakeReplyItems(handle);
        Answer(callback, ConcertResult(handle));
    });
}

void Radadudir::HttpComplete(int32_t score, ResultCallback callback) {
    Singleton().Complete(score, Config::ServerAutoRetryLimit(), std::move(callback));
}

// Reports the score, and calls itself again with one retry less when the server rejects the
// session. The session is kept across those attempts, since each builds its token from it, and is
// dropped once the play is settled or has failed for another reason.
void Radadudir::Service::Complete(int32_t score, int32_t retries, ResultCallback callback) {
    if (score == 0) {
        session = nullptr;
        return Answer(callback, HttpResult::OK);
    }
    // This path goes to the exception handler and does not answer the callback.
    if (!session) return ExceptHandler::SystemExcept(Error::Radadudir_HttpComplete_Null_Session);
    using JWTHelper::InGameResultPayload;
    const InGameResultPayload payload(JWTHelper::Payload::CurrentIssuer(), JWTHelper::Payload::SubjectType::Radadudir,
                                      session->objectId, score, std::nullopt, 0);
    const JWTHelper::Header header;
    const std::string token = JWTHelper::TokenGenerator::GetToken(&header, &payload);
    HandleConcertCodes();
    RadadudirApi::Complete(token, [this, score, retries, callback](Ref<HttpHandler> handle,
                                                                  Ref<RadadudirGameSessionEntity> reply) {
        if (!IsOpened()) return;
        const HttpResult result = ConcertResult(handle);
        if (result == HttpResult::INVALID_GAME_SESSION) {
            // With a limit of 2, three requests are sent before NetworkExcept takes over. Of the
            // two handlers passed to it, the first starts again with a full set of retries and the
            // second resets the app.
            if (retries >= 1) return Complete(score, retries - 1, callback);
            return ExceptHandler::NetworkExcept(
                ApiCode::INVALID_GAME_SESSION, "", "", "", "",
                [this, score, callback] { Complete(score, Config::ServerAutoRetryLimit(), callback); },
                [] { App::Reset(); });
        }
        if (result != HttpResult::OK) {
            session = nullptr;
            return Answer(callback, result);
        }
        // A reply for another play than the one that runs changes nothing.
        if (!reply || !session || reply->objectId != session->objectId) return Answer(callback, HttpResult::EXCEPT);
        if (const auto transaction = TakeReplyItems(handle); transaction && !transaction->IsEmpty()) {
            ObtainingItem::Push(transaction);
        }
        // The song and score come from the server's reply, not from the score passed in. The
        // record can be gone by now, for instance after a Reset event.
        if (onGoingSeason) onGoingSeason->SetScore(reply->musicId, reply->score);
        session = nullptr;
        Answer(callback, HttpResult::OK);
    });
}

// Settling a finished season.

void Radadudir::HttpSeasonOff(Delegate<void(HttpResult, Ref<PastSeason>)> callback) {
    const auto answer = [callback](HttpResult result, Ref<PastSeason> past) {
        if (callback) callback(result, std::move(past));
    };
    if (!HasPastSeason()) return answer(HttpResult::EXCEPT, nullptr);
    auto& queue = *Singleton().pastSeasons;
    // Copied rather than referenced, so the season outlives the pop on the next line. Taking it
    // off the queue before the request means that two calls in a row settle two different seasons.
    const Ref<PastSeason> oldest = queue.front();
    queue.pop_front();
    if (!oldest) return answer(HttpResult::INVALID_PAST_SEASON, nullptr);
    HandleConcertCodes();
    RadadudirApi::SeasonOff(oldest->SeasonId, [answer](Ref<HttpHandler> handle, Ref<RadadudirStatisticsEntity> row) {
        if (!IsOpened()) return;
        // The caller gets the season as the reply describes it, or null when the reply has no row.
        answer(ConcertResult(handle), row ? PastSeason::Of(*row) : nullptr);
    });
}

}
