#pragma once

#include "runtime/delegate.h"
#include "runtime/object.h"

namespace Program::Model::Service::Content {

/// What a record of a user's standing shares: whether it still matches the server.
class UserData : public Object {
public:
    bool IsDirty() const { return isDirty; }

    /// How a rank moved: first seen, climbed, fell.
    static constexpr int32_t StateNew = 0, StateUp = 1, StateDown = 2;

    /// Stores the new rank and marks how it moved from the old one: new after none, kept when equal.
    static void ApplyRank(double& rank, int32_t& state, double newRank) {
        const double old = rank;
        rank = newRank;
        if (old == -1) state = StateNew;
        else if (old != newRank) state = old < newRank ? StateDown : StateUp;
    }

protected:
    bool isDirty = true;
};

/// A user's standing in ranked matches: the leaderboard position with its change marker, the grade with its points,
/// and the best ever reached.
class UserRankingData : public UserData {
public:
    int32_t Page() const { return page; }
    double Rank() const { return rank; }
    int32_t State() const { return state; }
    int32_t Grade() const { return grade; }
    int32_t Point() const { return point; }
    int32_t BestGrade() const { return bestGrade; }
    int32_t BestPoint() const { return bestPoint; }
    double BestRank() const { return bestRank; }
    int32_t BestStreakWin() const { return bestStreakWin; }
    void SetOffsetDirty(Delegate<void()> callback) { setOffsetDirty = std::move(callback); }

    /// Copies the standing, not the dirty mark or the callback.
    void Set(const UserRankingData& data);
    /// `page` of the leaderboard, `index` within it.
    void SetRank(int32_t page, int32_t index, int32_t displaySize);
    /// A position, or a top share below 1.
    void SetRank(double rank, int32_t displaySize);
    void ClearPageInfo() { page = -1; }
    /// The best values stay.
    void Clear();
    void SetGrade(int32_t grade, int32_t point);
    /// After a ranked match: three points make a grade while the grade is at most 25.
    void SetGrade(int32_t grade, int32_t point, int32_t addPoint);
    /// The best pair ever reached: a higher grade replaces it, and a higher point counts only at the same grade.
    void SetBestGrade(int32_t grade, int32_t point);
    /// Positions and top shares never replace each other.
    void SetBestRank(double bestRank);
    /// A run of wins longer than the best one so far becomes the best; a shorter one changes nothing.
    void SetBestStreakWin(int32_t streakWin);
    void SetBestValues(int32_t bestGrade, int32_t bestPoint, double bestRank, int32_t bestStreakWin);
    void MarkDirty();

    /// Corrections of the copied neighbours of the player's row, shown before the server has ranked it.
    void FillTopFakeGradeByData(const UserRankingData& mine);
    void FillSubFakeGradeByData(const UserRankingData& mine);

private:
    void ApplyRank(double newRank) { UserData::ApplyRank(rank, state, newRank); }

    int32_t page = -1;
    double rank = -1;
    int32_t state = StateNew;
    int32_t grade = 0;
    int32_t point = 0;
    int32_t bestGrade = 0;
    int32_t bestPoint = 0;
    double bestRank = 0;
    int32_t bestStreakWin = 0;
    Delegate<void()> setOffsetDirty;
};

}
