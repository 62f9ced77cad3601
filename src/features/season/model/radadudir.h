#pragma once

#include <deque>
#include <optional>

#include "content/cdn/cdn_download_contents_bundle.h"
#include "content/domain/entity/radadudir_entities.h"
#include "content/domain/type/rank_types.h"
#include "core/events/global_event_manager.h"
#include "core/services/contents_singleton.h"
#include "features/season/model/radadudir_balance.h"
#include "features/season/model/radadudir_result.h"
#include "features/season/model/radadudir_reward.h"
#include "features/season/model/radadudir_season.h"
#include "features/season/model/radadudir_statistics.h"
#include "features/season/model/season_story_bundle.h"
#include "runtime/task.h"

namespace Program::Model::Service::Content {

/// The player's record of one concert season: the season with its four songs and the player's entry in its
/// leaderboard. Its service runs the mode: the record of the season that runs, the finished seasons that wait to be
/// settled, the play in progress, and the watch on the season's end.
class Radadudir : public Core::ContentsSingleton<Radadudir> {
    friend InternalSingleton;
    class Service;

public:
    using HttpResult = RadadudirResult;
    using ResultCallback = Delegate<void(HttpResult)>;
    using ListCallback = RadadudirStatistics::ListCallback;
    using RankModeType = Domain::Type::RankModeType;

    /// A finished season that waits to be settled.
    struct PastSeason : Object {
        int64_t SeasonId = -1;
        int32_t TotalScore = 0;
        /// -1 when the server gives none.
        double FinalRank = -1;

        static Ref<PastSeason> Of(const Domain::Entity::RadadudirStatisticsEntity& entity);
    };

    explicit Radadudir(Ref<RadadudirStatistics> statistics);

    // The service's side.
    static bool IsSeason() { return static_cast<bool>(OnGoingSeason()); }
    static Ref<Radadudir> OnGoingSeason();
    static bool HasPastSeason();
    static int32_t StoryCode();
    static Ref<CdnHelper::CdnAssetBundle> Story();
    static Ref<RadadudirSeason> GetCurrentSeason() { return RadadudirSeason::GetCurrentData(); }
    /// Settles the finished seasons (at once those the player never scored in), then loads the player's entry and
    /// place in the season that runs; at once while that is loaded.
    static void HttpIniaizlie(ResultCallback callback);
    static void HttpStart(int64_t musicCode, ResultCallback callback);
    static void HttpRevive(ResultCallback callback);
    /// 0 for a lost play, which is not reported.
    static void HttpComplete(int32_t score, ResultCallback callback);
    /// Settles the oldest finished season.
    static void HttpSeasonOff(Delegate<void(HttpResult, Ref<PastSeason>)> callback);
    static int64_t OnGoingEntryUserCount() { return RadadudirStatistics::OnGoingEntryUserCount(); }
    static int TopRankCondition() { return RadadudirStatistics::TopRankCondition(); }
    static int DisplaySize() { return RadadudirStatistics::DisplaySize(); }
    static bool CheckNeedCall(int page) { return RadadudirStatistics::CheckNeedCall(page); }
    static void GetList(int page, ListCallback callback) { RadadudirStatistics::GetList(page, std::move(callback)); }
    static void GetNearList(int rank, int count, ListCallback callback) {
        RadadudirStatistics::GetNearList(rank, count, std::move(callback));
    }
    static void GetMyNearList(ListCallback callback) { RadadudirStatistics::GetMyNearList(std::move(callback)); }
    static void HttpGetMyRank(ResultCallback callback) { RadadudirStatistics::HttpGetMyRank(std::move(callback)); }
    static Ref<RadadudirBalance> GetBalanceData(RankModeType type) { return RadadudirBalance::GetData(type); }
    static Ref<RadadudirReward> GetRewardAtRank(int32_t rank) { return RadadudirReward::GetDataAtRank(rank); }

    // The record's side.
    const Ref<RadadudirSeason>& Season() const { return season; }
    const Ref<RadadudirStatistics>& Statistics() const { return statistics; }
    int64_t SeasonId() const { return season ? season->Code() : -1; }
    DateTime StartAt() const { return season ? season->StartAt() : DateTime::MinValue; }
    DateTime EndAt() const { return season ? season->EndAt() : DateTime::MinValue; }
    /// Empty without a season.
    List<Ref<Music>> MusicList() const { return season ? season->MusicList() : List<Ref<Music>>(); }
    bool IsCurrentSeason() const { return season && season->IsCurrentSeason(); }
    int64_t Code() const { return statistics ? statistics->Code() : 0; }
    std::string Nickname() const { return statistics ? statistics->Nickname() : std::string(); }
    std::string CommunityName() const { return statistics ? statistics->CommunityName() : std::string(); }
    int32_t State() const { return statistics ? statistics->State() : 0; }
    int32_t Page() const { return statistics ? statistics->Page() : -1; }
    double Rank() const { return statistics ? statistics->Rank() : -1; }
    Ref<List<int32_t>> Score() const { return statistics ? statistics->Score() : nullptr; }
    int32_t TotalScore() const { return statistics ? statistics->TotalScore() : -1; }
    /// The season's song of that match mode; none beyond its songs.
    Ref<Music> GetMusic(RankModeType type) const;
    /// Keeps a better score on the song; a song of another season is logged.
    void SetScore(int64_t musicCode, int32_t score);
    void Dispose();

private:
    Ref<RadadudirSeason> season;
    Ref<RadadudirStatistics> statistics;
};

class Radadudir::Service : public Core::ISingleton {
public:
    bool initialize = false;
    TaskHandle initializing;
    Ref<Radadudir> onGoingSeason;
    std::optional<std::deque<Ref<PastSeason>>> pastSeasons;
    Ref<Domain::Entity::RadadudirGameSessionEntity> session;
    Ref<SeasonStoryBundle> story;
    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, SeasonStoryBundle>> downloadContents;

    Task Initialize(ResultCallback callback);
    void HttpGetPastSeason(ResultCallback callback);
    void HttpNoParticipateSeasonOff(int64_t seasonId, ResultCallback callback);
    bool SetOnGoingSeason(Ref<Radadudir> record);
    void UpdateSeason();
    void Complete(int32_t score, int32_t retries, ResultCallback callback);

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
    void FunctionReset(const Core::EventValues& values);
};

}
