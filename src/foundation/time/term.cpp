/*
 * Builds a period from two dates or from two optional counts of milliseconds. The millisecond
 * constructor turns its values into dates and delegates to the date constructor, so Bound decides
 * for both when a side is open. Each Set builds a new Term and assigns it, which replaces the
 * offsets as well.
 */
#include "foundation/time/term.h"

#include "foundation/time/time_extension.h"
#include "runtime/format.h"

namespace Extension {
namespace {

DateTime Bound(DateTime given, int32_t offsetSeconds, DateTime open) {
    // Returns before the offset is added, so an open side is never shifted.
    if (given.Ticks() == 0) return open;
    return DateTime(given.Ticks() + offsetSeconds * TimeSpan::TicksPerSecond, given.Kind());
}

// A missing value becomes the zero date, which Bound reads as open. A value of 0 is not missing:
// it gives the base time of TimeExtension.
DateTime DateOrZero(std::optional<int64_t> ms) { return ms ? TimeExtension::MsToDateTime(*ms) : DateTime(); }

}

Term::Term(DateTime startAt, DateTime endAt, int32_t clientStartOffsetSeconds, int32_t clientEndOffsetSeconds)
    : startAt(Bound(startAt, clientStartOffsetSeconds, DateTime::MinValue)),
      endAt(Bound(endAt, clientEndOffsetSeconds, DateTime::MaxValue)),
      clientStartOffsetSeconds(clientStartOffsetSeconds),
      clientEndOffsetSeconds(clientEndOffsetSeconds) {}

Term::Term(std::optional<int64_t> startMs, std::optional<int64_t> endMs, int32_t clientStartOffsetSeconds,
           int32_t clientEndOffsetSeconds)
    : Term(DateOrZero(startMs), DateOrZero(endMs), clientStartOffsetSeconds, clientEndOffsetSeconds) {}

void Term::Set(DateTime start, DateTime end, int32_t startOffsetSeconds, int32_t endOffsetSeconds) {
    *this = Term(start, end, startOffsetSeconds, endOffsetSeconds);
}

void Term::Set(std::optional<int64_t> startMs, std::optional<int64_t> endMs, int32_t startOffsetSeconds,
               int32_t endOffsetSeconds) {
    *this = Term(startMs, endMs, startOffsetSeconds, endOffsetSeconds);
}

std::string Term::ToString() const { return Format("{{startAt:{0}, endAt:{1}}}", startAt, endAt); }

}
