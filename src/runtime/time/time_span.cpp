/*
 * Builds time spans from fractional counts of a unit and writes them as text. The factories share
 * FromUnits, and ToString without a pattern composes a standard one and calls itself with it.
 */
#include "runtime/time/time_span.h"

#include "runtime/time/time_pattern.h"

namespace {

// The whole units are scaled as integers, since a double cannot hold the ticks of more than 28 years exactly.
TimeSpan FromUnits(double count, int64_t ticksPerUnit) {
    // Infinity minus itself would be NaN, so a count that is not finite gets no fraction.
    const double fraction = std::isfinite(count) ? count - std::trunc(count) : 0;
    return TimeSpan(SaturatingMultiply(TruncateToInt<int64_t>(count), ticksPerUnit)) +
           TimeSpan(RoundToInt<int64_t>(fraction * static_cast<double>(ticksPerUnit)));
}

}

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, TicksPerMillisecond); }

std::string TimeSpan::ToString(std::string_view pattern) const {
    if (pattern.empty()) {
        // The sign is put into the pattern as a byte to copy, because the code below formats only
        // the magnitude.
        std::string standard = ticks < 0 ? "-" : "";
        standard += Days() != 0 ? "d.hh:mm:ss" : "hh:mm:ss";
        if (ticks % TicksPerSecond != 0) standard += ".fffffff";
        return ToString(standard);
    }
    // Negating the smallest span saturates to the largest instead of overflowing.
    const TimeSpan length = ticks < 0 ? -*this : *this;
    std::string text;
    for (const auto [character, count] : TimePattern::Tokenize(pattern, "dhmsf")) {
        switch (count == 0 ? '\0' : character) {
            case 'd': text += TimePattern::Padded(length.Days(), count); break;
            case 'h': text += TimePattern::Padded(length.Hours(), count); break;
            // This is the part within the hour, so 90 minutes written with "mm:ss" give "30:00".
            case 'm': text += TimePattern::Padded(length.Minutes(), count); break;
            case 's': text += TimePattern::Padded(length.Seconds(), count); break;
            case 'f': text += TimePattern::Fraction(length.ticks, count); break;
            default: text += character;
        }
    }
    return text;
}
