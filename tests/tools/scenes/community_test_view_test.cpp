#include "tools/scenes/community_test_view.h"

#include <gtest/gtest.h>

#include "runtime/random.h"
#include "runtime/text/utf8.h"

using Program::View::Test::CommunityTestView;

// The built-in tables keep within the lengths that club names and descriptions allow.
TEST(CommunityTestViewTest, TablesHaveTheirForm) {
    ASSERT_EQ(CommunityTestView::Descriptions().Count(), 23);
    ASSERT_EQ(CommunityTestView::Names().Count(), 45);
    for (const std::string& description : CommunityTestView::Descriptions()) {
        EXPECT_GE(Utf16Length(description), 11) << description;
        EXPECT_LE(Utf16Length(description), 78) << description;
    }
    for (const std::string& name : CommunityTestView::Names()) {
        EXPECT_GE(Utf16Length(name), 2) << name;
        EXPECT_LE(Utf16Length(name), 8) << name;
    }
}

// A stem of up to 11 units is filled with digits up to 12; a longer one is kept as it is.
TEST(CommunityTestViewTest, FillsShortStemsWithDigits) {
    Random::Shared().Seed(7);
    const struct {
        std::string stem;
        int digits;
    } cases[] = {{"별빛", 10},
                 {"노래하는숲", 7},
                 {"가나다라마바사아자차카", 1},
                 {"가나다라마바사아자차카타", 0},
                 {"가나다라마바사아자차카타파", 0}};
    for (const auto& [stem, digits] : cases) {
        const std::string name = CommunityTestView::MakeName(stem);
        ASSERT_TRUE(name.starts_with(stem)) << name;
        const std::string tail = name.substr(stem.size());
        EXPECT_EQ(static_cast<int>(tail.size()), digits) << stem;
        EXPECT_EQ(tail.find_first_not_of("0123456789"), std::string::npos) << name;
    }
}
