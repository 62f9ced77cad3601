/*
 * Compiles the bad-word rows once, in the constructor, and then tries a text against the list
 * until one pattern refuses it. The list is held by a shared pointer to const, so copies of a
 * filter share one compiled list that no longer changes. A filter whose list is empty refuses
 * nothing, not even an overlong text.
 */
#include "server/word_filter.h"

#include <optional>
#include <vector>

#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/text/regex.h"

namespace Program::Server {

struct WordFilter::Patterns {
    struct Pattern {
        std::string source;
        std::optional<Regex> expression; // none for a text that is no valid expression
    };
    std::vector<Pattern> list;
};

namespace {

std::string PatternOf(const std::string& text) {
    std::string pattern;
    for (const char character : text) {
        // Stars are dropped and only ASCII capitals are lowered, so "B*a*D" becomes "bad".
        if (character == '*') continue;
        pattern += character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
    }
    return pattern;
}

}

WordFilter::WordFilter(const List<Ref<Model::Domain::Asset::BadWordData>>& rows) {
    auto read = std::make_shared<Patterns>();
    for (const auto& row : rows) {
        if (!row) continue;
        Patterns::Pattern pattern{PatternOf(row->text), std::nullopt};
        // An empty expression would match every text, so a row of stars alone is dropped here.
        if (pattern.source.empty()) continue;
        try {
            pattern.expression.emplace(pattern.source, Regex::Case::Ignore);
        } catch (const ArgumentException&) {
            Log::Warning(Format("STAND-IN: the bad word {0} is no pattern, so it refuses every text", row->code));
        }
        // A row that failed to compile is kept without its expression, and HasBadWord answers true
        // on reaching it.
        read->list.push_back(std::move(pattern));
    }
    patterns = std::move(read);
}

bool WordFilter::HasBadWord(const std::string& text) const {
    if (!patterns || patterns->list.empty()) return false;
    if (text.size() > LongestText) return true;
    for (const Patterns::Pattern& pattern : patterns->list) {
        if (!pattern.expression) return true;
        try {
            if (pattern.expression->IsMatch(text)) return true;
        } catch (const InvalidOperationException&) {
            // The pattern took more steps than a match may: the text counts as holding the word.
            return true;
        }
    }
    return false;
}

}
