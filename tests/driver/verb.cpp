/*
 * Keeps the table of verbs and takes the words of a journey's line apart. Each Verb enters itself
 * in the table when it is constructed, and Verb::For looks a line up there. Arguments eats its
 * text from the front, so a verb has to ask for its arguments in the order in which they are
 * written.
 */
#include "tests/driver/verb.h"

#include <fmt/format.h>

#include "runtime/text/parse_number.h"
#include "runtime/text/strings.h"

namespace Driver {

namespace {

std::map<std::string_view, const Verb*>& Verbs() {
    // Made on first use, since verbs at file scope in different files are constructed in no fixed
    // order. It holds only pointers and views, so a verb and its name must outlive it.
    static std::map<std::string_view, const Verb*> verbs;
    return verbs;
}

template <class T>
T Parsed(std::string_view word, std::string_view what) {
    if (const std::optional<T> value = TryParseNumber<T>(word)) return *value;
    throw Failure(fmt::format("\"{}\" is not {}", word, what));
}

}

Arguments::Arguments(std::string_view text) : rest(Trim(text)) {}

std::string Arguments::Word() {
    if (IsEmpty()) throw Failure("an argument is missing");
    std::string word = Peek();
    // The rest never starts with a blank; otherwise Peek would return an empty word.
    rest = TrimStart(rest.substr(word.size()));
    return word;
}

float Arguments::Number() { return Parsed<float>(Word(), "a number"); }

int Arguments::Integer() { return Parsed<int>(Word(), "a whole number"); }

double Arguments::Duration() {
    static constexpr std::pair<std::string_view, double> Units[] = {
        {"ms", 0.001}, {"s", 1}, {"m", 60}, {"h", 3600}, {"d", 86400}};
    const std::string word = Word();
    // "ms" has to come before "s", or "250ms" would leave "250m" to parse. As it is, 250 * 0.001
    // gives 0.25.
    for (const auto& [unit, seconds] : Units) {
        if (word.ends_with(unit))
            return Parsed<double>(word.substr(0, word.size() - unit.size()), "a number") * seconds;
    }
    throw Failure(fmt::format("\"{}\" is not a duration such as 250ms or 2s", word));
}

std::string Arguments::Text() {
    if (IsEmpty()) throw Failure("a text is missing; write \"\" for an empty one");
    std::string text = std::exchange(rest, {});
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return Replace(text, "\\n", "\n");
}

Regex Arguments::Pattern() {
    if (IsEmpty()) throw Failure("a pattern is missing");
    return Regex(std::exchange(rest, {}));
}

Verb::Verb(std::string_view name, std::string_view usage, Action action, Needs needs)
    : name(name), usage(usage), action(action), needs(needs) {
    if (!Verbs().emplace(name, this).second) throw Failure(fmt::format("two verbs are named \"{}\"", name));
}

const Verb* Verb::For(std::string_view line) {
    // Cuts the line back one blank at a time: "wait page Gallery", then "wait page", then "wait".
    // Ending only at blanks keeps "waiting" from matching "wait".
    for (size_t end = line.size(); end != line.npos && end > 0; end = line.find_last_of(" \t", end - 1)) {
        if (const auto found = Verbs().find(line.substr(0, end)); found != Verbs().end()) return found->second;
    }
    return nullptr;
}

std::string Verb::Summary() {
    std::string summary;
    for (const auto& [name, verb] : Verbs()) summary += fmt::format("  {} {}\n", name, verb->usage);
    return summary;
}

}
