#include "view/validation/unseen_letters.h"

#include <string>

#include "runtime/text/regex.h"
#include "runtime/text/utf8.h"

namespace Program::Presents::Helper {

namespace {

/// The control, format and separator characters, and the letters that the writing ignores beside them, as the inside
/// of a class of characters. The letters stand as themselves, in UTF-8, since the patterns read \u with four digits
/// only.
constexpr std::string_view Unseen =
    "\\p{Cc}\\p{Cf}\\p{Zl}\\p{Zp}\u034F\u115F\u1160\u17B4\u17B5\u180B-\u180F\u2060-\u206F\u2800"
    "\u3164\uFE00-\uFE0F\uFFA0\uFFF0-\uFFF8\U0001BCA0-\U0001BCA3\U0001D173-\U0001D17A"
    "\U000E0000-\U000E0FFF";

}

bool HasUnseenLetters(std::string_view text) {
    [[clang::no_destroy]] static const Regex unseen("[" + std::string(Unseen) + "]");
    return !IsValidUtf8(text) || unseen.IsMatch(text);
}

bool ShowsNothing(std::string_view text) {
    [[clang::no_destroy]] static const Regex nothing("^[\\s\\p{Z}" + std::string(Unseen) + "]*$");
    return IsValidUtf8(text) && nothing.IsMatch(text);
}

}
