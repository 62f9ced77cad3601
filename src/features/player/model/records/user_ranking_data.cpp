/*
 * Keeps a user's ranked standing (page, place, grade and points) beside the best values reached.
 * The current values are overwritten freely, while the SetBest methods for grade, rank and streak
 * let only an improvement through; SetBestValues replaces all of them unchecked. The last two
 * methods adjust a neighbour's grade and points so that they fit above or below the player's own.
 */
#include "features/player/model/records/user_ranking_data.h"

#include <algorithm>

#include "features/ranking/model/rank_rules.h"

namespace Program::Model::Service::Content {

namespace {
constexpr int32_t HighestGrade = Rules::RankGrade::TopGrade;
}

void UserRankingData::Set(const UserRankingData& data) {
    page = data.page;
    rank = data.rank;
    state = data.state;
    grade = data.grade;
    point = data.point;
    bestGrade = data.bestGrade;
    bestPoint = data.bestPoint;
    bestRank = data.bestRank;
    bestStreakWin = data.bestStreakWin;
}

void UserRankingData::SetRank(int32_t newPage, int32_t index, int32_t displaySize) {
    page = newPage;
    // The product is taken as a double, so a large page cannot overflow 32 bits.
    ApplyRank(index + static_cast<double>(newPage) * displaySize + 1);
}

void UserRankingData::SetRank(double newRank, int32_t displaySize) {
    page = displaySize > 0 ? (static_cast<int32_t>(newRank) - 1) / displaySize : -1;
    ApplyRank(newRank);
}

// The best values outlast a clearing.
void UserRankingData::Clear() {
    page = -1;
    rank = -1;
    state = StateNew;
    grade = 0;
    point = 0;
}

void UserRankingData::SetGrade(int32_t newGrade, int32_t newPoint) {
    grade = newGrade;
    point = newPoint;
}

// The best pair is fed from the standing after AddPoints, not from the grade and points passed in.
void UserRankingData::SetGrade(int32_t newGrade, int32_t newPoint, int32_t addPoint) {
    const auto standing = Rules::RankGrade::AddPoints(newGrade, newPoint, addPoint);
    SetGrade(standing.grade, standing.point);
    SetBestGrade(standing.grade, standing.point);
}

void UserRankingData::SetBestGrade(int32_t newGrade, int32_t newPoint) {
    // Merging the two apart would make up a best pair that was never reached.
    if (bestGrade < newGrade) {
        bestGrade = newGrade;
        bestPoint = newPoint;
    } else if (bestGrade == newGrade && bestPoint < newPoint) {
        bestPoint = newPoint;
    }
}

void UserRankingData::SetBestRank(double newRank) {
    if (newRank == -1) return;
    // 0 stands for no best rank yet, so the first real one is taken as it is.
    if (bestRank == 0) {
        bestRank = newRank;
        return;
    }
    // Below 1 a rank is a top share, from 1 on a position; the lower one wins, but only within the
    // same kind.
    const bool storedShare = bestRank < 1, newShare = newRank < 1;
    if (storedShare == newShare && bestRank >= newRank) bestRank = newRank;
}

void UserRankingData::SetBestStreakWin(int32_t streakWin) { bestStreakWin = std::max(bestStreakWin, streakWin); }

void UserRankingData::SetBestValues(int32_t newBestGrade, int32_t newBestPoint, double newBestRank,
                                    int32_t newBestStreakWin) {
    bestGrade = newBestGrade;
    bestPoint = newBestPoint;
    bestRank = newBestRank;
    bestStreakWin = newBestStreakWin;
}

void UserRankingData::MarkDirty() {
    // Set before the callback, which therefore finds the mark already up.
    isDirty = true;
    setOffsetDirty.CallIfSet();
}

void UserRankingData::FillTopFakeGradeByData(const UserRankingData& mine) {
    if (grade >= mine.grade) return;
    grade = mine.grade;
    // With the player at grade 5 and 30 points, a neighbour at grade 4 with 10 becomes grade 6
    // with 0, and one with 50 becomes grade 5 with 31. No grade lies above the highest, so there
    // the points alone make the difference.
    if (point < mine.point && mine.grade != HighestGrade && mine.point > 0) {
        grade = mine.grade + 1;
        point = 0;
    } else {
        point = mine.point + 1;
    }
}

void UserRankingData::FillSubFakeGradeByData(const UserRankingData& mine) {
    if (grade <= mine.grade) return;
    grade = mine.grade;
    // Against the same player, a neighbour at grade 6 with 50 points becomes grade 5 with 29,
    // while one with 10 keeps them. The floor of 0 covers a player without points.
    if (mine.point < point) point = std::max(mine.point - 1, 0);
}

}
