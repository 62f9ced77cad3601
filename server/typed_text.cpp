/*
 * Judges text that players type, using regular expressions that are compiled once, on first use,
 * and shared by later calls.
 */
#include "server/typed_text.h"

#include "runtime/text/regex.h"
#include "runtime/text/strings.h"
#include "runtime/text/utf8.h"
#include "view/validation/unseen_letters.h"

namespace Program::Server::TypedText {

bool HasHiddenCharacters(std::string_view text, Lines lines) {
    static const Regex hidden(R"([\p{Cc}\p{Cf}\p{Zl}\p{Zp}])");
    // A double negative: not a non-control and not a line feed, which leaves the control
    // characters except the line feed. With lines allowed, "a\nb" passes, while "a\r\nb" is
    // refused for its carriage return.
    static const Regex hiddenBesideLineFeeds(R"([^\P{Cc}\n]|[\p{Cf}\p{Zl}\p{Zp}])");
    if (!IsValidUtf8(text) || Presents::Helper::HasNoncharacters(text)) return true;
    return (lines == Lines::Allowed ? hiddenBesideLineFeeds : hidden).IsMatch(text);
}

bool IsBlankOrUnseen(std::string_view text) {
    // A selector is left out of the judging, while a text of selectors alone is blank.
    if (text.empty()) return false;
    // Line feeds go first, so "\n\n" leaves nothing and counts as blank.
    const std::string judged = WithoutSelectors(Replace(text, "\n", ""));
    return judged.empty() || Presents::Helper::IsUnseenName(judged);
}

std::string WithoutSelectors(std::string_view text) {
    [[clang::no_destroy]] static const Regex selectors("[\uFE00-\uFE0F]");
    return selectors.Replace(text, "");
}

}
