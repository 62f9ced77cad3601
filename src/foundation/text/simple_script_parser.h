#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/list.h"

/// Lines of the form "keyword=value". Only the ends of a line are trimmed, and only the operator's first character is
/// dropped: with "==" the value keeps a '='.
namespace Extension::SimpleScriptParser {

inline constexpr std::string_view DEFAULT_TRIM_CHARS = " ";
inline constexpr std::string_view DEFAULT_SEPARATORS = "\n";

struct Data {
    std::string keyword;
    /// Absent when the line has no operator.
    std::optional<std::string> value;
};

bool TryParseLine(std::string_view line, Data& data, std::string_view operatorKeyword,
                  std::string_view trimChars = DEFAULT_TRIM_CHARS);

/// Lines without the operator are left out.
List<Data> Parse(const List<std::string>& lines, std::string_view operatorKeyword,
                 std::string_view trimChars = DEFAULT_TRIM_CHARS);
List<Data> Parse(std::string_view script, std::string_view operatorKeyword,
                 std::string_view trimChars = DEFAULT_TRIM_CHARS, std::string_view separators = DEFAULT_SEPARATORS);

}
