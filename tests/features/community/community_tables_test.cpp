/*
 * Checks the community lookup tables by filling in-memory row stores, opening the models over them
 * and comparing their answers. A test first puts its rows in with OpenStore, then opens the model
 * that reads them, then asks. When a test wants other rows, it closes the model, swaps the store
 * and opens the model again. Whatever is still open at the end is closed by the fixture's
 * destructor, so the next test starts from its own rows.
 */
#include <gtest/gtest.h>

#include "content/domain/asset/config_data.h"
#include "content/domain/asset/resource_data.h"
#include "content/images/folder.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "features/community/model/bad_word.h"
#include "features/community/model/community_act_reward.h"
#include "features/community/model/community_statistics.h"
#include "tests/support/sheet_rows.h"
#include "view/validation/text_filter.h"

namespace Program::Model::Service::Content {
namespace {

using namespace Domain::Asset;
using Program::Testing::SheetRows::Coded;
using Program::Testing::SheetRows::OpenStore;

class CommunityTablesTest : public testing::Test {
protected:
    // Just one of the tests opens Config, so the teardown asks before closing it.
    ~CommunityTablesTest() override {
        Core::ContentsSingletonDisposer::Run();
        if (Config::IsOpened()) Config::Close();
        MVC::ModelDisposer::CloseAll();
    }
};

TEST_F(CommunityTablesTest, BadWordsMatchWithoutCaseAndStarsAndABrokenPatternBlocks) {
    OpenStore<BadWordData>({Coded<BadWordData>(1, [](auto& r) { r.text = "b*a*d"; })});
    OpenStore<BadChatWordData>({Coded<BadChatWordData>(1, [](auto& r) { r.text = "RUDE*"; })});
    OpenStore<EmojiData>({Coded<EmojiData>(1, [](auto& r) { r.emoji = "😀"; })});
    BadWord::Open();
    Emoji::Open();
    EXPECT_TRUE(BadWord::HasBadWord("this is BAD stuff"));
    // The stars are taken out of the row's text and are no wildcards: "b*a*d" is looked for as
    // "bad", which the starred text itself does not contain.
    EXPECT_FALSE(BadWord::HasBadWord("b*a*d"));
    EXPECT_EQ(BadWord::ReplaceBadWord("bad, so Bad", "♡"), "♡, so ♡");
    // Chat words keep their stars as part of the pattern, and ignore case too.
    EXPECT_TRUE(BadWord::HasBadChatWord("so rude"));
    // In "RUDE*" the star repeats the E, so "rudeee" is a single match and becomes one "#", with
    // the "!" left over.
    EXPECT_EQ(BadWord::ReplaceBadChatWord("rudeee!", "#"), "#!");
    // Only emoji of the opened table count, and this face is not in it.
    EXPECT_FALSE(Emoji::ContainEmoji("hi 😢"));
    EXPECT_TRUE(Emoji::ContainEmoji("😀 "));
    // IsEmoji wants the whole text to be an emoji, so the trailing space that ContainEmoji accepts
    // fails here.
    EXPECT_FALSE(Emoji::IsEmoji("😀 "));
    EXPECT_EQ(Emoji::ReplaceEmoji("a😀b😀", ""), "ab");
    // Text validation asks these tables once they are open.
    ASSERT_TRUE(Presents::Helper::TextFilter::Installed());
    EXPECT_TRUE(Presents::Helper::TextFilter::Installed()->HasBadWord("Bad"));

    BadWord::Close();
    OpenStore<BadWordData>({Coded<BadWordData>(1, [](auto& r) { r.text = "(unclosed"; })});
    BadWord::Open();
    // The pattern does not compile as a regular expression. The check then reports every text as
    // bad, while the replacement has nothing to replace and returns the text unchanged.
    EXPECT_TRUE(BadWord::HasBadWord("anything"));
    EXPECT_EQ(BadWord::ReplaceBadWord("anything", "#"), "anything");
}

TEST_F(CommunityTablesTest, BoxLevelsByPoints) {
    const auto level = [](int64_t code, int32_t points, int32_t lv) {
        return Coded<CommunityActRewardData>(code, [=](auto& r) {
            r.pointCondition = points;
            r.level = lv;
            r.imageLocation = 10;
            r.boxImage = "box.png";
            r.npcImage = "npc.png";
        });
    };
    OpenStore<FolderData>({Coded<FolderData>(10, [](auto& r) { r.location = "/car/"; })});
    Folder::Open();
    OpenStore<GameConfigData>({});
    Config::Open();
    // The rows go in as levels 3, 1, 2, so the answers below cannot lean on their being listed in
    // level order.
    OpenStore<CommunityActRewardData>({level(3, 300, 3), level(1, 0, 1), level(2, 100, 2)});
    CommunityActReward::Open();
    struct Case {
        int32_t points;
        int64_t level;
    };
    // The level is the highest one whose pointCondition is reached: 99 is short of 100 and stays
    // at 1, exactly 100 gives 2, and 1000 stays at the top level 3.
    for (const Case& c : {Case{99, 1}, Case{100, 2}, Case{1000, 3}}) {
        EXPECT_EQ(CommunityActReward::ActPointToBoxLevel(c.points), c.level) << c.points;
    }
    EXPECT_EQ(CommunityActReward::MaxLevel(), 3);
    // Past the top level the top row is given again, while a level that does not exist gives null
    // from GetByLevel.
    EXPECT_EQ(CommunityActReward::GetByNextLevel(3)->Level(), 3);
    EXPECT_EQ(CommunityActReward::GetByNextLevel(0)->Level(), 1);
    EXPECT_FALSE(CommunityActReward::GetByLevel(7));
    CommunityActReward::Close();

    OpenStore<CommunityActRewardData>({level(1, 10, 1)});
    CommunityActReward::Open();
    // Five points do not reach even the lowest condition of 10, so the answer is 0 and not the
    // first level.
    EXPECT_EQ(CommunityActReward::ActPointToBoxLevel(5), 0);
}

TEST_F(CommunityTablesTest, RankRewardBands) {
    const auto band = [](int64_t code, int32_t min, int32_t max) {
        return Coded<CommunityRankRewardData>(code, [=](auto& r) {
            r.min = min;
            r.max = max;
        });
    };
    OpenStore<CommunityRankRewardData>({band(1, 1, 1), band(2, 2, 2), band(3, 3, 10), band(4, 11, 50)});
    CommunityRankReward::Open();
    struct Case {
        int32_t rank;
        int64_t code;
    };
    // Both ends of a band belong to it: ranks 3 and 10 both find the row with code 3. The -1 is
    // this test's mark for a null row, as for rank 51 above the last band and rank 0 below the
    // first.
    for (const Case& c : {Case{1, 1}, Case{3, 3}, Case{10, 3}, Case{11, 4}, Case{50, 4}, Case{51, -1}, Case{0, -1}}) {
        const Ref<CommunityRankReward> row = CommunityRankReward::GetDataAtRank(c.rank);
        EXPECT_EQ(row ? row->Code() : -1, c.code) << c.rank;
    }
    EXPECT_FALSE(CommunityRankReward::GetDataAtRank(1)->Rewards()) << "a row without a complete pair rewards nothing";
    CommunityRankReward::Close();
    OpenStore<CommunityRankRewardData>({});
    CommunityRankReward::Open();
    EXPECT_FALSE(CommunityRankReward::GetDataAtRank(1));
}

}
}
