/*
 * Checks the popup that lists ranking rewards by band of ranks. CreateTable turns the bands into
 * rows for display, EntryAt leads from a touched row and slot back to the reward entry, and
 * UpdateHighLight marks the row of the player's band. The last test opens the popup itself and
 * switches between modes to see that each table is built once and then reused.
 */
#include <gtest/gtest.h>

#include "content/domain/asset/item_data.h"
#include "features/player/model/item.h"
#include "features/season/screens/common/rank_reward_list_pop.h"
#include "tests/support/app_test.h"

namespace Program::Presents::PopupController {
namespace {

using Model::Domain::Type::ItemType;
using Model::Service::Content::Item;
using Model::Service::Content::ItemInfo;
using View::Content::Common::RankRewardRows;
using View::Content::Common::RankRewardViewData;
using Band = RankRewardListPopInstance::Band;
using ContentsType = RankRewardListPopInstance::ContentsType;

// Only the type and the quantity are set, as the slots are chosen and drawn from these two.
Ref<ItemInfo> Entry(ItemType type, int32_t quantity) {
    auto row = MakeRef<Model::Domain::Asset::ItemData>();
    row->type = type;
    return MakeRef<ItemInfo>(MakeRef<Item>(row), quantity);
}

// Drops the separators by type, so an index into the result counts reward rows alone.
List<Ref<RankRewardViewData>> RewardRows(const RankRewardRows& rows) {
    List<Ref<RankRewardViewData>> rewards;
    for (const auto& row : rows.AsReadOnlyList()) {
        if (const auto reward = row.As<RankRewardViewData>()) rewards.Add(reward);
    }
    return rewards;
}

class RankRewardListPopTest : public AppTest {};

TEST_F(RankRewardListPopTest, SlotsShowTheFirstThreeEntriesThatHaveASlotKindAndTouchesFindTheirEntry) {
    Start();
    // These two are kept by name because EntryAt must later return the very same entries, not
    // equal ones.
    const Ref<ItemInfo> clothes = Entry(ItemType::Clothes, 1), box = Entry(ItemType::ParcelBox, 1);
    const List<Band> bands{
        {1, 1, {Entry(ItemType::Cell, 1), Entry(ItemType::Gold, 3000), clothes}},
        // Nothing here has a slot: the band adds no row, and the rows after it keep counting from the last shown.
        {2, 3, {Entry(ItemType::RankTicket, 2), Entry(ItemType::Package, 1)}},
        {4, 10, {Entry(ItemType::FashionCoupon, 20), Entry(ItemType::Cash, 50), box, Entry(ItemType::Gold, 9), Entry(ItemType::Ticket, 9)}},
        {11, -1, {Entry(ItemType::Ticket, 2)}}};
    const RankRewardListPopInstance::Table table = RankRewardListPopInstance::CreateTable(bands, "참여 보상");

    // A separator follows each reward row.
    ASSERT_EQ(table.Rows->Count(), 6);
    const List<Ref<RankRewardViewData>> rows = RewardRows(*table.Rows);
    ASSERT_EQ(rows.Count(), 3);
    struct Slot {
        bool isItem;
        float scale;
        std::string quantity;
    };
    // The cell in the first band takes no slot, so gold moves up to slot 0 and the clothes to slot
    // 1. The band for ranks 4 to 10 has five entries that could be shown but stops after three.
    // The scale depends on the kind of entry, and quantities are grouped by thousands.
    const List<List<Slot>> expected{{{false, 0.57f, "3,000"}, {true, 0.6f, "1"}},
                                    {{false, 0.55f, "20"}, {false, 0.57f, "50"}, {true, 0.36f, "1"}},
                                    {{false, 0.57f, "2"}}};
    for (int r = 0; r < rows.Count(); ++r) {
        // Index counts the rows shown, not the bands: the band for ranks 4 to 10 is row 1 and the
        // open one is row 2.
        EXPECT_EQ(rows[r]->Index, r);
        ASSERT_EQ(rows[r]->SlotViewDatas.Count(), expected[r].Count()) << "row " << r;
        for (int s = 0; s < expected[r].Count(); ++s) {
            const auto& slot = rows[r]->SlotViewDatas[s];
            EXPECT_EQ(slot->index, s);
            EXPECT_EQ(slot->IsItem, expected[r][s].isItem) << r << "/" << s;
            EXPECT_FLOAT_EQ(slot->Scale, expected[r][s].scale) << r << "/" << s;
            EXPECT_EQ(slot->Quantity, expected[r][s].quantity) << r << "/" << s;
        }
    }
    EXPECT_EQ(rows[0]->SpecificRankStr, "");
    // Only the band without an upper end, marked by a RankMax of -1, carries the text given to
    // CreateTable.
    EXPECT_EQ(rows[2]->SpecificRankStr, "참여 보상");
    EXPECT_EQ(rows[2]->RankMin, 11);
    EXPECT_EQ(rows[2]->RankMax, -1);

    // Slot 1 of the first row is the outfit behind the skipped cell; row 1 is the fourth band, past the empty one.
    EXPECT_EQ(RankRewardListPopInstance::EntryAt(table, {0, 1}), clothes);
    EXPECT_EQ(RankRewardListPopInstance::EntryAt(table, {1, 2}), box);
    for (const List<int>& missing : {List<int>{0, 2}, List<int>{3, 0}, List<int>{-1, 0}, List<int>{1}, List<int>{}}) {
        // A touch gives a row and then a slot. Row 0 has two slots, so slot 2 misses; rows 3 and
        // -1 do not exist, and a list with fewer than two numbers names no slot. Each of these
        // gives an empty result and must not read past a list.
        EXPECT_FALSE(RankRewardListPopInstance::EntryAt(table, missing)) << missing.Count();
    }
}

TEST_F(RankRewardListPopTest, OnlyTheBandHoldingTheRankGlows) {
    Start();
    const List<Band> bands{{1, 1, {Entry(ItemType::Gold, 1)}}, {2, 10, {Entry(ItemType::Gold, 1)}}, {11, -1, {Entry(ItemType::Gold, 1)}}};
    const RankRewardListPopInstance::Table table = RankRewardListPopInstance::CreateTable(bands, "참여 보상");
    struct Case {
        double rank;
        std::array<bool, 3> lit;
    };
    // -1 is the streaming player without a point yet: not even the open band glows.
    for (const Case& c : {Case{11.0, {false, false, true}}, Case{10.5, {false, false, false}}, Case{1, {true, false, false}},
                          Case{-1, {false, false, false}}, Case{10, {false, true, false}}}) {
        // The same table is used for each rank, so old marks must also be cleared: 11 lights the
        // last row and 10.5, which lies between two bands, has to put it out again. Both ends of a
        // band belong to it, as 10 lights the second.
        RankRewardListPopInstance::UpdateHighLight(*table.Rows, c.rank);
        const List<Ref<RankRewardViewData>> rows = RewardRows(*table.Rows);
        for (int r = 0; r < 3; ++r) EXPECT_EQ(rows[r]->IsHighLight, c.lit[r]) << c.rank << " row " << r;
    }
}

TEST_F(RankRewardListPopTest, EachModesListIsBuiltOnceAndAnUnknownModeShowsNothing) {
    Start();
    // An unknown mode is refused before anything opens, and the popup is still absent 30 steps
    // later.
    EXPECT_FALSE(RankRewardListPop::Show(ContentsType::None));
    Step(30);
    EXPECT_FALSE(RankRewardListPop::IsShown());

    ASSERT_TRUE(RankRewardListPop::Show(ContentsType::Streaming));
    Step(30);
    const Ref<RankRewardListPopInstance>& pop = RankRewardListPop::Current();
    ASSERT_TRUE(pop);
    const Ref<RankRewardRows> streaming = pop->BuiltTable(ContentsType::Streaming)->Rows;
    // A mode's table is built when that mode is first shown, so the other one does not exist yet.
    EXPECT_FALSE(pop->BuiltTable(ContentsType::Radadudir));
    EXPECT_TRUE(RankRewardListPop::Show(ContentsType::Radadudir));
    Step(30);
    const Ref<RankRewardRows> concert = pop->BuiltTable(ContentsType::Radadudir)->Rows;
    // Showing a mode while the popup is open moves the focus to it.
    EXPECT_TRUE(RankRewardListPop::Show(ContentsType::Streaming));
    Step(30);
    EXPECT_EQ(pop->FocusedContents(), ContentsType::Streaming);
    // The rows are compared with those kept from the first showing; a rebuilt table would hold a
    // different object.
    EXPECT_EQ(pop->BuiltTable(ContentsType::Streaming)->Rows, streaming);
    EXPECT_EQ(pop->BuiltTable(ContentsType::Radadudir)->Rows, concert);
    EXPECT_TRUE(RankRewardListPop::IsShown());
    RankRewardListPop::Close();
    Step(10);
}

}
}
