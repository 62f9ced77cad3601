/*
 * Checks the rules for texts that players enter, both finding faults and repairing them. A stub
 * filter with known words is installed for each test and taken out afterwards, so word results do
 * not depend on a real word list. Check returns the faults found among those asked for as a set of
 * flags, and ChangeToValid returns the text with the faults it can mend removed. Further cases
 * cover characters that show nothing and running without a filter.
 */
#include <gtest/gtest.h>

#include "runtime/text/strings.h"
#include "view/validation/text_filter.h"
#include "view/validation/text_valid_check_helper.h"

namespace {

using namespace Program::Presents::Helper;
using enum InvalidTextError;

/// Knows one bad word, one chat word and one emoji of two units.
class StubFilter : public TextFilter {
public:
    bool HasBadWord(const std::string& input) override { return input.find("bad") != std::string::npos; }
    std::string ReplaceBadWord(const std::string& input, const std::string& replace) override {
        return Replace(input, "bad", replace);
    }
    bool HasBadChatWord(const std::string& input) override { return input.find("rude") != std::string::npos; }
    std::string ReplaceBadChatWord(const std::string& input, const std::string& replace) override {
        return Replace(input, "rude", replace);
    }
    bool ContainEmoji(const std::string& text) override { return text.find(Smile) != std::string::npos; }
    std::string ReplaceEmoji(const std::string& text, const std::string& replace) override {
        return Replace(text, Smile, replace);
    }

    // One code point that takes two UTF-16 units and four bytes in UTF-8, so it shows which of
    // these a length counts.
    static constexpr const char* Smile = "\U0001F600";
};

class TextValidationTest : public testing::Test {
protected:
    TextValidationTest() { TextFilter::Install(MakeRef<StubFilter>()); }
    // The filter is shared by the whole process, so it is taken out for the tests that follow.
    ~TextValidationTest() override { TextFilter::Install(nullptr); }
};

}

TEST_F(TextValidationTest, CheckReportsOnlyTheFaultsAskedFor) {
    // The old text is optional: without one there is nothing to compare with, and NothingChanged
    // is not reported.
    struct Case {
        InvalidTextError asked;
        std::string text;
        std::optional<std::string> old;
        int least, most;
        InvalidTextError found;
    };
    // Both length limits are inclusive: "abc" passes with 3 and 3, is short for a least of 4 and
    // long for a most of 2. "abcd" with the emoji is 4 + 2 = 6 units and exceeds 5. A space counts
    // as a side space just at the very ends, so the one before the emoji is reported as Space
    // alone. An empty text is short but not bad.
    for (const Case& each : std::initializer_list<Case>{
             {None, " bad ", "x", 9, 0, None},
             {ShortWord | LongWord, "abc", {}, 3, 3, None},
             {ShortWord | LongWord, "abc", {}, 4, 3, ShortWord},
             {ShortWord | LongWord, "abc", {}, 3, 2, LongWord},
             {NothingChanged | BadWord, "a bad", "a bad", 0, 9, NothingChanged | BadWord},
             {NothingChanged, "same", std::nullopt, 0, 9, None},
             {Emoji | SideSpace | Space, std::string("a ") + StubFilter::Smile, {}, 0, 9, Emoji | Space},
             {SideSpace, "\tab", {}, 0, 9, None},
             // Lengths count 16-bit units: an emoji is two.
             {LongWord, std::string("abcd") + StubFilter::Smile, {}, 0, 5, LongWord},
             // A name that shows blank or holds a letter that shows nothing is as unusable as a bad word.
             {BadWord, "\u3164\u3164\u3164", {}, 0, 9, BadWord},
             {BadWord, "\u115F\u1160", {}, 0, 9, BadWord},
             {BadWord, "별\u034F빛", {}, 0, 9, BadWord},
             {BadWord, "별\u2800", {}, 0, 9, BadWord},
             {BadWord, "별\u200B빛", {}, 0, 9, BadWord},
             {BadWord, "별 빛", {}, 0, 9, None},
             // Marks with no letter to sit on, and code points that are no characters.
             {BadWord, "\u0301\u0308\u0324", {}, 0, 9, BadWord},
             {BadWord, "e\u0301", {}, 0, 9, None},
             {BadWord, "별\uFFFE", {}, 0, 9, BadWord},
             {BadWord, "별\uFDD0", {}, 0, 9, BadWord},
             {BadWord, "별\uFFFC", {}, 0, 9, BadWord},
             {BadWord, "별\U0010FFFF", {}, 0, 9, BadWord},
             {ShortWord | BadWord, "", {}, 2, 9, ShortWord},
         }) {
        EXPECT_EQ(TextValidCheckHelper::Check(each.asked, each.text, each.old, each.least, each.most), each.found)
            << each.text;
    }
}

TEST_F(TextValidationTest, RepairsRunInTheirOrderAndTheLengthCutComesLastAndKeepsCharactersWhole) {
    const std::string smile = StubFilter::Smile;
    struct Case {
        InvalidTextError asked;
        std::string text;
        int most;
        std::string repaired;
    };
    // Removing the emoji first leaves "abcd", which fits into 5. When just the length is asked
    // for, a cut at 5 would split the emoji, so it goes whole and 4 units remain. Removed words
    // leave their spaces, as no space repair was asked for. A leading tab stays while a closing
    // one is trimmed. Short or unchanged texts cannot be mended and come back as they were.
    for (const Case& each : std::initializer_list<Case>{
             {SideSpace | Space, " a b ", 9, "ab"},
             {SideSpace, " a b ", 9, "a b"},
             {SideSpace, "\tab", 9, "\tab"},
             {SideSpace, " a\t", 9, "a"},
             {LongWord, "abcdefgh", 5, "abcde"},
             {LongWord | Emoji, "abcd" + smile, 5, "abcd"},
             {LongWord, "abcd" + smile, 5, "abcd"},
             {LongWord, "ab" + smile + "cd", 3, "ab"},
             {BadWord | BadChatWord, "bad and rude", 99, " and "},
             {ShortWord | NothingChanged, "x", 9, "x"},
         }) {
        EXPECT_EQ(TextValidCheckHelper::ChangeToValid(each.asked, each.text, std::nullopt, 0, each.most), each.repaired)
            << each.text;
    }
    std::string text = "abc";
    // A negative limit is a caller's mistake and throws, where a text that is too long is merely
    // cut.
    EXPECT_THROW(TextValidCheckHelper::RemoveLongWord(text, -1), ArgumentException);
}

TEST_F(TextValidationTest, WithoutFiltersNoWordIsBadAndNothingIsReplaced) {
    // Replaces the fixture's stub with nothing; the destructor repeats this without harm.
    TextFilter::Install(nullptr);
    EXPECT_EQ(TextValidCheckHelper::Check(BadWord | BadChatWord | Emoji, "bad rude", {}, 0, 99), None);
    // Blank characters are recognised by the check itself, so they are reported even without a
    // filter.
    EXPECT_EQ(TextValidCheckHelper::Check(BadWord, "\u2800\u2800", {}, 0, 99), BadWord);
    EXPECT_EQ(TextValidCheckHelper::ChangeToValid(BadWord | Emoji, "bad", {}, 0, 99), "bad");
    EXPECT_TRUE(Contain(SideSpace | Space, Space));
    // The first argument must hold every flag of the second: Space alone lacks SideSpace. None
    // asks for no flag, so it is contained in Space.
    EXPECT_FALSE(Contain(Space, SideSpace | Space));
    EXPECT_TRUE(Contain(Space, None));
}
