#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "content/domain/asset/rank_data.h"

/// How a ranked match moves a player's grade and points. The client works its own record out with these, and the
/// stand-in keeps the server's record with the same code, so both come to the same standing.
namespace Program::Model::Rules::RankGrade {

inline constexpr int32_t TopGrade = 26;
inline constexpr int32_t GradeCount = TopGrade + 1;
inline constexpr int32_t PointsPerGrade = 3;
/// What a configuration read gives for a key that the sheet lacks.
inline constexpr int32_t NotSet = std::numeric_limits<int32_t>::min();

/// The server sends a season's grade negative until the player's first match in it: -1 for grade 0, -g for g.
inline bool IsParticipated(int32_t serverGrade) { return serverGrade >= 0; }
inline int32_t GradeOf(int32_t serverGrade) {
    if (serverGrade == -1) return 0;
    return serverGrade < -1 ? -serverGrade : serverGrade;
}
/// The other way: what the server keeps for a grade that has not been played yet. Grade 1 has no form of its own
/// and reads back as 0.
inline int32_t NotPlayedGrade(int32_t grade) { return grade <= 0 ? -1 : -grade; }

/// The streak after a match: wins count up from 1 after any loss, losses count down from -1 after any win.
inline int32_t StreakAfter(int32_t streak, bool won) {
    if (won) return streak < 0 ? 1 : streak + 1;
    return streak > 0 ? -1 : streak - 1;
}

/// The points of a win that makes the streak `streak`. A missing or senseless bonus setting gives the plain point.
inline int32_t WinPoints(int32_t streak, int32_t condition, int32_t bonus) {
    if (condition == NotSet || bonus == NotSet || bonus < 1) return 1;
    return streak >= condition ? bonus : 1;
}

/// A loss costs a point below the top grade and nothing at it.
inline int32_t LossPoints(int32_t grade) { return grade < TopGrade ? -1 : 0; }

struct Standing {
    int32_t grade = 0;
    int32_t point = 0;
};

/// Adds points won or lost. No match lowers a grade: a negative sum stays at 0 points. Below the top, every three
/// points make a grade; the top grade is never passed, and the points beyond it keep counting there.
inline Standing AddPoints(int32_t grade, int32_t point, int32_t addPoint) {
    int32_t sum = std::max(point + addPoint, 0);
    if (grade >= TopGrade || sum < PointsPerGrade) return {grade, sum};
    const int32_t gained = sum / PointsPerGrade;
    if (grade + gained <= TopGrade) return {grade + gained, sum % PointsPerGrade};
    sum -= (TopGrade - grade) * PointsPerGrade;
    return {TopGrade, sum};
}

/// The final place as a record keeps it: the place itself up to `topRankCondition`, a share of the entrants below 1
/// beyond it, and -1 for none. The last of n entrants still gets a share below 1, which never reads as a place.
inline double FinalRank(int64_t place, int64_t entrants, int32_t topRankCondition) {
    if (place < 1) return -1;
    if (place <= topRankCondition) return static_cast<double>(place);
    if (entrants <= 0) return -1;
    const double share = static_cast<double>(place) / static_cast<double>(entrants);
    return std::min(share, std::nextafter(1.0, 0.0));
}

/// A season's balance period: its balance codes by grade and its window [start, end) in milliseconds.
struct BalancePeriod {
    const List<int64_t>* codes = nullptr;
    int64_t start = 0;
    int64_t end = 0;
};

/// The periods of a season in order. A period needs both its codes and its days; the days move on the start of the
/// next one even without codes. The last period always runs to the season's end, whatever its day count.
inline std::vector<BalancePeriod> BalancePeriods(const Domain::Asset::RankModeData& season) {
    constexpr int64_t MsPerDay = 24LL * 60 * 60 * 1000;
    const std::pair<const List<int64_t>*, std::optional<int32_t>> columns[] = {
        {&season.balance1, season.balancePeriodDays1}, {&season.balance2, season.balancePeriodDays2},
        {&season.balance3, season.balancePeriodDays3}, {&season.balance4, season.balancePeriodDays4},
        {&season.balance5, season.balancePeriodDays5}, {&season.balance6, season.balancePeriodDays6},
        {&season.balance7, season.balancePeriodDays7}};
    std::vector<BalancePeriod> periods;
    int64_t cursor = season.startAt;
    for (const auto& [codes, days] : columns) {
        const int64_t length = int64_t{days.value_or(0)} * MsPerDay;
        if (!codes->IsEmpty() && days) periods.push_back({codes, cursor, cursor + length});
        cursor += length;
    }
    if (!periods.empty()) periods.back().end = season.endAt;
    return periods;
}

}
