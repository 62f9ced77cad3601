/*
 * Turns text into numbers and booleans, with std::from_chars doing the numeric work so that no
 * locale takes part. ParseNumber and TryParseNumber share Read, which reports a std::errc; the
 * first turns a failure into an exception, the second into an empty optional. The templates are
 * defined here, so other sources link to the instantiations at the end.
 */
#include "runtime/text/parse_number.h"

#include <charconv>

#include "runtime/exception.h"
#include "runtime/text/strings.h"

namespace {

template <class T>
std::errc Read(std::string_view text, T& value) {
    const std::string trimmed = Trim(text);
    // from_chars takes no plus sign, so one is stepped over; "+-5" keeps its plus and is therefore
    // refused.
    const bool hasPlus = trimmed.starts_with('+') && !trimmed.starts_with("+-");
    const char* last = trimmed.data() + trimmed.size();
    const auto [end, error] = std::from_chars(trimmed.data() + hasPlus, last, value);
    // Leftover characters outrank overflow: as uint8_t, "300" is out of range but "300x" is
    // invalid.
    return end == last ? error : std::errc::invalid_argument;
}

}

template <class T>
T ParseNumber(std::string_view text) {
    T value{};
    const std::errc error = Read(text, value);
    if (error == std::errc::result_out_of_range)
        throw OverflowException("'" + std::string(text) + "' is out of range.");
    if (error != std::errc()) throw FormatException("'" + std::string(text) + "' is not a number.");
    return value;
}

template <class T>
std::optional<T> TryParseNumber(std::string_view text) {
    T value{};
    return Read(text, value) == std::errc() ? std::optional(value) : std::nullopt;
}

std::optional<uint64_t> TryParseHex(std::string_view text) {
    uint64_t value = 0;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value, 16);
    return end == last && error == std::errc() ? std::optional(value) : std::nullopt;
}

std::optional<bool> TryParseBool(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    if (word != "true" && word != "false") return std::nullopt;
    return word == "true";
}

#define INSTANTIATE(T)                           \
    template T ParseNumber<T>(std::string_view); \
    template std::optional<T> TryParseNumber<T>(std::string_view);

NUVO_FOR_EACH_NUMBER_TYPE(INSTANTIATE)
