#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/time/date_time.h"

namespace Extension {

/// A period that includes its start and its end. A missing bound, or the zero date, leaves that side open.
/// The offsets are added to the bounds; one that pushes a bound out of the calendar throws.
class Term {
public:
    Term(DateTime startAt, DateTime endAt, int32_t clientStartOffsetSeconds = 0, int32_t clientEndOffsetSeconds = 0);
    Term(std::optional<int64_t> startMs, std::optional<int64_t> endMs, int32_t clientStartOffsetSeconds = 0,
         int32_t clientEndOffsetSeconds = 0);

    void Set(DateTime start, DateTime end, int32_t startOffsetSeconds = 0, int32_t endOffsetSeconds = 0);
    void Set(std::optional<int64_t> startMs, std::optional<int64_t> endMs, int32_t startOffsetSeconds = 0,
             int32_t endOffsetSeconds = 0);

    DateTime StartAt() const { return startAt; }
    DateTime EndAt() const { return endAt; }
    /// Despite their names these are seconds.
    int32_t ClientStartOffsetMinute() const { return clientStartOffsetSeconds; }
    int32_t ClientEndOffsetMinute() const { return clientEndOffsetSeconds; }

    bool IsFuture(DateTime date) const { return date < startAt; }
    bool IsOld(DateTime date) const { return endAt < date; }
    bool Contains(DateTime date) const { return !IsFuture(date) && !IsOld(date); }
    /// Whether at least one side is bounded.
    bool IsValid() const { return startAt != DateTime::MinValue || endAt != DateTime::MaxValue; }

    std::string ToString() const;

protected:
    DateTime startAt;
    DateTime endAt;
    int32_t clientStartOffsetSeconds;
    int32_t clientEndOffsetSeconds;
};

/// A record that is valid for a period, given in the milliseconds of TimeExtension.
class ITiming {
public:
    virtual ~ITiming() = default;
    virtual std::optional<int64_t> StartAt() const = 0;
    virtual std::optional<int64_t> EndAt() const = 0;

    Term ToTerm(int32_t clientStartOffsetSeconds = 0, int32_t clientEndOffsetSeconds = 0) const {
        return Term(StartAt(), EndAt(), clientStartOffsetSeconds, clientEndOffsetSeconds);
    }
};

}
