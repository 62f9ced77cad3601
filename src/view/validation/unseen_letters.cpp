#include "view/validation/unseen_letters.h"

#include <string>

#include "runtime/text/regex.h"
#include "runtime/text/utf8.h"

namespace Program::Presents::Helper {

namespace {

/// The noncharacters and the object placeholder, as the inside of a class of characters, written as the letters are
/// below.
constexpr std::string_view Noncharacters =
    "\uFDD0-\uFDEF\uFFFC\uFFFE\uFFFF"
    "\U0001FFFE\U0001FFFF\U0002FFFE\U0002FFFF\U0003FFFE\U0003FFFF\U0004FFFE\U0004FFFF"
    "\U0005FFFE\U0005FFFF\U0006FFFE\U0006FFFF\U0007FFFE\U0007FFFF\U0008FFFE\U0008FFFF"
    "\U0009FFFE\U0009FFFF\U000AFFFE\U000AFFFF\U000BFFFE\U000BFFFF\U000CFFFE\U000CFFFF"
    "\U000DFFFE\U000DFFFF\U000EFFFE\U000EFFFF\U000FFFFE\U000FFFFF\U0010FFFE\U0010FFFF";

/// The control, format and separator characters, and the letters that the writing ignores beside them, as the inside
/// of a class of characters. The letters stand as themselves, in UTF-8, since the patterns read \u with four digits
/// only.
constexpr std::string_view Unseen =
    "\\p{Cc}\\p{Cf}\\p{Zl}\\p{Zp}\u034F\u115F\u1160\u17B4\u17B5\u180B-\u180F\u2060-\u206F\u2800"
    "\u3164\uFE00-\uFE0F\uFFA0\uFFF0-\uFFF8\U0001BCA0-\U0001BCA3\U0001D173-\U0001D17A"
    "\U000E0000-\U000E0FFF";

std::string UnseenClass() { return std::string(Unseen) + std::string(Noncharacters); }

}

bool HasNoncharacters(std::string_view text) {
    [[clang::no_destroy]] static const Regex noncharacter("[" + std::string(Noncharacters) + "]");
    return IsValidUtf8(text) && noncharacter.IsMatch(text);
}

bool HasUnseenLetters(std::string_view text) {
    [[clang::no_destroy]] static const Regex unseen("[" + UnseenClass() + "]");
    return !IsValidUtf8(text) || unseen.IsMatch(text);
}

bool ShowsNothing(std::string_view text) {
    [[clang::no_destroy]] static const Regex nothing("^[\\s\\p{Z}" + UnseenClass() + "]*$");
    return IsValidUtf8(text) && nothing.IsMatch(text);
}

bool HasNoBaseLetter(std::string_view text) {
    [[clang::no_destroy]] static const Regex marksAlone("^[\\s\\p{Z}\\p{M}" + UnseenClass() + "]*$");
    return IsValidUtf8(text) && marksAlone.IsMatch(text);
}

}
