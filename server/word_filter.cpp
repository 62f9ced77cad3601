#include "server/word_filter.h"

#include "runtime/format.h"
#include "runtime/log.h"

namespace Program::Server {

namespace {

std::string PatternOf(const std::string& text) {
    std::string pattern;
    for (const char character : text) {
        if (character == '*') continue;
        pattern += character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
    }
    return pattern;
}

}

WordFilter::WordFilter(const List<Ref<Model::Domain::Asset::BadWordData>>& rows) {
    for (const auto& row : rows) {
        if (!row) continue;
        Pattern pattern{PatternOf(row->text), std::nullopt};
        if (pattern.source.empty()) continue;
        try {
            pattern.expression.emplace(pattern.source, std::regex::ECMAScript | std::regex::icase);
        } catch (const std::regex_error&) {
            Log::Warning(Format("STAND-IN: the bad word {0} is no pattern, so it refuses every text", row->code));
        }
        patterns.push_back(std::move(pattern));
    }
}

bool WordFilter::HasBadWord(const std::string& text) const {
    for (const Pattern& pattern : patterns) {
        if (!pattern.expression || std::regex_search(text, *pattern.expression)) return true;
    }
    return false;
}

}
