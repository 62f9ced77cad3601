/*
 * Checks the random choice of a badge and the lookup by code, on badge tables of different sizes.
 * Each case replaces the table and opens Badge again on top of it, and the last table is used for
 * the lookups.
 */
#include "content/domain/asset/resource_data.h"
#include "content/images/folder.h"
#include "core/data/model.h"
#include "features/player/model/badges/badge.h"
#include "tests/features/player/player_fixture.h"

namespace Program::Model::Service::Content {
namespace {

using Domain::Asset::BadgeData;

class BadgeTest : public PlayerTest {
protected:
    BadgeTest() {
        MVC::Model<int64_t, Domain::Asset::FolderData>::Open([](const auto& row) { return row->code; });
        Folder::Open();
    }

    // Codes are ten times the position, so three badges are 10, 20 and 30. The old table is closed
    // first, because each case opens its own.
    static void OpenBadges(int count) {
        List<Ref<BadgeData>> rows;
        for (int code = 1; code <= count; ++code) {
            const auto row = MakeRef<BadgeData>();
            row->code = code * 10;
            row->filename = "badge" + std::to_string(code) + ".png";
            rows.Add(row);
        }
        MVC::Model<int64_t, BadgeData>::Close();
        MVC::Model<int64_t, BadgeData>::Open([](const Ref<BadgeData>& row) { return row->code; }, rows);
        Badge::Open();
    }
};

TEST_F(BadgeTest, ARandomBadgeIsNeverTheLastUnlessItIsTheOnlyOne) {
    struct Case {
        int badges;
        List<int64_t> picked;
    };
    // With no badges the code is -1, and a single badge is picked although it is the last. With
    // three, 30 must not come up.
    for (const Case& c : {Case{0, {-1}}, Case{1, {10}}, Case{2, {10}}, Case{3, {10, 20}}}) {
        OpenBadges(c.badges);
        EXPECT_EQ(Badge::Badges().Count(), c.badges);
        List<int64_t> seen;
        // Sixty draws make it all but certain that every possible code is seen.
        for (int draw = 0; draw < 60; ++draw) {
            const int64_t code = Badge::GetRandomCode();
            if (!seen.Contains(code)) seen.Add(code);
        }
        seen.Sort();
        EXPECT_EQ(seen, c.picked) << c.badges << " badges";
    }
    // The three badges of the last case are still open, so 20 exists and 40 does not.
    ASSERT_TRUE(Badge::GetContent(20));
    EXPECT_FALSE(Badge::GetContent(20)->Sprite());
    Badge::GetContent(20)->UnloadSprite(); // not loaded: nothing happens
    EXPECT_FALSE(Badge::GetContent(40));
}

}
}
