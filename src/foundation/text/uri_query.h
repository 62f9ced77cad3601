#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/ordered_map.h"

/// The query of an address. Keys and values lose their double quotes; a key that comes twice throws.
namespace Extension::UriQuery {

using KeyValues = OrderedMap<std::string, std::string>;

struct ParseInfo {
    /// What stands before the first '?', and what after it.
    std::string headText;
    std::string queryText;
    KeyValues keyValues;
};

std::string ExtractHeadText(std::string_view uri);
/// Nothing when there is no '?'.
std::optional<std::string> ExtractQueryText(std::string_view uri);
KeyValues ExtractKeyValues(std::string_view uri);

/// The plain form decodes nothing, and skips a piece that has more than one '='.
ParseInfo Parse(std::string_view uri);
void ParseQueryText(std::string_view queryText, KeyValues& getKeyValues);

/// The decoding form keeps further '=' in the value, and percent-decodes values whatever `isEncoded` says.
ParseInfo Parse(std::string_view uri, bool isEncoded);
void ParseQueryText(std::string_view queryText, KeyValues& getKeyValues, bool isEncoded);

}
