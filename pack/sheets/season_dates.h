#pragma once

#include <cstdint>

#include "runtime/json/json.h"

/// Ranked season rows carry absolute dates. The sample gives a pattern of seasons; the pack repeats it back to back,
/// so that the content always holds the season of today and those of the years ahead.
namespace Pack::Sheets::SeasonDates {

/// The end of the run: the first of January (UTC) three years after the year of `nowMs`. The run, and with it the
/// sheet's version, changes once a year.
int64_t HorizonMs(int64_t nowMs);

/// The given rows, then copies of them in the same order, each starting where the one before ends and lasting as long
/// as its pattern, with codes after the largest given one, until a season reaches `untilMs`. Throws
/// std::invalid_argument, naming the row, for a row that does not end after it starts.
Json Repeat(const Json& rows, int64_t untilMs);

}
