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
    return !text.empty() && Presents::Helper::IsUnseenName(Replace(text, "\n", ""));
}

}
