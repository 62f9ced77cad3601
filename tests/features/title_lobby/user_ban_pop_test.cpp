/*
 * Checks the count of days left in a ban against a fixed current time, for ends before and after
 * it.
 */
#include <gtest/gtest.h>

#include "features/title_lobby/screens/popups/user_ban_pop.h"
#include "foundation/time/time_extension.h"

namespace Program::Presents::PopupController {
namespace {

TEST(UserBanPopTest, CountsTheDayUnderWayAmongTheDaysLeft) {
    const DateTime now = Extension::TimeExtension::MsToDateTime(1'800'000'000'000);
    // Whole days are cut towards zero, then one is added: 30 hours gives 1 + 1, -25 hours gives -1
    // + 1.
    const struct {
        double hoursLeft;
        int32_t days;
    } cases[] = {
        {30, 2}, {10, 1}, {24, 2}, {0, 1}, {-1, 1}, {-25, 0}, {-49, -1},
    };
    for (const auto& test : cases) {
        const int64_t endAt = 1'800'000'000'000 + static_cast<int64_t>(test.hoursLeft * 3'600'000);
        EXPECT_EQ(UserBanPop::DaysLeft(endAt, now), test.days) << test.hoursLeft << " hours";
    }
}

}
}
