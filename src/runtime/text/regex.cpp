/*
 * Wraps PCRE2 so that matches come back as owned strings with byte positions. The constructor
 * compiles a pattern once into a shared, constant Compiled; Find then runs it with match data
 * created for that call. FindAll repeats Find from a moving offset, and Replace builds its result
 * from the positions that FindAll returns.
 */
#include "runtime/text/regex.h"

// pcre2.h needs the code unit width defined before it is included; 8 suits UTF-8 bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "runtime/exception.h"
#include "runtime/format.h"
#include "runtime/text/strings.h"
#include "runtime/text/utf8.h"

namespace {

// A match that goes past this makes pcre2_match return a negative code, which Find throws as
// InvalidOperationException.
constexpr uint32_t MatchLimit = 1'000'000;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// A default string_view holds a null pointer, so an empty text is passed as a real address
// instead.
PCRE2_SPTR Bytes(std::string_view text) { return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data()); }

std::string ErrorText(int code) {
    PCRE2_UCHAR buffer[256] = {};
    pcre2_get_error_message(code, buffer, sizeof buffer);
    return reinterpret_cast<const char*>(buffer);
}

}

struct Regex::Compiled {
    Owned<pcre2_code> code{nullptr, pcre2_code_free};
    Owned<pcre2_match_context> limits{pcre2_match_context_create(nullptr), pcre2_match_context_free};
};

Regex::Regex(std::string_view pattern, Case letterCase) {
    // ALT_BSUX reads \uAC00, the way the word lists write ranges of syllables.
    const uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_ALT_BSUX |
                             PCRE2_NEVER_BACKSLASH_C | (letterCase == Case::Ignore ? PCRE2_CASELESS : 0);
    int error = 0;
    PCRE2_SIZE offset = 0;
    auto result = std::make_shared<Compiled>();
    result->code.reset(pcre2_compile(Bytes(pattern), pattern.size(), options, &error, &offset, nullptr));
    if (!result->code)
        throw ArgumentException(Format("Bad pattern '{0}' at {1}: {2}", pattern, offset, ErrorText(error)));
    pcre2_set_match_limit(result->limits.get(), MatchLimit);
    compiled = std::move(result);
}

std::string Regex::Escape(std::string_view text) {
    std::string pattern;
    for (const char c : text) {
        // The bytes of multi-byte characters are not in this list, so they pass through whole;
        // "a.b" becomes "a\.b".
        if (ContainsText("\\^$.|?*+()[]{}-", {&c, 1})) pattern += '\\';
        pattern += c;
    }
    return pattern;
}

std::optional<Regex::Match> Regex::Find(std::string_view text, size_t from) const {
    if (from > text.size()) return std::nullopt;
    const pcre2_code* code = compiled->code.get();
    const Owned<pcre2_match_data> data(pcre2_match_data_create_from_pattern(code, nullptr), pcre2_match_data_free);
    const int result = pcre2_match(code, Bytes(text), text.size(), from, 0, data.get(), compiled->limits.get());
    if (result == PCRE2_ERROR_NOMATCH) return std::nullopt;
    if (result < 0) throw InvalidOperationException("Matching failed: " + ErrorText(result));

    const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(data.get());
    Match match{bounds[0], {}};
    for (uint32_t group = 0; group < pcre2_get_ovector_count(data.get()); ++group, bounds += 2) {
        // A group that took no part has PCRE2_UNSET as its bounds, on which substr would throw,
        // hence the test first.
        match.groups.Add(bounds[0] == PCRE2_UNSET ? "" : std::string(text.substr(bounds[0], bounds[1] - bounds[0])));
    }
    return match;
}

List<Regex::Match> Regex::FindAll(std::string_view text) const {
    List<Match> matches;
    size_t from = 0;
    while (const auto match = Find(text, from)) {
        matches.Add(*match);
        std::string_view rest = text.substr(match->position + match->Value().size());
        // An empty match would be found again at the same place, so the search steps over one
        // character. For a* in "baa" this gives "" at 0, "aa" at 1 and "" at 3.
        if (match->Value().empty()) {
            if (rest.empty()) break;
            TakeCharacter(rest);
        }
        from = text.size() - rest.size();
    }
    return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    std::string result;
    size_t copied = 0;
    for (const Match& match : FindAll(text)) {
        result.append(text.substr(copied, match.position - copied)).append(replacement);
        copied = match.position + match.Value().size();
    }
    return result.append(text.substr(copied));
}
