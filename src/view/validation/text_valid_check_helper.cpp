/*
 * Checks a text against a set of requested error flags, or repairs it for them. Check collects
 * every requested flag that holds, while ChangeToValid applies the repairs in a fixed order to a
 * copy. Both use the same small predicates, which take lengths in UTF-16 units and leave words and
 * emoji to the installed TextFilter.
 */
#include "view/validation/text_valid_check_helper.h"

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "runtime/text/strings.h"
#include "runtime/text/utf8.h"
#include "view/validation/text_filter.h"
#include "view/validation/unseen_letters.h"

namespace Program::Presents::Helper {

using Model::Domain::Code::ConfigCode::COMMUNITY_CHAT_BADWORD;
using Model::Service::Content::Config;

namespace {

// The club model installs the filter when its word and emoji tables open.
Ref<TextFilter> Filter() { return TextFilter::Installed(); }

constexpr char Space = ' ';

}

const std::string& TextValidCheckHelper::BadWordReplace() {
    // A key that is missing, or a sheet not yet open, leaves the filters' matches blank.
    [[clang::no_destroy]] static const std::string value =
        Config::IsOpened() ? Config::TryGetString(COMMUNITY_CHAT_BADWORD).value_or("") : "";
    return value;
}

InvalidTextError TextValidCheckHelper::Check(InvalidTextError errorsToCheck, const std::string& newText,
                                             const std::optional<std::string>& oldText, int minLength, int maxLength) {
    using enum InvalidTextError;
    if (errorsToCheck == None) return None;
    InvalidTextError found = None;
    // A predicate runs only when its flag is requested, which spares needless filter lookups.
    // Flags add up: "ab " with a minimum of 5 can yield ShortWord, SideSpace and Space together.
    const auto test = [&](InvalidTextError flag, auto holds) {
        if (Contain(errorsToCheck, flag) && holds()) found = found | flag;
    };
    test(ShortWord, [&] { return IsShortWord(newText, minLength); });
    test(LongWord, [&] { return IsLongWord(newText, maxLength); });
    test(NothingChanged, [&] { return IsNothingChanged(newText, oldText); });
    // A name that shows blank, or holds a letter that shows nothing, is no more usable than one with a bad word: the
    // server refuses both, and the names' checks tell the player so with the bad word's message. An empty one is
    // merely short.
    test(BadWord, [&] { return HasBadWord(newText) || (!newText.empty() && IsUnseenName(newText)); });
    test(BadChatWord, [&] { return HasBadChatWord(newText); });
    test(Emoji, [&] { return HasEmoji(newText); });
    test(SideSpace, [&] { return HasSideSpace(newText); });
    // Inside this function Space is the error flag, because the using enum hides the character
    // constant of the same name.
    test(Space, [&] { return HasSpace(newText); });
    return found;
}

// The old text and the minimum are ignored, so the result can still fail Check: nothing here
// lengthens a short text, changes an unchanged one or repairs a name that shows blank.
std::string TextValidCheckHelper::ChangeToValid(InvalidTextError errorsToCheck, const std::string& newText,
                                                const std::optional<std::string>&, int, int maxLength) {
    using enum InvalidTextError;
    std::string text = newText;
    if (Contain(errorsToCheck, SideSpace) && HasSideSpace(text)) Trim(text);
    // Spaces go before the word filters run, so that a word split by them, such as "b ad", reaches
    // the filters joined.
    if (Contain(errorsToCheck, Space) && HasSpace(text)) ReplaceSpace(text, "");
    if (Contain(errorsToCheck, BadWord) && HasBadWord(text)) ReplaceBadWord(text, BadWordReplace());
    if (Contain(errorsToCheck, BadChatWord) && HasBadChatWord(text)) ReplaceBadChatWord(text, BadWordReplace());
    if (Contain(errorsToCheck, Emoji) && HasEmoji(text)) ReplaceEmoji(text, "");
    // Length comes last, since a replacement may be longer than the word it replaces. A negative
    // maximum makes every text too long, and RemoveLongWord then throws.
    if (Contain(errorsToCheck, LongWord) && IsLongWord(text, maxLength)) RemoveLongWord(text, maxLength);
    return text;
}

bool TextValidCheckHelper::HasSideSpace(const std::string& text) {
    // The empty test must come first, as front and back are undefined on an empty string. Looking
    // at single bytes works in UTF-8, where the space's byte is never part of a longer character;
    // tabs and wide spaces do not count.
    return !text.empty() && (text.front() == Space || text.back() == Space);
}

// Without the leading :: the name would find this member instead of the free function.
void TextValidCheckHelper::Trim(std::string& text) { text = ::Trim(text); }

bool TextValidCheckHelper::HasSpace(const std::string& text) { return text.find(Space) != std::string::npos; }

void TextValidCheckHelper::ReplaceSpace(std::string& text, const std::string& replace) {
    text = Replace(text, " ", replace);
}

// The filter is fetched anew on each call, here and in the functions below, so one installed later
// takes effect at once.
bool TextValidCheckHelper::HasBadWord(const std::string& text) { return Filter() && Filter()->HasBadWord(text); }

bool TextValidCheckHelper::HasBadChatWord(const std::string& text) {
    return Filter() && Filter()->HasBadChatWord(text);
}

bool TextValidCheckHelper::HasEmoji(const std::string& text) { return Filter() && Filter()->ContainEmoji(text); }

void TextValidCheckHelper::ReplaceBadWord(std::string& text, const std::string& replace) {
    if (Filter()) text = Filter()->ReplaceBadWord(text, replace);
}

void TextValidCheckHelper::ReplaceBadChatWord(std::string& text, const std::string& replace) {
    if (Filter()) text = Filter()->ReplaceBadChatWord(text, replace);
}

void TextValidCheckHelper::ReplaceEmoji(std::string& text, const std::string& replace) {
    if (Filter()) text = Filter()->ReplaceEmoji(text, replace);
}

bool TextValidCheckHelper::IsShortWord(const std::string& text, int minLength) {
    // A length equal to the minimum passes. A character beyond the basic plane counts as two
    // units, so a single 😀 satisfies a minimum of 2.
    return Utf16Length(text) < minLength;
}

bool TextValidCheckHelper::IsLongWord(const std::string& text, int maxLength) { return Utf16Length(text) > maxLength; }

void TextValidCheckHelper::RemoveLongWord(std::string& text, int maxLength) {
    if (maxLength < 0) throw ArgumentException("a text cannot be cut to a negative length");
    // A character whose second unit lies past the limit goes whole.
    text = Utf16Truncate(text, maxLength);
}

bool TextValidCheckHelper::IsNothingChanged(const std::string& newText, const std::optional<std::string>& oldText) {
    // Without an old text nothing counts as unchanged, whereas an old text that is present but
    // empty equals an empty new one.
    return oldText && newText == *oldText;
}

}
