#pragma once

#include <optional>
#include <string>

#include "popup/input/invalid_text_error.h"

namespace Program::Presents::Helper {

using PopupController::InvalidTextError;

/// Checks and repairs what players type: names, club texts, chat and search words. Lengths count 16-bit units, and a
/// cut never splits a character.
class TextValidCheckHelper {
public:
    /// The faults among `errorsToCheck` that the text has. A missing old text is never "nothing changed". `BadWord`
    /// also finds a name that shows blank or holds unseen letters (IsUnseenName): only names are checked for it.
    static InvalidTextError Check(InvalidTextError errorsToCheck, const std::string& newText,
                                  const std::optional<std::string>& oldText, int minLength, int maxLength);
    /// The text with the repairable faults among `errorsToCheck` mended: side spaces, spaces, bad words, bad chat
    /// words, emoji, and last the length. Short texts and unchanged ones cannot be mended.
    static std::string ChangeToValid(InvalidTextError errorsToCheck, const std::string& newText,
                                     const std::optional<std::string>& oldText, int minLength, int maxLength);

    /// Looks for the space character only.
    static bool HasSideSpace(const std::string& text);
    /// Takes every kind of white space off both ends.
    static void Trim(std::string& text);
    static bool HasSpace(const std::string& text);
    static void ReplaceSpace(std::string& text, const std::string& replace);
    static bool HasBadWord(const std::string& text);
    static bool HasBadChatWord(const std::string& text);
    static bool HasEmoji(const std::string& text);
    static void ReplaceBadWord(std::string& text, const std::string& replace);
    static void ReplaceBadChatWord(std::string& text, const std::string& replace);
    static void ReplaceEmoji(std::string& text, const std::string& replace);
    static bool IsShortWord(const std::string& text, int minLength);
    static bool IsLongWord(const std::string& text, int maxLength);
    /// Keeps the characters that lie wholly within `maxLength` units; a negative length is an ArgumentException.
    static void RemoveLongWord(std::string& text, int maxLength);
    static bool IsNothingChanged(const std::string& newText, const std::optional<std::string>& oldText);

private:
    /// The configured mask for bad words, read the first time it is needed.
    static const std::string& BadWordReplace();
};

}
