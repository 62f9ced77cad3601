/*
 * Works in UTC milliseconds: HorizonMs finds the date to fill up to, and Repeat lays copies of the
 * given seasons end to end until that date is covered.
 */
#include "pack/sheets/season_dates.h"

#include <chrono>
#include <stdexcept>

namespace Pack::Sheets::SeasonDates {

int64_t HorizonMs(int64_t nowMs) {
    using namespace std::chrono;
    const year_month_day today{floor<days>(sys_time<milliseconds>(milliseconds(nowMs)))};
    const sys_days horizon{year_month_day{today.year() + years(3), January, day(1)}};
    return duration_cast<milliseconds>(horizon.time_since_epoch()).count();
}

Json Repeat(const Json& rows, int64_t untilMs) {
    Json result = rows;
    if (!rows.IsArray() || rows.Count() == 0) return result;
    int64_t nextCode = 0;
    for (int index = 0; index < rows.Count(); ++index) {
        const Json& row = rows[index];
        // The loop below moves its cursor by each season's length, so a length of zero or less
        // could keep it from ever reaching the horizon.
        if (row["endAt"].As<int64_t>() <= row["startAt"].As<int64_t>()) {
            throw std::invalid_argument("row " + std::to_string(index) + ": the season ends before it starts");
        }
        nextCode = std::max(nextCode, row["code"].As<int64_t>() + 1);
    }
    int64_t cursor = rows[rows.Count() - 1]["endAt"].As<int64_t>();
    // Seasons 0-10 and 10-30 with an end of 45 gain 30-40 and 40-60; the last one may run past the
    // end.
    for (int index = 0; cursor < untilMs; index = (index + 1) % rows.Count()) {
        const Json& pattern = rows[index];
        Json season = pattern;
        const int64_t length = pattern["endAt"].As<int64_t>() - pattern["startAt"].As<int64_t>();
        season.Set("code", nextCode++);
        season.Set("startAt", cursor);
        season.Set("endAt", cursor + length);
        result.Add(season);
        cursor += length;
    }
    return result;
}

}
