/*
 * Checks the short form of a like count on both sides of each change of unit, with negative counts
 * reading as zero.
 */
#include <gtest/gtest.h>

#include "features/lobby/screens/popups/profile/player_profile_pop.h"

namespace Program::Presents::PopupController {
namespace {

using View::Pop::Content::PlayerProfile::CommunityInfoView;

TEST(PlayerProfileTest, LikesReadAsCountsThenThousandsAndMillionsWithOneDecimal) {
    struct Case {
        int32_t likes;
        std::string text;
    };
    // 99999 is 99.999 thousand and rounds to 100K without a decimal; one like more changes the
    // unit and reads 0.1M.
    for (const Case& test : {Case{-3, "0"}, Case{0, "0"}, Case{1, "1"}, Case{99, "99"}, Case{100, "0.1K"},
                             Case{1234, "1.2K"}, Case{99999, "100K"}, Case{100000, "0.1M"}, Case{2500000, "2.5M"}}) {
        EXPECT_EQ(CommunityInfoView::LikeText(test.likes), test.text) << test.likes;
    }
}

}
}
