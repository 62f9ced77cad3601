#include "server/typed_text.h"

#include "runtime/text/regex.h"
#include "runtime/text/strings.h"
#include "runtime/text/utf8.h"
#include "view/validation/unseen_letters.h"

namespace Program::Server::TypedText {

bool HasHiddenCharacters(std::string_view text, Lines lines) {
    static const Regex hidden(R"([\p{Cc}\p{Cf}\p{Zl}\p{Zp}])");
    static const Regex hiddenBesideLineFeeds(R"([^\P{Cc}\n]|[\p{Cf}\p{Zl}\p{Zp}])");
    if (!IsValidUtf8(text) || Presents::Helper::HasNoncharacters(text)) return true;
    return (lines == Lines::Allowed ? hiddenBesideLineFeeds : hidden).IsMatch(text);
}

bool IsBlankOrUnseen(std::string_view text) {
    // A phone keyboard types many pictures with a variation selector after them (U+2764 U+FE0F). In a line of writing
    // it only picks the picture's look, so it is left out of the judging, while a text of selectors alone is blank.
    [[clang::no_destroy]] static const Regex selectors("[\uFE00-\uFE0F]");
    if (text.empty()) return false;
    const std::string judged = selectors.Replace(Replace(text, "\n", ""), "");
    return judged.empty() || Presents::Helper::IsUnseenName(judged);
}

}
