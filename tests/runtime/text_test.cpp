/*
 * Checks the text helpers on input where bytes, characters and UTF-16 units differ, and on
 * malformed numbers, escapes and patterns.
 */
#include <gtest/gtest.h>

#include "runtime/text/parse_number.h"
#include "runtime/text/regex.h"
#include "runtime/text/strings.h"
#include "runtime/text/utf8.h"

namespace {

using Texts = List<std::string>;

TEST(Utf8, CountsSixteenBitUnitsAndNeverCutsACharacter) {
    // The units are 1 + 1 + 2. A limit of 3 would split the emoji's surrogate pair, so the whole
    // emoji is left out.
    EXPECT_EQ(Utf16Length("a가😀"), 4);
    EXPECT_EQ(Utf16Truncate("a가😀", 3), "a가");
    EXPECT_EQ(Utf16Substring("😀가b", 1, 2), "가");
    EXPECT_EQ(FromUtf16(ToUtf16("a가😀")), "a가😀");
    // The literal is in two pieces because \xeab would be read as a single escape.
    EXPECT_EQ(DecodeUtf8("\xea"
                         "b\xea"),
              U"\uFFFDb\uFFFD");
}

TEST(Strings, SplitTrimAndReplace) {
    EXPECT_EQ(Split("a,,b,", ','), (Texts{"a", "", "b", ""}));
    EXPECT_EQ(Split("::a::b", "::", EmptyPieces::Drop), (Texts{"a", "b"}));
    EXPECT_EQ(Trim("\u3000 가 나\n"), "가 나");
    EXPECT_EQ(Trim("가각가", "가"), "각");
    // Replaced text is not searched again, or this would never end.
    EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    EXPECT_EQ(PercentEncode("a 가~"), "a%20%EA%B0%80~");
    // A plus sign and incomplete or invalid escapes pass through unchanged.
    EXPECT_EQ(PercentDecode("%ea%B0%80+%zz%4"), "가+%zz%4");
}

TEST(ParseNumber, ReadsWholeTextsOnly) {
    EXPECT_EQ(ParseNumber<int32_t>(" +12 "), 12);
    EXPECT_EQ(ParseNumber<float>("-1.5e2"), -150.0f);
    EXPECT_THROW(ParseNumber<int32_t>("2147483648"), OverflowException);
    for (const char* bad : {"", "1.5", "1,000", "+-1", "12a"}) EXPECT_THROW(ParseNumber<int32_t>(bad), FormatException);
}

TEST(Regex, MatchesHangulAndIgnoresCase) {
    const Regex word("바\\s*보|fool|[\\u3131-\\u314e]{2}", Regex::Case::Ignore);
    EXPECT_EQ(word.Replace("너 바 보, FOOL \xff ㅂㅂ", "*"), "너 *, * \xff *");
    // Empty matches count too: one before 가, then the x, then one at the end.
    EXPECT_EQ(Regex("x*").Replace("가x", "-"), "-가--");
    EXPECT_EQ(Regex("(a)|(b)").Find("cb")->groups, (Texts{"b", "", "b"}));
    EXPECT_FALSE(Regex(Regex::Escape("a.b")).IsMatch("axb"));
}

TEST(Regex, RefusesBadPatternsAndEndlessMatches) {
    EXPECT_THROW(Regex("("), ArgumentException);
    // Nested repetition makes backtracking grow exponentially here, so the match must give up with
    // an exception.
    EXPECT_THROW(Regex("^(a+)+$").IsMatch(std::string(40, 'a') + "b"), InvalidOperationException);
}

}
