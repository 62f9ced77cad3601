/*
 * Converts between dates and counts of seconds, milliseconds or microseconds, with ticks as the
 * step between. Both directions measure from BaseTime as it is at the call, so a count gives back
 * its date only while BaseTime has not moved in between.
 */
#include "foundation/time/time_extension.h"

#include "runtime/format.h"

namespace Extension::TimeExtension {
namespace {

// A sum that wrapped could land on a valid date. The saturated one stays out of range, so DateTime
// refuses it.
DateTime AfterBaseTime(int64_t ticks) { return DateTime(SaturatingAdd(BaseTime.Ticks(), ticks), BaseTime.Kind()); }

}

int64_t DateTimeToUnixTimeSec(DateTime date) { return DateTimeTickToSec((date - BaseTime).Ticks()); }
int64_t DateTimeToUnixTimeMs(DateTime date) { return DateTimeTickToMs((date - BaseTime).Ticks()); }
int64_t DateTimeToUnixTimeUs(DateTime date) { return DateTimeTickToUs((date - BaseTime).Ticks()); }

DateTime SecToDateTime(int64_t sec) { return AfterBaseTime(SecToDateTimeTick(sec)); }
DateTime MsToDateTime(int64_t ms) { return AfterBaseTime(MsToDateTimeTick(ms)); }
DateTime UsToDateTime(int64_t us) { return AfterBaseTime(UsToDateTimeTick(us)); }

std::string ToDateString(int32_t dateNum, std::string_view format) {
    // 20240315 gives 2024, then 315 / 100 = 3, then 15.
    return Format(format, dateNum / 10000, dateNum % 10000 / 100, dateNum % 100);
}

DateTime ToDate(std::string_view text, std::string_view format) {
    return text.empty() ? DateTime() : DateTime::ParseExact(text, format);
}

DateTime ToDateFromDashStyle120(std::string_view text) { return ToDate(text, "yyyy-MM-dd HH':'mm':'ss"); }

}
