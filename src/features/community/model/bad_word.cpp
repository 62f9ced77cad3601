/*
 * Finds and replaces forbidden words and emoji in typed text, from tables loaded when each service
 * opens. Words, general and chat, are regular expressions matched without regard to case, while
 * emoji are searched for as plain text. Opening either service installs one shared filter, through
 * which the text checks elsewhere reach these tables. Closing a service leaves the filter
 * installed, so each of its methods asks first whether its table is open.
 */
#include "features/community/model/bad_word.h"

#include <cctype>

#include "core/data/model.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/text/regex.h"
#include "runtime/text/strings.h"
#include "view/validation/text_filter.h"

namespace Program::Model::Service::Content {

using Domain::Asset::BadChatWordData;
using Domain::Asset::BadWordData;
using Domain::Asset::EmojiData;

namespace {

/// What the text checks of typed text ask, answered by the open tables; without them nothing is found.
class CommunityTextFilter : public Presents::Helper::TextFilter {
public:
    // The open test comes first and short-circuits, so a closed table is never searched and the
    // answer is simply false. The replacing methods return their input unchanged in that case.
    bool HasBadWord(const std::string& input) override { return BadWord::IsOpened() && BadWord::HasBadWord(input); }
    std::string ReplaceBadWord(const std::string& input, const std::string& replace) override {
        return BadWord::IsOpened() ? BadWord::ReplaceBadWord(input, replace) : input;
    }
    bool HasBadChatWord(const std::string& input) override {
        return BadWord::IsOpened() && BadWord::HasBadChatWord(input);
    }
    std::string ReplaceBadChatWord(const std::string& input, const std::string& replace) override {
        return BadWord::IsOpened() ? BadWord::ReplaceBadChatWord(input, replace) : input;
    }
    bool ContainEmoji(const std::string& text) override { return Emoji::IsOpened() && Emoji::ContainEmoji(text); }
    std::string ReplaceEmoji(const std::string& text, const std::string& replace) override {
        return Emoji::IsOpened() ? Emoji::ReplaceEmoji(text, replace) : text;
    }
};

void InstallFilter() {
    // Both services call this when they open, in whichever order. The first installs the filter
    // and the second finds it there; a filter installed from elsewhere is kept too.
    if (!Presents::Helper::TextFilter::Installed()) {
        Presents::Helper::TextFilter::Install(MakeRef<CommunityTextFilter>());
    }
}

void InvalidPattern(const std::string& input) {
    Log::Error(Format("Exception: Found invalid pattern. input: {0}", input));
}

/// True at the first pattern that matches, or that does not compile.
template <class Patterns>
bool AnyMatch(const Patterns& patterns, const std::string& input) {
    // A pattern is compiled only when the loop reaches it. With the patterns "abc" and "(", the
    // text "xabc" returns true at the first and never meets the broken one, while "xyz" reaches
    // it, is logged and also counts as a match. A damaged table therefore blocks text rather than
    // letting it through.
    try {
        for (const std::string& pattern : patterns) {
            if (Regex(pattern, Regex::Case::Ignore).IsMatch(input)) return true;
        }
        return false;
    } catch (const std::exception&) {
        InvalidPattern(input);
        return true;
    }
}

/// Each pattern in turn over the text as replaced so far; a broken pattern ends the run with what is done.
template <class Patterns>
std::string ReplaceAll(const Patterns& patterns, const std::string& input, const std::string& replace) {
    // Because each pattern sees the earlier results, their order can matter: with "ab" then "cd"
    // and an empty replacement, "cabd" becomes "cd" and then nothing. The text is declared outside
    // the try so that replacements made before a broken pattern survive.
    std::string text = input;
    try {
        for (const std::string& pattern : patterns) text = Regex(pattern, Regex::Case::Ignore).Replace(text, replace);
    } catch (const std::exception&) {
        InvalidPattern(input);
    }
    return text;
}

// Takes the text as the BadWord constructor left it, without asterisks and in lower case.
List<std::string> GeneralPatterns(const List<Ref<BadWord>>& words) {
    List<std::string> patterns;
    for (const Ref<BadWord>& word : words) patterns.Add(word->Text());
    return patterns;
}

// Chat rows are used exactly as stored, so an asterisk in one keeps its regular expression
// meaning, unlike in the general words.
List<std::string> ChatPatterns(const OrderedMap<int64_t, Ref<BadChatWordData>>& words) {
    List<std::string> patterns;
    for (const auto& [code, row] : words) patterns.Add(row->text);
    return patterns;
}

}

// Asterisks are removed before the text serves as a pattern, so a row "B*ad" becomes "bad".
BadWord::BadWord(const BadWordData& row) : code(row.code), text(Replace(row.text, "*", "")), strict(row.strict) {
    // The cast to unsigned char is required, since tolower is undefined for negative values other
    // than EOF, which bytes of non-ASCII text can be where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void BadWord::Dispose() {
    code = -1;
    text.clear();
    strict = false;
}

bool BadWord::HasBadWord(const std::string& input) { return AnyMatch(GeneralPatterns(Singleton().Datas()), input); }

std::string BadWord::ReplaceBadWord(const std::string& input, const std::string& replace) {
    return ReplaceAll(GeneralPatterns(Singleton().Datas()), input, replace);
}

bool BadWord::HasBadChatWord(const std::string& input) {
    return AnyMatch(ChatPatterns(Singleton().badChatWords), input);
}

std::string BadWord::ReplaceBadChatWord(const std::string& input, const std::string& replace) {
    return ReplaceAll(ChatPatterns(Singleton().badChatWords), input, replace);
}

void BadWord::Service::OpenSingleton() {
    // The contents are set up before any row is added. Empty rows are skipped in both tables.
    InitContents();
    for (const Ref<BadWordData>& row : MVC::Model<int64_t, BadWordData>::Values()) {
        if (row) BaseData().Add(MakeRef<BadWord>(*row));
    }
    // The chat rows live in their own map beside the base contents, so they are cleared here and
    // again on closing.
    badChatWords.Clear();
    for (const Ref<BadChatWordData>& row : MVC::Model<int64_t, BadChatWordData>::Values()) {
        if (row) badChatWords.Set(row->code, row);
    }
    // Comes last, when both word tables are filled.
    InstallFilter();
}

void BadWord::Service::CloseSingleton() {
    badChatWords.Clear();
    Dispose();
}

// Asks whether the whole string is one emoji; ContainEmoji looks for one anywhere inside the text.
bool Emoji::IsEmoji(const std::string& str) {
    for (const Ref<Emoji>& emoji : Singleton().Datas()) {
        if (emoji->emojiStr == str) return true;
    }
    return false;
}

bool Emoji::ContainEmoji(const std::string& str) {
    for (const Ref<Emoji>& emoji : Singleton().Datas()) {
        // An empty row would be found in every text.
        if (!emoji->emojiStr.empty() && ContainsText(str, emoji->emojiStr)) return true;
    }
    return false;
}

std::string Emoji::ReplaceEmoji(const std::string& str, const std::string& replace) {
    std::string text = str;
    for (const Ref<Emoji>& emoji : Singleton().Datas()) text = Replace(text, emoji->emojiStr, replace);
    return text;
}

void Emoji::Service::OpenSingleton() {
    InitContents();
    for (const Ref<EmojiData>& row : MVC::Model<int64_t, EmojiData>::Values()) {
        if (row) BaseData().Add(MakeRef<Emoji>(*row));
    }
    // Installed here as well, so emoji checks work even if the word tables are never opened.
    InstallFilter();
}

void Emoji::Service::CloseSingleton() { Dispose(); }

}
