#include <gtest/gtest.h>

#include "server/word_filter.h"

namespace Program::Server {
namespace {

using Model::Domain::Asset::BadWordData;

Ref<BadWordData> Row(int64_t code, std::string text) {
    const auto row = MakeRef<BadWordData>();
    row->code = code;
    row->text = std::move(text);
    return row;
}

TEST(WordFilter, APatternMatchesAnywhereWithoutItsMarksAndCase) {
    const WordFilter filter({Row(1, "바보"), Row(2, "멍*청이"), Row(3, "Admin"), Row(4, "gm[0-9]"), Row(5, "")});
    const std::pair<const char*, bool> cases[] = {
        {"착한아이", false}, {"바보야", true},  {"나는멍청이", true}, {"멍*청이", false},
        {"ADMIN", true},     {"xadminx", true}, {"gm7", true},        {"gmx", false},
    };
    for (const auto& [text, bad] : cases) EXPECT_EQ(filter.HasBadWord(text), bad) << text;
}

TEST(WordFilter, ReadsATextOfAnyLengthWithinBoundedSteps) {
    // The matcher of the standard library took a frame of the stack for each letter that a repetition took.
    const WordFilter filter({Row(1, "바+보.+야"), Row(2, "시[0-9]+발"), Row(3, "(a|a)+[bc]")});
    const std::string name(200'000, 'a');
    std::string comment;
    while (comment.size() < 200'000) comment += "바";
    std::string chatLine;
    while (chatLine.size() < 200'000) chatLine += "시1234567\n";
    for (const std::string& text : {name, comment, chatLine}) EXPECT_TRUE(filter.HasBadWord(text));
    EXPECT_FALSE(WordFilter().HasBadWord(name));

    // The longest text that is read at all: a word is found in it, and only there. One that takes too many steps
    // counts as holding a word.
    EXPECT_FALSE(filter.HasBadWord(std::string(WordFilter::LongestText, 'x')));
    EXPECT_TRUE(filter.HasBadWord(std::string(WordFilter::LongestText - 7, 'x') + "시9발"));
    EXPECT_TRUE(filter.HasBadWord(std::string(WordFilter::LongestText, 'a')));
}

TEST(WordFilter, ARowThatIsNoPatternRefusesEveryTextAndNoRowRefusesNone) {
    EXPECT_TRUE(WordFilter({Row(1, "([")}).HasBadWord("착한아이"));
    EXPECT_FALSE(WordFilter().HasBadWord("바보"));
}

}
}
