#pragma once

#include <cstdint>
#include <limits>

#include "runtime/time/date_time.h"

namespace Program {

/// A time in milliseconds since 1970 as a kept file may hold it, and what it must read as: itself where a date can
/// hold it, 0 (the file's default) where none can.
struct KeptTime {
    int64_t kept;
    int64_t read;
};

/// A day of 2024, both ends of what a date holds, one past each, and the ends of 64 bits.
inline constexpr KeptTime KeptTimes[] = {
    {1'710'471'600'000, 1'710'471'600'000},
    {DateTime::LatestUnixMs, DateTime::LatestUnixMs},
    {DateTime::EarliestUnixMs, DateTime::EarliestUnixMs},
    {DateTime::LatestUnixMs + 1, 0},
    {DateTime::EarliestUnixMs - 1, 0},
    {std::numeric_limits<int64_t>::max(), 0},
    {std::numeric_limits<int64_t>::min(), 0},
};

}
