/*
 * Cuts an address at its first '?' and turns the part behind it into an ordered map. Both Parse
 * forms cut with SplitAddress, then let the matching ParseQueryText add to the map of the
 * ParseInfo. The two forms differ in how they split a piece at '=' and in whether they decode the
 * value.
 */
#include "foundation/text/uri_query.h"

#include "foundation/text/pair_string.h"
#include "foundation/text/string_extension.h"

namespace Extension::UriQuery {
namespace {

std::string Unquoted(std::string_view text) { return StringExtension::TrimChar(text, '"'); }

ParseInfo SplitAddress(std::string_view uri) { return {ExtractHeadText(uri), ExtractQueryText(uri).value_or(""), {}}; }

}

std::string ExtractHeadText(std::string_view uri) { return std::string(uri.substr(0, uri.find('?'))); }

std::optional<std::string> ExtractQueryText(std::string_view uri) {
    const size_t mark = uri.find('?');
    if (mark == uri.npos) return std::nullopt;
    return std::string(uri.substr(mark + 1));
}

KeyValues ExtractKeyValues(std::string_view uri) { return Parse(uri).keyValues; }

ParseInfo Parse(std::string_view uri) {
    ParseInfo info = SplitAddress(uri);
    ParseQueryText(info.queryText, info.keyValues);
    return info;
}

ParseInfo Parse(std::string_view uri, bool isEncoded) {
    ParseInfo info = SplitAddress(uri);
    ParseQueryText(info.queryText, info.keyValues, isEncoded);
    return info;
}

void ParseQueryText(std::string_view queryText, KeyValues& getKeyValues) {
    for (const std::string& piece : Split(queryText, '&')) {
        const List<std::string> parts = Split(piece, '=');
        // "a=b=c" gives three parts and a bare "a" gives one, so neither is added.
        if (parts.Count() == 2) getKeyValues.Add(Unquoted(parts[0]), Unquoted(parts[1]));
    }
}

void ParseQueryText(std::string_view queryText, KeyValues& getKeyValues, bool /*isEncoded*/) {
    for (const std::string& piece : Split(queryText, '&')) {
        std::string key, value;
        if (PairString::TryParse(piece, "=", key, value))
            getKeyValues.Add(Unquoted(key), PercentDecode(Unquoted(value)));
    }
}

}
