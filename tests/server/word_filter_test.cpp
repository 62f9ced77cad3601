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

TEST(WordFilter, ARowThatIsNoPatternRefusesEveryTextAndNoRowRefusesNone) {
    EXPECT_TRUE(WordFilter({Row(1, "([")}).HasBadWord("착한아이"));
    EXPECT_FALSE(WordFilter().HasBadWord("바보"));
}

}
}
