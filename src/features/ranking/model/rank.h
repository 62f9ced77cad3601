#pragma once

#include <queue>

#include "content/domain/entity/rank_entities.h"
#include "core/services/contents_singleton.h"
#include "features/ranking/model/rank_mode.h"
#include "runtime/delegate.h"
#include "runtime/enum_names.h"
#include "runtime/time/date_time.h"

namespace Program::Model::Service::Content {

/// The player's record of one ranked season: grade, points, streak and final place. Its service holds the season that
/// runs, the finished seasons that wait to be closed, the match that was started and not completed, and the cache
/// "data/rlc.json"; it makes every server call about the player's own season.
class Rank : public Core::ContentsSingleton<Rank> {
    friend InternalSingleton;
    class Service;

public:
    NUVO_NESTED_ENUM(HttpResult, OK, EXCEPT, NO_AVAILABLE_ONGOING_SEASON, INVALID_GAME_SESSION,
                     NOT_EXISTS_GAME_SESSION, MISS_MATCH_RANK_CELL_THEME, NOT_ENOUGH_RANK_TICKET)

    using ResultCallback = Delegate<void(HttpResult)>;
    using MatchResultType = Domain::Type::MatchResultType;

    /// What the client remembers between runs: the match that was started and not completed, and whether the
    /// briefing shows its first-entry song list.
    class LocalCache {
    public:
        bool IsFirstEnter() const { return isFirstEnter; }
        void SetIsFirstEnter(bool value);
        void SetSession(int64_t seasonId, int64_t sessionId);
        /// -1 unless the stored session belongs to that season.
        int64_t GetSessionId(int64_t seasonId) const { return seasonId == this->seasonId ? sessionId : -1; }
        int64_t SeasonId() const { return seasonId; }
        int64_t SessionId() const { return sessionId; }
        void ClearSession() { SetSession(-1, -1); }
        /// A missing, foreign or damaged file leaves the values as they are.
        void Load();
        void Save() const;

    private:
        int64_t seasonId = -1;
        int64_t sessionId = -1;
        bool isFirstEnter = true;
    };

    explicit Rank(const Domain::Entity::RankStatusEntity& status);

    // The service's side.
    static Ref<Rank> OnGoingData();
    static bool IsSeason() { return static_cast<bool>(OnGoingData()); }
    static bool HasPastSeasons();
    static int64_t CurrentEntryUserCount();
    static int32_t TopRankCondition();
    static constexpr float GradeInterval = 5.0f;
    static LocalCache& Cache();
    /// The start of the next season, in milliseconds; -1 when none is known.
    static int64_t NextSeasonStartAt();
    static Ref<RankMode> CalculateCurrentData() { return RankMode::CalculateCurrentData(); }
    static bool IsCurrentSeasonById(int64_t seasonId);
    static int32_t ConvertViewGrade(int32_t grade) { return 26 - grade; }
    /// RANKING_GRADE_0 + grade; -1 outside 0 to 26.
    static Domain::TextId GetGradeLocaleCodes(int32_t grade);
    static int32_t GetTierByGrade(int32_t grade);

    // The server calls; each answers once, unless a system error dialog takes over.
    static void HttpStart(ResultCallback callback);
    static void HttpComplete(int32_t score, int32_t gimmickGold, ResultCallback callback);
    static void HttpForceLose(ResultCallback callback);
    static void HttpSeasonOff(Delegate<void(HttpResult, Ref<Rank>)> callback);
    static void HttpGetMyRank(ResultCallback callback);
    static void HttpGetCurrentRankSeason(ResultCallback callback);
    static void HttpGetPastRankStatus(ResultCallback callback);
    /// What the season alarm runs: the next balance period, or the next season.
    static void UpdateSeason();

    // The record's side.
    const Ref<RankMode>& Mode() const { return mode; }
    int64_t ModeId() const { return seasonId; }
    Ref<RankMode::BalanceGroup> OnGoingBalanceGroup() const { return mode ? mode->OnGoingBalanceGroup() : nullptr; }
    int64_t StartAt() const { return mode ? mode->StartAt() : 0; }
    int64_t EndAt() const { return mode ? mode->EndAt() : 0; }
    bool IsCurrentSeason() const { return mode && mode->IsCurrentMode(); }
    bool IsParticipated() const { return isParticipated; }
    bool HasAlterFinalRank() const { return hasAlterFinalRank; }
    int32_t Grade() const { return grade; }
    int32_t Point() const { return point; }
    int32_t StreakResult() const { return streakResult; }
    int32_t BestStreakWin() const { return bestStreakWin; }
    int32_t AddPoint() const { return addPoint; }
    double FinalRank() const { return finalRank; }
    void SetFinalRank(double value) { finalRank = value; }
    /// Whether the last match left a change to show: a loss at 0 points shows none.
    bool HasAlterPoint() const { return addPoint != 0 && (point != 0 || addPoint > 0); }

    Ref<RankModeBalance> GetBalance() const { return GetBalance(grade); }
    Ref<RankModeBalance> GetBalance(int32_t grade) const;
    int GetMusicIndex(int64_t musicCode) const;
    /// Sets the pending points of a match's outcome; UpdatePoint adds them.
    void CompleteGame(MatchResultType result, Delegate<void(bool)> callback);
    void UpdatePoint();
    void Dispose() { mode = nullptr; }

private:

    Ref<RankMode> mode;
    int64_t seasonId = -1;
    bool isParticipated = false;
    bool hasAlterFinalRank = false;
    int32_t grade = 0;
    int32_t point = 0;
    int32_t streakResult = 0;
    int32_t bestStreakWin = 0;
    double finalRank = -1;
    int32_t addPoint = 0;
};

class Rank::Service : public Core::ISingleton {
public:
    Service();

    LocalCache cache;
    Ref<Rank> onGoingRank;
    int64_t onGoingEntryUserCount = -1;
    std::deque<Ref<Rank>> pastRanks;
    int32_t topRankCondition = -1;
    int32_t streakWinCondition;
    int32_t streakWinBonus;
    Ref<Domain::Entity::RankGameSessionEntity> session;
    int32_t alarm = -1;

    bool SetOnGoingSeason(Ref<Rank> record);
    void UpdateSeason();
    void BalanceChange();
    void HttpSeasonStart(int32_t nextInitGrade);
    void HttpNotParticipatedSeasonOff(int64_t seasonId, ResultCallback callback);
    void Complete(int32_t score, int32_t gimmickGold, int32_t retries, ResultCallback callback);
    void ScheduleUpdate(int64_t atMs);

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
};

}
