/*
 * Fills placeholders in one pass from left to right. Both Format overloads reduce their arguments
 * to FormatArgument, a pointer paired with the function that knows its type, so Fill needs no
 * templates. Fill copies plain text, hands numbered items to AppendItem and asks ParticleAfter for
 * the particle that suits the output so far. An Any goes through AppendAny, which finds the held
 * type and returns to AppendValue.
 */
#include "runtime/format.h"

#include <charconv>

#include "runtime/any.h"
#include "runtime/text/parse_number.h"
#include "runtime/text/particle.h"
#include "runtime/text/strings.h"
#include "runtime/time/date_time.h"

namespace RuntimeDetail {
namespace {

constexpr int MaxWidth = 10'000;

[[noreturn]] void ThrowBadFormat(std::string_view problem, std::string_view format) {
    throw FormatException(std::string(problem) + " in format: " + std::string(format));
}

/// Removes from `item` what follows the first `mark`, and returns it.
std::optional<std::string_view> CutAt(std::string_view& item, char mark) {
    const size_t at = item.find(mark);
    if (at == item.npos) return std::nullopt;
    // Cutting "0,8:N0" at ':' leaves "0,8" in `item` and returns "N0".
    return std::exchange(item, item.substr(0, at)).substr(at + 1);
}

void AppendItem(std::string& out, std::string_view item, std::span<const FormatArgument> arguments,
                std::string_view format) {
    // The pattern goes first, because it may hold commas itself: in "0:#,##0" the comma is no
    // width.
    const std::string_view pattern = CutAt(item, ':').value_or("");
    const std::optional<std::string_view> widthText = CutAt(item, ',');
    // No width counts as 0, while an unreadable one stays empty and is refused below.
    const std::optional<int> width = widthText ? TryParseNumber<int>(*widthText) : 0;
    size_t index = 0;
    // Reads digits only, and the check of `end` refuses leftovers, so "{}", "{-1}" and "{0 }"
    // throw.
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), index);
    if (error != std::errc() || end != item.data() + item.size() || !width || *width < -MaxWidth || *width > MaxWidth) {
        ThrowBadFormat("Malformed item", format);
    }
    if (index >= arguments.size()) ThrowBadFormat("Missing argument", format);

    const FormatArgument& argument = arguments[index];
    // A padded value needs a text of its own, since the width counts that value and not what `out`
    // already holds.
    if (*width == 0) return argument.append(out, argument.value, pattern);
    std::string text;
    argument.append(text, argument.value, pattern);
    out += *width > 0 ? PadLeft(text, *width) : PadRight(text, -*width);
}

/// "{을}" stands for the form of the particle that suits what is written before it. Placeholders start with a digit,
/// particles with a Korean letter.
bool IsParticleItem(std::string_view item) { return !item.empty() && static_cast<unsigned char>(item[0]) >= 0x80; }

std::string Fill(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string out;
    std::string_view rest = format;
    for (size_t brace; (brace = rest.find_first_of("{}")) != rest.npos;) {
        out += rest.substr(0, brace);
        rest.remove_prefix(brace);
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            out += rest[0];
            rest.remove_prefix(2);
            continue;
        }
        const size_t close = rest.find('}');
        // `rest` starts with a brace here, so a `close` of 0 is a lone '}' and npos a '{' that
        // never ends.
        if (close == 0 || close == rest.npos) ThrowBadFormat("Unmatched brace", format);
        const std::string_view item = rest.substr(1, close - 1);
        if (IsParticleItem(item)) {
            const std::optional<std::string> particle = ParticleAfter(out, item);
            if (!particle) ThrowBadFormat("Unknown particle", format);
            out += *particle;
        } else {
            AppendItem(out, item, arguments, format);
        }
        rest.remove_prefix(close + 1);
    }
    out += rest;
    return out;
}

template <class... Types>
bool AppendIfOneOf(std::string& out, const Any& value, std::string_view pattern) {
    // The fold stops at the first type that matches; the comma turns the void call into true.
    return ((value.Is<Types>() && (AppendValue(out, value.As<Types>(), pattern), true)) || ...);
}

}

void AppendAny(std::string& out, const Any& value, std::string_view pattern) {
    const bool takesPattern = AppendIfOneOf<int32_t, int64_t, float, double, uint32_t, uint64_t, int16_t, uint16_t,
                                            int8_t, uint8_t, char, DateTime, TimeSpan>(out, value, pattern);
    // Held types outside the list are written this way, and the pattern has no effect on them.
    if (!takesPattern) out += value.ToString();
}

std::string FormatArguments(std::string_view format, std::initializer_list<FormatArgument> arguments) {
    return Fill(format, arguments);
}

}

std::string Format(std::string_view format, const List<Any>& args) {
    using RuntimeDetail::FormatArgument;
    std::vector<FormatArgument> arguments;
    for (const Any& arg : args) arguments.push_back({&arg, &FormatArgument::AppendAs<Any>});
    return RuntimeDetail::Fill(format, arguments);
}
