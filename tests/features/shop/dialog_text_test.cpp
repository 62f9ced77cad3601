/*
 * Checks that DialogText takes markup tags out of a text and leaves the rest alone, including
 * unclosed tags and very long input.
 */
#include "features/shop/screens/dialog_text.h"

#include <gtest/gtest.h>

namespace Program::Presents {
namespace {

TEST(DialogText, LeavesOutTheTagsAndKeepsEveryOtherLetter) {
    // A tag runs from a "<" to a ">" with no other "<" between: "3 < 5 > 2" loses "< 5 >" and
    // keeps both spaces, while "a << b" stays whole.
    const std::pair<std::string, std::string> cases[] = {
        {"<color =#5b03ab>별빛 원피스</color>을 살까요?", "별빛 원피스을 살까요?"},
        {"<size=40><b>굵게</b></size>", "굵게"},
        {"3 < 5 > 2", "3  2"},
        {"a << b", "a << b"},
        {"<<i>기울임>", "<기울임>"},
        {"끝이 열린 <color", "끝이 열린 <color"},
        {"<>", ""},
        {"", ""},
    };
    for (const auto& [text, words] : cases) EXPECT_EQ(DialogText(text), words) << text;
}

TEST(DialogText, ReadsADownloadedTextOfAnyLength) {
    // The standard library's matcher took a frame of the stack for each letter after an open "<".
    const std::string open = "<" + std::string(400'000, 'a');
    EXPECT_EQ(DialogText(open), open);
    std::string tags, words;
    for (int index = 0; index < 50'000; ++index) {
        tags += "<b>가</b>";
        words += "가";
    }
    EXPECT_EQ(DialogText(tags), words);
}

}
}
