/*
 * Turns ticks into calendar fields and text, and back. std::chrono does the calendar work on whole
 * days, shifted by UnixEpochDay because its days count from 1970, while the time of day stays in
 * plain ticks. ToString and TryParseExact walk the same kind of tokens from TimePattern::Tokenize,
 * one appending text and the other consuming it.
 */
#include "runtime/time/date_time.h"

#include <chrono>

#include "runtime/exception.h"
#include "runtime/time/time_pattern.h"

namespace {

using TimePattern::Padded;

// Comes to 719162 days, so 0001-01-01 is day -719162 for std::chrono and day 0 here.
constexpr int64_t UnixEpochDay = DateTime::UnixEpoch.Ticks() / TimeSpan::TicksPerDay;
constexpr std::string_view PatternLetters = "yMdHhmsft";
constexpr std::string_view DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::string_view MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};

std::chrono::year_month_day Calendar(int64_t ticks) {
    return std::chrono::sys_days(std::chrono::days(ticks / TimeSpan::TicksPerDay - UnixEpochDay));
}

// The month has to be tested before DaysInMonth is called, since that throws for a month outside 1
// to 12.
bool IsValid(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60;
}

// For March, counts 1 and 2 give "3" and "03", 3 gives "Mar", and a longer run gives "March".
std::string NumberOrName(int number, std::string_view name, int count) {
    return count <= 2 ? Padded(number, count) : std::string(count == 3 ? name.substr(0, 3) : name);
}

/// A single letter reads one or two digits; a run reads exactly its length.
std::optional<int> TakeDigits(std::string_view& text, int count) {
    // Seven digits are as fine as a tick and always fit an int. A run longer than seven can never
    // be satisfied, so it fails.
    const int most = count == 1 ? 2 : std::min(count, 7);
    int value = 0;
    int taken = 0;
    for (; taken < most && !text.empty() && text[0] >= '0' && text[0] <= '9'; ++taken) {
        value = value * 10 + (text[0] - '0');
        text.remove_prefix(1);
    }
    return taken >= count ? std::optional(value) : std::nullopt;
}

}

void DateTime::ThrowOutOfRange() { throw ArgumentOutOfRangeException("Not a date of the years 1 to 9999."); }

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : kind(kind) {
    if (!IsValid(year, month, day, hour, minute, second)) ThrowOutOfRange();
    const std::chrono::sys_days date = std::chrono::year(year) / month / day;
    ticks = (date.time_since_epoch().count() + UnixEpochDay) * TimeSpan::TicksPerDay +
            TimeSpan(hour, minute, second).Ticks();
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) ThrowOutOfRange();
    return static_cast<int>(unsigned((std::chrono::year(year) / month / std::chrono::last).day()));
}

int DateTime::Year() const { return int(Calendar(ticks).year()); }
int DateTime::Month() const { return static_cast<int>(unsigned(Calendar(ticks).month())); }
int DateTime::Day() const { return static_cast<int>(unsigned(Calendar(ticks).day())); }
// Days drops the time of day, and the added 1 makes January 1 the first day.
int DateTime::DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }

// Day 0, 0001-01-01, is a Monday, hence the 1 added before the remainder.
DayOfWeek DateTime::DayOfWeek() const { return static_cast<::DayOfWeek>((ticks / TimeSpan::TicksPerDay + 1) % 7); }

DateTime DateTime::AddMonths(int count) const {
    // Months are counted from year 0, so 12 is January of year 1. For 2024-01-31 plus one month
    // this is 24289, which splits into 2024 and February; the day then drops to 29.
    const int64_t months = int64_t{Year()} * 12 + Month() - 1 + count;
    if (months < 12) return MinValue.WithKind(kind);
    if (months / 12 > 9999) return MaxValue.WithKind(kind);
    const int year = static_cast<int>(months / 12);
    const int month = static_cast<int>(months % 12) + 1;
    // The constructor is given only the date, so the kind and the time of day are put back
    // afterwards.
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))).WithKind(kind) + TimeOfDay();
}

std::string DateTime::ToString(std::string_view pattern) const {
    if (pattern.empty()) pattern = "yyyy-MM-dd HH:mm:ss";
    std::string text;
    for (const auto [character, count] : TimePattern::Tokenize(pattern, PatternLetters)) {
        // A byte to copy has count 0 and is sent to the default case, so that a quoted 'y' is not
        // taken for the year.
        switch (count == 0 ? '\0' : character) {
            case 'y': text += Padded(count <= 2 ? Year() % 100 : Year(), count); break;
            case 'M': text += NumberOrName(Month(), MonthNames[Month() - 1], count); break;
            case 'd': text += NumberOrName(Day(), DayNames[static_cast<int>(DayOfWeek())], count); break;
            case 'H': text += Padded(Hour(), count); break;
            // Hours 0 and 12 both give 12, and 13 gives 1.
            case 'h': text += Padded((Hour() + 11) % 12 + 1, count); break;
            case 'm': text += Padded(Minute(), count); break;
            case 's': text += Padded(Second(), count); break;
            case 'f': text += TimePattern::Fraction(ticks, count); break;
            case 't': text += std::string_view(Hour() < 12 ? "AM" : "PM").substr(0, count); break;
            default: text += character;
        }
    }
    return text;
}

// Fields that the pattern leaves out keep the values of 0001-01-01 00:00:00. An empty result means
// that the text does not fit; a malformed pattern still throws FormatException from Tokenize.
std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view pattern) {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    for (const auto [character, count] : TimePattern::Tokenize(pattern, PatternLetters)) {
        if (count == 0) {
            if (!text.starts_with(character)) return std::nullopt;
            text.remove_prefix(1);
            continue;
        }
        // Kept to learn how many digits were read, since the value alone loses leading zeros.
        const size_t before = text.size();
        const std::optional<int> value = TakeDigits(text, count);
        if (!value) return std::nullopt;
        switch (character) {
            // One or two letters mean the years from 2000: "24" is 2024.
            case 'y': year = count <= 2 ? 2000 + *value : *value; break;
            case 'M': month = *value; break;
            case 'd': day = *value; break;
            case 'H': hour = *value; break;
            case 'm': minute = *value; break;
            case 's': second = *value; break;
            case 'f':
                fraction = *value;
                // Scales the digits to ticks: "123" read by "fff" is multiplied by ten four times
                // and becomes 1230000.
                for (size_t digits = before - text.size(); digits < 7; ++digits) fraction *= 10;
                break;
            // The letters h and t can be written but not read.
            default: return std::nullopt;
        }
    }
    // Text left over after the pattern fails too. Checking here keeps the constructor below from
    // throwing.
    if (!text.empty() || !IsValid(year, month, day, hour, minute, second)) return std::nullopt;
    // The fraction is below one second, so it cannot carry into the other fields.
    return DateTime(year, month, day, hour, minute, second).AddTicks(fraction);
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    if (const auto value = TryParseExact(text, pattern)) return *value;
    throw FormatException("'" + std::string(text) + "' is not a date of the form " + std::string(pattern));
}
