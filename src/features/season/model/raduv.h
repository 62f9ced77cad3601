#pragma once

#include <deque>
#include <optional>

#include "content/cdn/cdn_download_contents_bundle.h"
#include "content/domain/entity/raduv_entities.h"
#include "core/events/global_event_manager.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"
#include "features/player/model/obtaining_item.h"
#include "features/season/model/raduv_music.h"
#include "features/season/model/raduv_season.h"
#include "features/season/model/season_story_bundle.h"
#include "runtime/enum_names.h"
#include "runtime/task.h"
#include "view/text/ui_locale.h"

namespace Program::Model::Service::Content {

/// The streaming mode: a season a day, in which the player picks an artist and one of its songs and earns points for
/// it with every play. The service holds the mode's song catalogue by artist, the player's record of today's season,
/// the finished seasons that wait to be settled, yesterday's winning song and the play in progress. At every midnight
/// of the server clock it forgets its season state, and the next entry into the mode loads it again.
class Raduv : public Core::ContentsSingleton<Raduv> {
    friend InternalSingleton;
    class Service;

public:
    NUVO_NESTED_ENUM(HttpResult, OK, EXCEPT, NOT_TARGET_MUSIC, NOT_MATCH_MUSIC, INVALID_GAME_SESSION)
    using DifficultType = Domain::Type::DifficultType;
    using ResultCallback = Delegate<void(HttpResult)>;
    using CompleteCallback = Delegate<void(HttpResult, Ref<ObtainingItem::ObtainTransaction>)>;
    using SeasonOffCallback = Delegate<void(HttpResult, Ref<RaduvSeason>)>;

    /// The difficulty the player last chose, kept in "data/smi.json" for the signed-in player.
    class LocalCache {
    public:
        DifficultType SelectedDifficult() const { return difficult; }
        /// Saves at once.
        void SetSelectedDifficult(DifficultType value);
        /// A missing, foreign or damaged file leaves the difficulty as it is.
        void Load();
        void Save() const;

    private:
        DifficultType difficult = DifficultType::Easy;
    };

    static int32_t StoryBundleCode();
    static Ref<CdnHelper::CdnAssetBundle> StoryBundle();
    static LocalCache& Cache();
    /// Every song of the mode by the code of its row, in sheet order.
    static const OrderedMap<int64_t, Ref<RaduvMusic>>& Musics();
    static Ref<RaduvSeason> OnGoingSeason();
    static bool HasPastSeason();
    static Ref<RaduvMusic> VictoryMusicAtYesterday();
    static Ref<RaduvArtist> GetArtist(int64_t artistCode);
    static int ArtistCount();
    /// By display index.
    static const List<Ref<RaduvArtist>>& SortedArtistsEnumerator();
    static const OrderedMap<int64_t, Ref<RaduvArtist>>& Artists();
    static Ref<RaduvMusic> GetMusic(int64_t code);
    static Ref<RaduvMusic> GetMusicByMusicCode(int64_t musicCode);
    static bool HasMusic(int64_t code);
    static bool HasMusicByMusicCode(int64_t musicCode);
    static bool IsInitialized();

    /// The name of a difficulty; Easy's for anything but Normal and Hard.
    static View::UILocale::Data GetDifficultLocale(DifficultType difficult);
    /// The extra points of a play at that difficulty.
    static int32_t GetDifficultScore(DifficultType difficult);
    /// The points that a play's score contributes.
    static int32_t ComputeContributionScore(int32_t score);

    // The server calls. Each answers once, unless a system error dialog takes over.
    /// Loads the finished seasons (settling those the player never scored in), today's season, yesterday's winner
    /// and both ranks; at once while that is loaded.
    static void HttpInitialize(ResultCallback callback);
    static void HttpStart(ResultCallback callback);
    static void HttpRevive(ResultCallback callback);
    /// 0 for a lost play. A failed completion is sent again; the answer is always OK.
    static void HttpComplete(int32_t score, CompleteCallback callback);
    /// Settles the oldest finished season.
    static void HttpSeasonOff(SeasonOffCallback callback);
    static void HttpPick(int64_t artistCode, int64_t musicCode, ResultCallback callback);
    static void HttpReset(ResultCallback callback);
};

class Raduv::Service : public Core::ISingleton, public Core::ContentsMapBase<int64_t, RaduvMusic> {
public:
    OrderedMap<int64_t, Ref<RaduvMusic>> musicByMusicCode;
    OrderedMap<int64_t, Ref<RaduvArtist>> artists;
    List<Ref<RaduvArtist>> sortedArtists;
    LocalCache cache;
    Ref<RaduvSeason> onGoingSeason;
    /// None until the first reply that lists the finished seasons.
    std::optional<std::deque<Ref<RaduvSeason>>> pastSeasons;
    Ref<RaduvMusic> victoryMusicAtYesterday;
    Ref<Domain::Entity::RaduvGameSession> session;
    Ref<SeasonStoryBundle> storyBundle;
    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, SeasonStoryBundle>> downloadContents;
    bool isInitialized = false;
    TaskHandle initializing;
    int32_t alarm = -1;

    Task Initialize(ResultCallback callback);
    void HttpGetPastRaduvStatus(ResultCallback callback);
    void HttpGetRaduvStatus(ResultCallback callback);
    void HttpGetVictoryMusicAtYesterday(ResultCallback callback);
    void HttpNotParticipatedSeasonOff(const Ref<RaduvSeason>& season, Delegate<void()> callback);
    void Complete(int32_t score, int32_t retries, CompleteCallback callback);

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
    void CreateArtists();
    void ScheduleSeasonOff(DateTime at);
    void FunctionSeasonOff(DateTime at);
    void FunctionPick(const Core::EventValues& values);
    void FunctionReset(const Core::EventValues& values);
};

}
