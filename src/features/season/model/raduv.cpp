/*
 * Runs the Raduv mode: its songs and artists, the running season's pick and points, the play
 * session and the settling of finished seasons. The service builds the catalogue on opening;
 * HttpInitialize then fetches the season data step by step and marks the mode ready only after the
 * last step succeeds. HttpStart stores the session that HttpComplete needs and clears. A daily
 * alarm at server midnight drops the season data, so the next HttpInitialize fetches it again.
 * Replies that touch the service first check that it is still open.
 */
#include "features/season/model/raduv.h"

#include "content/domain/code/config_code.h"
#include "content/domain/code/locale_code.h"
#include "content/services/config.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/app/alarm.h"
#include "core/app/app.h"
#include "core/data/model.h"
#include "core/files/client_cache_file.h"
#include "features/player/model/missions/achieve_mission.h"
#include "features/player/model/obtaining_item.h"
#include "features/player/model/user_item.h"
#include "features/season/model/raduv_music_rank_item.h"
#include "features/season/model/raduv_user_rank_item.h"
#include "features/season/model/season_rules.h"
#include "features/stage/model/play_result_token.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/api/raduv_api.h"
#include "features/season/model/reply_items.h"
#include "net/api_code.h"
#include "net/except_handler.h"
#include "net/net_time.h"
#include "runtime/pending.h"

namespace Program::Model::Service::Content {

using Core::ExceptHandler;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::RaduvType;
using Domain::Entity::RaduvGameSession;
using Domain::Entity::RaduvStatus;
using Domain::Type::AnalystClientErrorCode;
using Implement::ClientErrorLogHandler;
namespace ConfigCode = Domain::Code::ConfigCode;
namespace LocaleCode = Domain::Code::LocaleCode;
namespace RaduvApi = Api::Http::Raduv;
using Error = AnalystClientErrorCode;
using HttpHandler = Core::Web::HttpHandler;

namespace {

// Load and Save both pass the player's user id, so the choice is kept for each user.
const Core::ClientCacheFile CacheFile{"smi.json", "RaduvCache"};

/// The refusals that the mode answers itself; the error policy takes every other one.
void PrepareHttpException() {
    ExceptHandler::ClearHandledApiCodes();
    for (const int32_t code : {ApiCode::NOT_TARGET_MUSIC, ApiCode::NOT_MATCH_MUSIC, ApiCode::INVALID_GAME_SESSION}) {
        ExceptHandler::SetHandledApiCode(code);
    }
}

// Keep the refusals in step with PrepareHttpException: a code registered there but not listed here
// would reach the caller as a bare EXCEPT. A missing handler is EXCEPT as well.
Raduv::HttpResult GetResult(const Ref<HttpHandler>& handle) {
    if (!handle) return Raduv::HttpResult::EXCEPT;
    switch (handle->Status()) {
        case ApiCode::SUCCESS: return Raduv::HttpResult::OK;
        case ApiCode::NOT_TARGET_MUSIC: return Raduv::HttpResult::NOT_TARGET_MUSIC;
        case ApiCode::NOT_MATCH_MUSIC: return Raduv::HttpResult::NOT_MATCH_MUSIC;
        case ApiCode::INVALID_GAME_SESSION: return Raduv::HttpResult::INVALID_GAME_SESSION;
        default: return Raduv::HttpResult::EXCEPT;
    }
}

void Answer(const Raduv::ResultCallback& callback, Raduv::HttpResult result) {
    if (callback) callback(result);
}

}

// The cache file.

void Raduv::LocalCache::SetSelectedDifficult(DifficultType value) {
    // Each change is written at once, so no separate save is needed.
    difficult = value;
    Save();
}

void Raduv::LocalCache::Load() {
    const Json json = CacheFile.Load(UserItem::MyUserId());
    // Without a stored file the current choice stays; a file without the value gives 0.
    if (json.IsNull()) return;
    difficult = static_cast<DifficultType>(Core::JsonHelper::GetPropertyValue<int32_t>(json, "difficult", 0));
}

void Raduv::LocalCache::Save() const {
    Json values = Json::Object();
    values.Set("difficult", static_cast<int32_t>(difficult));
    CacheFile.Save(UserItem::MyUserId(), values);
}

// The catalogue and the record.

int32_t Raduv::StoryBundleCode() { return Singleton().storyBundle->Code(); }
Ref<CdnHelper::CdnAssetBundle> Raduv::StoryBundle() { return Singleton().storyBundle->CdnAssetBundle(); }
Raduv::LocalCache& Raduv::Cache() { return Singleton().cache; }
const OrderedMap<int64_t, Ref<RaduvMusic>>& Raduv::Musics() { return Singleton().All(); }
Ref<RaduvSeason> Raduv::OnGoingSeason() { return Singleton().onGoingSeason; }
// The queue has no value until the first list of past seasons arrives, so unset and empty both
// mean that there is nothing to settle.
bool Raduv::HasPastSeason() {
    const auto& past = Singleton().pastSeasons;
    return past && !past->empty();
}
Ref<RaduvMusic> Raduv::VictoryMusicAtYesterday() { return Singleton().victoryMusicAtYesterday; }
Ref<RaduvArtist> Raduv::GetArtist(int64_t artistCode) { return Singleton().artists.GetOrDefault(artistCode); }
int Raduv::ArtistCount() { return Singleton().artists.Count(); }
const List<Ref<RaduvArtist>>& Raduv::SortedArtistsEnumerator() { return Singleton().sortedArtists; }
const OrderedMap<int64_t, Ref<RaduvArtist>>& Raduv::Artists() { return Singleton().artists; }
Ref<RaduvMusic> Raduv::GetMusic(int64_t code) { return Singleton().GetData(code); }
// Takes the song's code, not the code of the mode's row. A row whose song is missing from the song
// table is found by GetMusic but not here.
Ref<RaduvMusic> Raduv::GetMusicByMusicCode(int64_t musicCode) {
    return Singleton().musicByMusicCode.GetOrDefault(musicCode);
}
bool Raduv::HasMusic(int64_t code) { return Singleton().ContainsKey(code); }
bool Raduv::HasMusicByMusicCode(int64_t musicCode) { return Singleton().musicByMusicCode.ContainsKey(musicCode); }
bool Raduv::IsInitialized() { return Singleton().isInitialized; }

View::UILocale::Data Raduv::GetDifficultLocale(DifficultType difficult) {
    switch (difficult) {
        case DifficultType::Normal: return View::UILocale::Data(Domain::TextId{LocaleCode::RADUV_SONG_SUPPORT_NORMAL});
        case DifficultType::Hard: return View::UILocale::Data(Domain::TextId{LocaleCode::RADUV_SONG_SUPPORT_HARD});
        // Covers None as well as Easy, so a player without a choice gets the text for easy.
        default: return View::UILocale::Data(Domain::TextId{LocaleCode::RADUV_SONG_SUPPORT_EASY});
    }
}

int32_t Raduv::GetDifficultScore(DifficultType difficult) {
    return Rules::SeasonPoints::DifficultyBonus(difficult,
                                                Config::GetInteger(ConfigCode::RADUV_EASY_ADDITIONAL_SCORE, 1, true),
                                                Config::GetInteger(ConfigCode::RADUV_NORMAL_ADDITIONAL_SCORE, 2, true),
                                                Config::GetInteger(ConfigCode::RADUV_HARD_ADDITIONAL_SCORE, 3, true));
}

int32_t Raduv::ComputeContributionScore(int32_t score) {
    // A divisor configured as 0 counts no score: the difficulty's points alone are still earned.
    const int32_t perScore = Config::GetInteger(ConfigCode::RADUV_POINT_PER_SCORE, 10000, true);
    // The division drops the remainder: at 10000 a point, a score of 25000 gives 2 and 9999 gives
    // 0.
    return perScore == 0 ? 0 : score / perScore;
}

// Opening and closing.

void Raduv::Service::OpenSingleton() {
    // The catalogue has to be filled first, since the map by song code and the artists are both
    // built from it.
    InitContents();
    for (const Ref<Domain::Asset::RaduvModeData>& row : MVC::Model<int64_t, Domain::Asset::RaduvModeData>::Values()) {
        if (row && !ContainsKey(row->code)) BaseData().Set(row->code, MakeRef<RaduvMusic>(row));
    }
    for (const auto& [code, music] : All()) {
        // Such a row stays in the catalogue under its own code but cannot be reached by song code.
        if (!music->GetMusic()) continue;
        // The first row of a song keeps the place; a later one is logged and left out of this map
        // only.
        if (musicByMusicCode.ContainsKey(music->MusicCode())) {
            ClientErrorLogHandler::OnErrorLog(Error::Raduv_CreateRaduvMusicByMusicCode_Already_Music_Code,
                                              music->MusicCode());
            continue;
        }
        musicByMusicCode.Set(music->MusicCode(), music);
    }
    CreateArtists();
    GlobalEventManager::Regist(Category::Raduv, RaduvType::Pick, {this, &Service::FunctionPick});
    GlobalEventManager::Regist(Category::Raduv, RaduvType::Reset, {this, &Service::FunctionReset});
    // No alarm is set while the server clock gives a negative time. Date cuts the time of day off,
    // so at 15:30 the alarm goes to 00:00 of the next day.
    if (Core::NetTime::TimeMs() >= 0) ScheduleSeasonOff(Core::NetTime::Time().Date().AddDays(1));
    storyBundle = MakeRef<SeasonStoryBundle>(ConfigCode::RADUV_STORY_BUNDLE,
                                             CdnHelper::CdnDownloadFileType::AssetBundleRaduvStory,
                                             CdnHelper::RaduvStoryBundleItem{});
    storyBundle->Init();
    downloadContents = MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, SeasonStoryBundle>>("RaduvStory");
    downloadContents->Init(0.03);
    if (storyBundle->CdnAssetBundle()) downloadContents->AddTContent(storyBundle);
}

// Groups the catalogue by artist. A song with two artists is added to both entries, and each
// artist gets one entry, made at the first song that names them. The map and the sorted list share
// the same entries.
void Raduv::Service::CreateArtists() {
    for (const auto& [code, music] : All()) {
        const Ref<Music>& song = music->GetMusic();
        if (!song || song->ArtistCount() < 1 || !Artist::IsOpened()) continue;
        for (int index = 0; index < song->ArtistCount(); ++index) {
            const Ref<Artist> artist = Artist::GetContent(song->GetArtistCode(index));
            if (!artist) continue;
            Ref<RaduvArtist> entry = artists.GetOrDefault(artist->Code());
            if (!entry) {
                entry = MakeRef<RaduvArtist>(artist);
                artists.Set(artist->Code(), entry);
                sortedArtists.Add(entry);
            }
            entry->AddMusic(music);
        }
    }
    // Entries were added in the order in which their songs turned up, so the display order is set
    // once all are known.
    sortedArtists.Sort([](const Ref<RaduvArtist>& left, const Ref<RaduvArtist>& right) {
        return left->ArtistDisplayIndex() < right->ArtistDisplayIndex();
    });
    for (const auto& [code, artist] : artists) {
        if (!artist)
            ClientErrorLogHandler::OnErrorLog(Error::Raduv_CreateRaduvArtists_Null_Artist, code);
        else artist->SortMusic();
    }
}

void Raduv::Service::CloseSingleton() {
    // The start-up coroutine is stopped first, so that it does not resume on a service whose data
    // is being cleared.
    if (initializing) CoroutineTaskManager::RemoveTask(initializing);
    // An alarm of -1 means that none is set. Removing it keeps the midnight chain from going on
    // after the close.
    if (alarm != -1 && Alarm::IsOpened()) Alarm::Remove(alarm);
    alarm = -1;
    if (downloadContents) downloadContents->Release();
    if (storyBundle) storyBundle->Release();
    GlobalEventManager::Unregist(Category::Raduv, RaduvType::Pick, {this, &Service::FunctionPick});
    GlobalEventManager::Unregist(Category::Raduv, RaduvType::Reset, {this, &Service::FunctionReset});
    // The sorted list holds the same entries, so disposing them through the map is enough; it has
    // to happen before the map is cleared.
    for (const auto& [code, artist] : artists) artist->Dispose();
    artists.Clear();
    sortedArtists.Clear();
    musicByMusicCode.Clear();
    Dispose();
    pastSeasons.reset();
    session = nullptr;
    onGoingSeason = nullptr;
    victoryMusicAtYesterday = nullptr;
    isInitialized = false;
}

// The midnight of the server clock.

void Raduv::Service::ScheduleSeasonOff(DateTime at) {
    if (!Alarm::IsOpened()) return;
    // Only the date is captured. The service is looked up again when the alarm fires, since it may
    // have closed by then.
    alarm = Alarm::Add(at, [at] {
        if (IsOpened()) Singleton().FunctionSeasonOff(at);
    });
}

// Reset goes out before SeasonOff, so listeners of SeasonOff already find the old season data
// dropped. The next alarm is counted from the planned time and not from now, so one that fires
// late does not shift the following ones. A listener may have closed the service, which is why it
// is checked before scheduling.
void Raduv::Service::FunctionSeasonOff(DateTime at) {
    GlobalEventManager::Notify(Category::Raduv, RaduvType::Reset);
    GlobalEventManager::Notify(Category::Raduv, RaduvType::SeasonOff);
    if (IsOpened()) ScheduleSeasonOff(at.AddDays(1));
}

// Drops what belongs to the season and keeps the catalogue and a play session. With the flag
// cleared, HttpInitialize runs its steps again instead of answering at once.
void Raduv::Service::FunctionReset(const Core::EventValues&) {
    if (pastSeasons) pastSeasons->clear();
    onGoingSeason = nullptr;
    victoryMusicAtYesterday = nullptr;
    isInitialized = false;
}

// HttpPick and HttpReset both send this event and check for a running season beforehand, so
// finding none here is treated as a system error.
void Raduv::Service::FunctionPick(const Core::EventValues&) {
    if (!onGoingSeason) return ExceptHandler::SystemExcept(Error::Raduv_Function_Pick_Null_OnGoingSeason);
    onGoingSeason->ClearPick();
}

// The start-up sequence.

void Raduv::HttpInitialize(ResultCallback callback) {
    Service& service = Singleton();
    // Both are checked: the flag tells that the steps finished, the season that its data is there.
    if (service.isInitialized && service.onGoingSeason) return Answer(callback, HttpResult::OK);
    // A call during a running start-up drops that run and begins anew with the new callback.
    if (service.initializing) CoroutineTaskManager::RemoveTask(service.initializing);
    service.initializing = CoroutineTaskManager::AddTask(service.Initialize(std::move(callback)));
}

// Runs the steps one after another and stops at the first that is not OK. The flag is set only at
// the end, so after a failure the next HttpInitialize begins again from the first step.
Task Raduv::Service::Initialize(ResultCallback callback) {
    using Step = Delegate<void(ResultCallback)>;
    // The steps share one callback type so that the loop can treat them alike; the two rank calls
    // have result types of their own, which are translated to this mode's.
    const Step steps[] = {
        {this, &Service::HttpGetPastRaduvStatus},
        {this, &Service::HttpGetRaduvStatus},
        {this, &Service::HttpGetVictoryMusicAtYesterday},
        [](ResultCallback done) {
            RaduvMusicRankItem::HttpGetMyMusicRank([done](RaduvMusicRankItem::HttpResult result) {
                done(result == RaduvMusicRankItem::HttpResult::OK ? HttpResult::OK : HttpResult::EXCEPT);
            });
        },
        [](ResultCallback done) {
            RaduvUserRankItem::HttpGetMyRank([done](RaduvUserRankItem::HttpResult result) {
                done(result == RaduvUserRankItem::HttpResult::OK ? HttpResult::OK : HttpResult::EXCEPT);
            });
        },
    };
    for (const Step& step : steps) {
        // Each step needs a fresh reply, which the coroutine waits on until the step's callback
        // runs. A reply that finds the service closed does not answer; CloseSingleton removes the
        // waiting task.
        Pending<HttpResult> reply;
        step(reply.Callback());
        if (const HttpResult result = co_await reply; result != HttpResult::OK) {
            // The exact result is kept only in the log, as the caller gets EXCEPT for any failed
            // step.
            ClientErrorLogHandler::OnErrorLog(Error::Raduv_HttpCoroutineInitialize_Invalid_Result, EnumName(result));
            // Cleared before answering: a callback that calls HttpInitialize again would otherwise
            // remove the task it is running in.
            initializing = {};
            co_return Answer(callback, HttpResult::EXCEPT);
        }
    }
    initializing = {};
    isInitialized = true;
    Answer(callback, HttpResult::OK);
}

// Splits the finished seasons in two. Those the player took part in are queued for HttpSeasonOff;
// the others are settled here at once, and the answer waits for all of these requests.
void Raduv::Service::HttpGetPastRaduvStatus(ResultCallback callback) {
    PrepareHttpException();
    RaduvApi::GetPastRaduvStatus([callback](Ref<HttpHandler> handle, Ref<List<Ref<RaduvStatus>>> statuses) {
        if (!IsOpened()) return;
        const HttpResult result = GetResult(handle);
        // No list means nothing to count down, so the result of the reply goes out directly.
        if (!statuses) return Answer(callback, result);
        Service& service = Singleton();
        if (!service.pastSeasons) service.pastSeasons.emplace();
        struct Countdown : Object {
            int left = 0;
        };
        // Shared by the replies below and counts the seasons still open. With one null status, one
        // season played and one not played it goes 3, 2, 1, and the reply for the last one brings
        // it to 0 and answers.
        const auto countdown = MakeRef<Countdown>();
        countdown->left = statuses->Count();
        bool waits = false;
        for (const Ref<RaduvStatus>& status : *statuses) {
            if (!status) {
                ClientErrorLogHandler::OnErrorLog(Error::Raduv_HttpGetPastRaduvStatus_Null_Status);
                --countdown->left;
                continue;
            }
            const auto season = MakeRef<RaduvSeason>(*status);
            if (season->IsParticipated()) {
                service.pastSeasons->push_back(season);
                --countdown->left;
                continue;
            }
            waits = true;
            service.HttpNotParticipatedSeasonOff(season, [countdown, callback, result] {
                if (--countdown->left == 0) Answer(callback, result);
            });
        }
        // Answers here only if no request was sent, which includes an empty list. Otherwise the
        // last reply answers, and without the flag a reply that came at once would make the caller
        // hear twice.
        if (!waits && countdown->left == 0) Answer(callback, result);
    });
}

// The outcome of the request is not examined: a failed one counts down like a successful one, so
// it does not hold up the start.
void Raduv::Service::HttpNotParticipatedSeasonOff(const Ref<RaduvSeason>& season, Delegate<void()> callback) {
    PrepareHttpException();
    RaduvApi::SeasonOff(season->SeasonId(), [callback](Ref<HttpHandler>, Ref<RaduvStatus>) {
        AchieveMission::SetUpdateDirty(Domain::Type::AchieveType::RaduvArtistVictory);
        if (callback) callback();
    });
}

void Raduv::Service::HttpGetRaduvStatus(ResultCallback callback) {
    PrepareHttpException();
    RaduvApi::GetRaduvStatus([callback](Ref<HttpHandler> handle, Ref<RaduvStatus> status) {
        if (!IsOpened()) return;
        HttpResult result = GetResult(handle);
        if (status) {
            // The season is stored first, so that it is in place when the player's profile updates
            // its pick.
            Singleton().onGoingSeason = MakeRef<RaduvSeason>(*status);
            if (const Ref<UserItem> mine = UserItem::GetMyData()) mine->Raduv().UpdatePick();
        } else {
            ClientErrorLogHandler::OnErrorLog(Error::Raduv_HttpGetRaduvStatus_Null_Status);
            // Without a status there is no season to run, so even a successful reply counts as a
            // failure and stops the start-up.
            result = HttpResult::EXCEPT;
        }
        Answer(callback, result);
    });
}

void Raduv::Service::HttpGetVictoryMusicAtYesterday(ResultCallback callback) {
    PrepareHttpException();
    RaduvApi::GetVictoryMusic(1, [callback](Ref<HttpHandler> handle, int64_t musicCode) {
        if (!IsOpened()) return;
        Service& service = Singleton();
        if (handle && handle->Status() == ApiCode::SUCCESS) {
            // A song that the catalogue lacks gives null but still OK, so VictoryMusicAtYesterday
            // can be empty after a successful start.
            service.victoryMusicAtYesterday = service.musicByMusicCode.GetOrDefault(musicCode);
            return Answer(callback, HttpResult::OK);
        }
        ClientErrorLogHandler::OnErrorLog(Error::Raduv_HttpGetVictoryMusicAtYesterday_Invalid_Result);
        service.victoryMusicAtYesterday = nullptr;
        Answer(callback, GetResult(handle));
    });
}

// The pick.

void Raduv::HttpPick(int64_t artistCode, int64_t musicCode, ResultCallback callback) {
    PrepareHttpException();
    RaduvApi::Pick(artistCode, musicCode, [artistCode, musicCode, callback](Ref<HttpHandler> handle) {
        if (!IsOpened()) return;
        const HttpResult result = GetResult(handle);
        if (result != HttpResult::OK) {
            ClientErrorLogHandler::OnErrorLog(Error::Raduv_HttpPick_Invalid_Result1, EnumName(result));
            return Answer(callback, result);
        }
        const Ref<RaduvSeason> season = Singleton().onGoingSeason;
        if (!season) return ExceptHandler::SystemExcept(Error::Raduv_HttpPick_Null_OnGoingSeason);
        // Listeners see the record without a song before the new pick is stored.
        GlobalEventManager::Notify(Category::Raduv, RaduvType::Pick);
        // Has to follow the event: FunctionPick clears the season's pick, and would wipe the new
        // one if the order were turned round.
        season->SetPick(artistCode, musicCode);
        RaduvMusicRankItem::HttpGetMyMusicRank([callback](RaduvMusicRankItem::HttpResult music) {
            if (music != RaduvMusicRankItem::HttpResult::OK) {
                ClientErrorLogHandler::OnErrorLog(Error::Raduv_HttpPick_Invalid_Result2, EnumName(music));
                return Answer(callback, HttpResult::EXCEPT);
            }
            RaduvUserRankItem::HttpGetMyRank([callback](RaduvUserRankItem::HttpResult fans) {
                if (fans != RaduvUserRankItem::HttpResult::OK) {
                    ClientErrorLogHandler::OnErrorLog(Error::Raduv_HttpPick_Invalid_Result3, EnumName(fans));
                    return Answer(callback, HttpResult::EXCEPT);
                }
                Answer(callback, HttpResult::OK);
            });
        });
    });
}

void Raduv::HttpReset(ResultCallback callback) {
    PrepareHttpException();
    RaduvApi::Reset([callback](Ref<HttpHandler> handle) {
        if (!IsOpened()) return;
        const HttpResult result = GetResult(handle);
        if (!Singleton().onGoingSeason) return ExceptHandler::SystemExcept(Error::Raduv_Http_Reset_Null_OnGoingSeason);
        // Pick and not Reset: Pick clears only the chosen song, while Reset would drop the whole
        // season and force a new start-up.
        GlobalEventManager::Notify(Category::Raduv, RaduvType::Pick);
        Answer(callback, result);
    });
}

// The play.

void Raduv::HttpStart(ResultCallback callback) {
    // The choice comes from the local cache, so a difficulty has to be selected before a play can
    // start.
    const DifficultType difficult = Singleton().cache.SelectedDifficult();
    if (difficult == DifficultType::None) return ExceptHandler::SystemExcept(Error::Raduv_HttpStart_None_Difficult);
    PrepareHttpException();
    RaduvApi::Start(difficult, [callback](Ref<HttpHandler> handle, Ref<RaduvGameSession> session) {
        if (!IsOpened()) return;
        const HttpResult result = GetResult(handle);
        // Stored even when null, so that a failed start does not leave an earlier session for
        // HttpComplete to use.
        Singleton().session = session;
        if (!session) return ExceptHandler::SystemExcept(Error::Raduv_HttpStart_Null_Session);
        // Items in the reply are added before the answer, so the caller already finds them in
        // place.
        ObtainingItem::AddToClient(ObtainingItem::Parse(handle->Response()->Spms()));
        Answer(callback, result);
    });
}

void Raduv::HttpRevive(ResultCallback callback) {
    PrepareHttpException();
    RaduvApi::Revive([callback](Ref<HttpHandler> handle) {
        if (!IsOpened()) return;
        // A reply with a negative status is not searched for items.
        if (handle && handle->Status() >= 0) TakeReplyItems(handle);
        Answer(callback, GetResult(handle));
    });
}

void Raduv::HttpComplete(int32_t score, CompleteCallback callback) {
    Singleton().Complete(score, Config::ServerAutoRetryLimit(), std::move(callback));
}

void Raduv::Service::Complete(int32_t score, int32_t retries, CompleteCallback callback) {
    const DifficultType difficult = cache.SelectedDifficult();
    // The session comes from HttpStart and stays until a completion succeeds, since each repeat
    // builds its token from it again.
    if (!session) return ExceptHandler::SystemExcept(Error::Raduv_HttpComplete_Null_Session);
    using JWTHelper::InGameResultPayload;
    InGameResultPayload payload(JWTHelper::Payload::CurrentIssuer(), JWTHelper::Payload::SubjectType::Raduv,
                                session->objectId, score, std::nullopt, -1);
    // Read once for this attempt and captured by the reply, so the points added below match the
    // difficulty that was sent even if the player changes the choice meanwhile.
    payload.Difficult = difficult;
    const JWTHelper::Header header;
    const std::string token = JWTHelper::TokenGenerator::GetToken(&header, &payload);
    if (token.empty()) return ExceptHandler::SystemExcept(Error::Raduv_HttpComplete_Null_Token);
    PrepareHttpException();
    RaduvApi::Complete(token, [this, score, retries, difficult, callback](Ref<HttpHandler> handle,
                                                                         Ref<RaduvGameSession>) {
        if (!IsOpened()) return;
        if (!handle || handle->Status() != ApiCode::SUCCESS) {
            // With a limit of 3 the score is sent up to four times, once and then three repeats,
            // before the network error is raised.
            if (retries >= 1) return Complete(score, retries - 1, callback);
            // The first action sends the score again with one repeat left, and the second resets
            // the app. The caller's callback is not called on failure.
            return ExceptHandler::NetworkExcept(
                handle ? handle->Status() : -1, "", "", "", "", [this, score, callback] { Complete(score, 1, callback); },
                [] { App::Reset(); });
        }
        // A score of 0 earns nothing, not even the points for the difficulty.
        if (score > 0) {
            // Both figures come from the sheets' settings: their sum stops at the end of 32 bits as the points do.
            const int32_t add = ObtainingItem::AddCount(GetDifficultScore(difficult), ComputeContributionScore(score));
            // The season and the player's rank entry get the same amount, so both stay in step
            // without a new fetch. With 3 points for the difficulty and 10000 score a point, 25000
            // adds 3 + 2 = 5.
            if (onGoingSeason) onGoingSeason->AddPoint(add);
            if (const Ref<RaduvUserRankItem> mine = RaduvUserRankItem::MyItem()) mine->AddPoint(add);
        }
        const auto transaction = TakeReplyItems(handle);
        // Another HttpComplete without a new HttpStart now ends at the session check and is not
        // sent.
        session = nullptr;
        if (callback) callback(HttpResult::OK, transaction);
    });
}

// Settling a finished season.

void Raduv::HttpSeasonOff(SeasonOffCallback callback) {
    const auto answer = [callback](HttpResult result, Ref<RaduvSeason> season) {
        if (callback) callback(result, std::move(season));
    };
    if (!HasPastSeason()) {
        ClientErrorLogHandler::OnErrorLog(Error::Raduv_HttpSeasonOff_Hasnt_PastSeason);
        return answer(HttpResult::EXCEPT, nullptr);
    }
    auto& queue = *Singleton().pastSeasons;
    const Ref<RaduvSeason> oldest = queue.front();
    // The reference was copied above, so the season outlives its place in the queue. It leaves
    // before the request is sent, so a second call in the meantime takes the next season and not
    // the same one.
    queue.pop_front();
    if (!oldest) return ExceptHandler::SystemExcept(Error::Raduv_HttpSeasonOff_Null_PastSeason);
    PrepareHttpException();
    RaduvApi::SeasonOff(oldest->SeasonId(), [answer](Ref<HttpHandler> handle, Ref<RaduvStatus> status) {
        if (!IsOpened()) return;
        const HttpResult result = GetResult(handle);
        if (!status) return ExceptHandler::SystemExcept(Error::Raduv_HttpSeasonOff_Null_Status);
        // The caller gets a season built from the reply and not the queued one, so it shows the
        // record as the server returned it.
        const auto settled = MakeRef<RaduvSeason>(*status);
        AchieveMission::SetUpdateDirty(Domain::Type::AchieveType::RaduvArtistVictory);
        answer(result, settled);
    });
}

}
