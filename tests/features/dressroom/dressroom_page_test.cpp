/*
 * Checks the rules behind the dressing room page without a screen: the undo history, the clothes
 * list with its marks and focus, and the check of an outfit against the dress missions. The
 * fixture loads a catalogue and adds an item for each owned piece. Outfits are built from codes
 * and given to the list builder as the saved and the tried-on set, with a mission check if there
 * is one, and the result is read back as codes by column. Catalogue, slots and items are shared
 * state, so each test's fixture opens them and closes them in reverse order.
 */
#include <gmock/gmock.h>

#include "content/domain/asset/config_data.h"
#include "content/domain/asset/stage_data.h"
#include "content/domain/code/config_code.h"
#include "content/images/folder.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/dressroom/screens/page/bonus_mission_outfit_check.h"
#include "features/dressroom/screens/page/clothes_list_builder.h"
#include "features/dressroom/screens/page/clothes_putting_on_history.h"
#include "features/stage/model/play_rules.h"
#include "tests/support/app_test.h"
#include "tests/support/sheet_rows.h"

namespace {

using namespace Program::Model::Domain::Asset;
using namespace Program::Model::Service::Content;
using Program::Presents::Helper::BonusMissionOutfitCheck;
using Program::Presents::Helper::ClothesListBuilder;
using Program::Presents::Helper::ClothesPuttingOnHistory;
using Parts = Program::Model::Domain::Type::ClothesPartsType;
using Style = Program::Model::Domain::Type::ClothesStyleType;
using Category = ClothesListBuilder::Category;
using ViewType = ClothesListBuilder::ViewType;
using BGType = ClothesListBuilder::Entry::BGType;
namespace ConfigCode = Program::Model::Domain::Code::ConfigCode;

/// The four defaults (1 hair, 2 top, 3 bottoms, 4 one-piece) and these tops, owned unless said: 10 sporty with tag
/// 500; 11 (a club's) and 12 of group 7; 13 and 14 of group 8, not owned; 15 hidden; 16 owners-only, not owned; 17
/// owners-only; 18 a club's, of no group; then 19 a full set and 20 a face accessory with tags 500 and 501.
class Dressroom : public AppTest {
protected:
    Dressroom() {
        Start();
        Program::Testing::SheetRows::SetConfigRows({{ConfigCode::DEFAULT_CLOTHES_HAIR, 1},
                                                    {ConfigCode::DEFAULT_CLOTHES_TOP, 2},
                                                    {ConfigCode::DEFAULT_CLOTHES_BOTTOMS, 3},
                                                    {ConfigCode::DEFAULT_CLOTHES_ONEPIECE, 4}});
        if (!Config::IsOpened()) Config::Open();
        Folder::Open();
        List<Ref<ClothesData>> rows;
        // Gives back the row itself so that a caller can go on filling it. The reference stays
        // good as the list grows, because the list holds references to rows that live on their
        // own.
        const auto add = [&rows](int64_t code, Parts parts) -> ClothesData& {
            auto row = MakeRef<ClothesData>();
            row->code = code;
            row->type = parts;
            // The index rises with the code, so among pieces of equal rank the tests can expect
            // the lower code first.
            row->index = static_cast<int32_t>(code);
            rows.Add(row);
            return *row;
        };
        add(1, Parts::Hair);
        add(2, Parts::Top);
        add(3, Parts::Bottoms);
        add(4, Parts::Onepiece);
        ClothesData& sporty = add(10, Parts::Top);
        sporty.style = Style::Sportswear;
        sporty.hashTag1 = 500;
        add(11, Parts::Top).communityGroup = 7;
        // Piece 11 belongs to group 7 and to a club at once, so the choice within a group has a
        // club's piece to pass over.
        rows.Last()->communityId = 99;
        add(12, Parts::Top).communityGroup = 7;
        add(13, Parts::Top).communityGroup = 8;
        add(14, Parts::Top).communityGroup = 8;
        add(15, Parts::Top).isHidden = true;
        add(16, Parts::Top).ownedVisible = true;
        add(17, Parts::Top).ownedVisible = true;
        add(18, Parts::Top).communityId = 99;
        add(19, Parts::Fullset).style = Style::Costume;
        ClothesData& glasses = add(20, Parts::Accessory_Face);
        glasses.hashTag1 = 500;
        glasses.hashTag2 = 501;
        MVC::Model<int64_t, ClothesData>::Close();
        MVC::Model<int64_t, ClothesData>::Open([](const Ref<ClothesData>& row) { return row->code; }, rows);
        Clothes::Open();
        ClothesSlot::Open();
        ClothesItem::Open();
        // Having an item is what makes a piece owned: 13, 14 and 16 are left out here and count as
        // not owned. Items start out marked as new, which the tests of the list and the batch rely
        // on.
        for (const int64_t code : {1, 2, 3, 4, 10, 11, 12, 15, 17, 18, 19, 20}) {
            ClothesItem::AddItem(ClothesItem::CreateItem(-1, code));
        }
    }

    ~Dressroom() override {
        ClothesItem::Close();
        ClothesSlot::Close();
        Clothes::Close();
        Folder::Close();
    }

    // Puts the pieces in their places without the rules of putting on, so an outfit holds just the
    // codes named. Each code must be in the catalogue.
    static Ref<ClothesSlot::PartsItems> Outfit(std::initializer_list<int64_t> codes) {
        auto set = MakeRef<ClothesSlot::PartsItems>();
        for (const int64_t code : codes) set->Set(Clothes::GetData(code)->Parts(), Clothes::GetData(code));
        return set;
    }

    static std::vector<int64_t> Worn(const ClothesSlot::PartsItems& set) {
        std::vector<int64_t> codes;
        for (int i = 0; i < Clothes::PartsCount; ++i) {
            // Empty places are skipped, so a position in the result does not tell the part; the
            // codes alone are enough to tell two outfits apart.
            if (set.At(i)) codes.push_back(set.At(i)->Code());
        }
        return codes;
    }

    /// The listed codes, column by column.
    static std::vector<std::vector<int64_t>> Columns(const ClothesListBuilder& list) {
        std::vector<std::vector<int64_t>> columns;
        for (const Ref<ClothesListBuilder::Column>& column : list.ColumnsData()->AsReadOnlyList()) {
            columns.emplace_back();
            for (const Ref<ClothesListBuilder::Entry>& entry : column->item2DataList) columns.back().push_back(entry->code);
        }
        return columns;
    }

    // The condition names its kind and, after the bar, a comparison with the value wanted:
    // "ScClothesCode#0|SccEqual#10" asks for piece 10.
    static Ref<BonusMission> Mission(const std::string& condition) {
        auto row = MakeRef<BonusMissionData>();
        row->checkTiming = "SctGameComplete";
        row->conditionText = condition;
        return MakeRef<BonusMission>(row);
    }
};

// The undo history.

TEST_F(Dressroom, UndoKeepsTheLastFiveChangesInFiveRecycledSets) {
    ClothesPuttingOnHistory history;
    const Ref<ClothesSlot> slot = ClothesSlot::CreateDefaultSlot();
    history.Open(slot.Get());
    EXPECT_EQ(history.SpareCount(), ClothesPuttingOnHistory::UndoLimit);

    // Six changes, each a different top over the default outfit: the oldest step is forgotten.
    auto wearing = MakeRef<ClothesSlot::PartsItems>();
    wearing->CopyFrom(slot->PartsItem());
    std::vector<std::vector<int64_t>> before;
    // Neighbouring tops differ, so each of the six is a real change. The final one, default top 2,
    // counts as well because 18 was worn before it.
    for (const int64_t top : {10, 11, 12, 17, 18, 2}) {
        // Taken before the change: before[0] is the default outfit and before[1] the one with top
        // 10. With room for five steps, before[0] is the one lost.
        before.push_back(Worn(*wearing));
        wearing->ProcessPuttingOn(Clothes::GetData(top));
        // The history is told after the change. It gets the new outfit and keeps the one it had
        // recorded as current as the step to go back to.
        history.OnPuttingOn(wearing.Get());
    }
    EXPECT_EQ(history.SpareCount(), 0);
    // A change to what is worn already records nothing.
    history.OnPuttingOn(wearing.Get());
    for (int step = 5; step >= 1; --step) {
        SCOPED_TRACE(step);
        // An undo writes the earlier outfit both to its argument and to the history's own current
        // outfit, so both are compared.
        ASSERT_TRUE(history.OnUndo(wearing.Get()));
        EXPECT_EQ(Worn(*wearing), before[static_cast<size_t>(step)]);
        EXPECT_EQ(Worn(history.CurrentWearing()), before[static_cast<size_t>(step)]);
    }
    EXPECT_EQ(history.SpareCount(), ClothesPuttingOnHistory::UndoLimit);
    EXPECT_FALSE(history.IsExistUndo());
    // Nothing left: the argument gets the saved outfit.
    wearing->ProcessPuttingOn(Clothes::GetData(19));
    // False does not mean that the argument is untouched: full set 19, put on just before, is
    // replaced by the saved outfit.
    EXPECT_FALSE(history.OnUndo(wearing.Get()));
    EXPECT_EQ(Worn(*wearing), Worn(slot->PartsItem()));

    // A step is taken from the spares again, and survives a change of slot and a save.
    wearing->ProcessPuttingOn(Clothes::GetData(17));
    history.OnPuttingOn(wearing.Get());
    EXPECT_EQ(history.SpareCount(), ClothesPuttingOnHistory::UndoLimit - 1);
    const Ref<ClothesSlot> other = ClothesSlot::CreateDefaultSlot();
    // The face accessory makes this slot's outfit differ from the first slot's, so the change of
    // slot can be seen.
    other->PartsItem().ProcessPuttingOn(Clothes::GetData(20));
    // Both the original and the current outfit now come from the new slot, but the recorded step
    // stays.
    history.ChangedClothesSlot(other.Get());
    EXPECT_EQ(Worn(history.OriginalWearing()), Worn(other->PartsItem()));
    EXPECT_EQ(Worn(history.CurrentWearing()), Worn(other->PartsItem()));
    history.CurrentSave();
    ASSERT_TRUE(history.IsExistUndo());
    history.OnUndo(wearing.Get());
    // The step holds the outfit with top 10, not the saved one. The undo that found nothing filled
    // only its argument and left the history's current outfit where the last real undo had put it.
    EXPECT_EQ(Worn(*wearing), before[1]);
    // No slot changes nothing.
    history.ChangedClothesSlot(nullptr);
    EXPECT_EQ(Worn(history.OriginalWearing()), Worn(other->PartsItem()));
    history.Close();
}

// The clothes list.

TEST_F(Dressroom, TheListShowsOnePieceAGroupAndNothingHiddenOrOfAnotherClub) {
    ClothesItem::GetData(12)->SetIsFavorite(true);
    // Top 2 is the worn piece in this category. One-piece 4 is expected in the list too, because
    // one-pieces are shown under Top.
    const Ref<ClothesSlot::PartsItems> saved = Outfit({1, 2, 3});
    ClothesListBuilder list;
    list.Rebuild(Category::Top, ViewType::OneRow, {*saved, *saved, nullptr}, -1);
    // Owned first, the favourite leading; of group 7 the owned piece that is no club's, of group 8 the last one;
    // neither the hidden piece, nor another club's, nor the owners-only piece she lacks.
    EXPECT_EQ(Columns(list), (std::vector<std::vector<int64_t>>{{12}, {2}, {4}, {10}, {17}, {14}}));
    // What is never listed loses its new mark; the grouped piece not picked does too.
    for (const auto [code, isNew] : {std::pair{15, false}, {18, false}, {11, false}, {10, true}, {12, true}}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ClothesItem::GetData(code)->IsNew(), isNew);
    }
    EXPECT_TRUE(list.EntryOf(12)->favorite);
    // Piece 14 is listed although it is not owned, and carries the lock.
    EXPECT_TRUE(list.EntryOf(14)->lockIcon);
    EXPECT_TRUE(list.EntryOf(2)->wearing);
    // The default focus is the column of worn top 2, which comes second behind favourite 12. The
    // index of a piece is its column, counted from 0.
    EXPECT_EQ(list.GetDefualtFocusIndex(), 1);
    EXPECT_EQ(list.GetListViewDataIndex(14), 5);

    // Groups pick by ownership and club: the first owned piece of no club, else the first owned, else the last of no
    // club, else the first.
    const auto pick = [](std::initializer_list<int64_t> codes) {
        // The group is handed over in the order written, which matters to the rules that take the
        // first or the last. Pieces of different catalogue groups can be mixed, as the choice
        // looks only at the list it gets.
        List<Ref<Clothes>> group;
        for (const int64_t code : codes) group.Add(Clothes::GetData(code));
        return ClothesListBuilder::PickOfGroup(group)->Code();
    };
    EXPECT_EQ(pick({11, 12}), 12);
    // Ownership goes before club: 13 is no club's but not owned, so the owned club piece 11 is
    // taken. The same rule picks 18 over 13 below.
    EXPECT_EQ(pick({13, 11}), 11);
    EXPECT_EQ(pick({13, 14}), 14);
    EXPECT_EQ(pick({18, 13}), 18);
}

TEST_F(Dressroom, TwoRowsMakeColumnsOfTwoAndTheFocusFollowsTheColumn) {
    const Ref<ClothesSlot::PartsItems> saved = Outfit({1, 2, 3});
    ClothesListBuilder list;
    // The last argument is the code to focus on, and the answer is its column. Piece 14 is sixth
    // in the list, at index 5, so with two to a column it is in column 5 / 2 = 2, and with one row
    // in column 5.
    EXPECT_EQ(list.Rebuild(Category::Top, ViewType::TwoRow, {*saved, *saved, nullptr}, 14), 2);
    EXPECT_EQ(Columns(list), (std::vector<std::vector<int64_t>>{{2, 4}, {10, 12}, {17, 14}}));
    EXPECT_EQ(list.Rebuild(Category::Top, ViewType::OneRow, {*saved, *saved, nullptr}, 14), 5);
    // A category without pieces has no columns and no focus.
    EXPECT_EQ(list.Rebuild(Category::Bottoms, ViewType::TwoRow, {*saved, *saved, nullptr}, -1), -1);
    // Default bottoms 3 are the single entry, so the column holds one piece instead of two. The -1
    // above is the answer to a call that names no piece to focus on.
    EXPECT_EQ(Columns(list), (std::vector<std::vector<int64_t>>{{3}}));
    list.Close();
    EXPECT_EQ(list.ColumnsData()->Count(), 0);
}

TEST_F(Dressroom, APieceTriedOnShowsItsTryingCardUntilItIsSaved) {
    const Ref<ClothesSlot::PartsItems> saved = Outfit({1, 2, 3});
    const Ref<ClothesSlot::PartsItems> trying = Outfit({19});
    ClothesListBuilder list;
    // The first set is the saved outfit and the second the one being tried on. Piece 19 is only in
    // the second, so it gets the trying card and does not count as worn.
    list.Rebuild(Category::Fullset, ViewType::OneRow, {*saved, *trying, nullptr}, -1);
    EXPECT_EQ(list.EntryOf(19)->bgType, BGType::FullsetTempWearing);
    EXPECT_FALSE(list.EntryOf(19)->wearing);
    // With 19 in the saved outfit as well, the same piece gets its usual card and the worn mark.
    list.Rebuild(Category::Fullset, ViewType::OneRow, {*trying, *trying, nullptr}, -1);
    EXPECT_EQ(list.EntryOf(19)->bgType, BGType::Fullset);
    EXPECT_TRUE(list.EntryOf(19)->wearing);

    // Refilling the pieces of two outfits touches only those listed.
    list.Rebuild(Category::Top, ViewType::OneRow, {*saved, *saved, nullptr}, -1);
    const Ref<ClothesSlot::PartsItems> top = Outfit({1, 10, 3});
    // Takes the outfit before and the outfit after the change, so that the piece taken off and the
    // piece put on are both redrawn. Top 10 is tried but not saved and gets the trying card, while
    // 2 goes back to the normal one.
    EXPECT_TRUE(list.RefillEntries(*saved, *top, {*saved, *top, nullptr}));
    EXPECT_EQ(list.EntryOf(10)->bgType, BGType::NormalTempWearing);
    EXPECT_EQ(list.EntryOf(2)->bgType, BGType::Normal);
    // Neither 19 nor 20 is in the list of tops, so nothing is refilled and the answer is false.
    EXPECT_FALSE(list.RefillEntries(*Outfit({19}), *Outfit({20}), {*saved, *top, nullptr}));
}

TEST_F(Dressroom, TabsMarkNewPiecesThatAreNotHidden) {
    // Items start as new, so the marks are cleared first; otherwise the tabs would be lit from the
    // beginning.
    for (const Ref<ClothesItem>& item : ClothesItem::Datas()) item->SetIsNew(false);
    ClothesItem::GetData(15)->SetIsNew(true);
    // Piece 15 is hidden, and its mark must not light a tab on which the player could not find it.
    EXPECT_EQ(ClothesListBuilder::CategoryNewIcons(), (std::array<bool, 5>{}));
    ClothesItem::GetData(20)->SetIsNew(true);
    ClothesItem::GetData(19)->SetIsNew(true);
    EXPECT_EQ(ClothesListBuilder::CategoryNewIcons(), (std::array<bool, 5>{false, false, false, true, true}));
    ClothesListBuilder::RemoveNew(20);
    EXPECT_FALSE(ClothesItem::GetData(20)->IsNew());
    EXPECT_EQ(ClothesListBuilder::CategoryOf(Parts::Onepiece), Category::Top);
    // A part that belongs to no tab falls back to Hair.
    EXPECT_EQ(ClothesListBuilder::CategoryOf(Parts::None), Category::Hair);
}

TEST_F(Dressroom, MarksSetInABatchAreWrittenAsTheOutermostBatchEnds) {
    const auto stored = [] {
        // Loads the file into a cache of its own, so the result shows what has been written and
        // not the marks held in memory.
        ClothesItem::LocalCache file;
        file.Load();
        return std::pair{file.Entry(10).isNew, file.Entry(12).isFavorite};
    };
    {
        const ClothesItem::LocalCache::Batch outer(ClothesItem::Cache());
        ClothesItem::GetData(10)->SetIsNew(false);
        {
            const ClothesItem::LocalCache::Batch inner(ClothesItem::Cache());
            ClothesItem::GetData(12)->SetIsFavorite(true);
        }
        // The inner batch has ended, but the outer one is still open, so the file gives the old
        // marks: 10 new, 12 no favourite. Both changes appear once the outer batch ends.
        EXPECT_EQ(stored(), std::pair(true, false));
    }
    EXPECT_EQ(stored(), std::pair(false, true));
}

// The dress missions.

TEST_F(Dressroom, TheVerdictIsMetWhenEveryDressMissionIsMet) {
    // Value 2 in the parts condition is the place of the top. It fails with default top 2 and also
    // with one-piece 4, which leaves that place empty. Value 9 is past the last place, 8, and asks
    // for nothing, so it is met. Style 3 is met by sporty top 10, and tag 501 by the second tag of
    // 20.
    const struct {
        const char* condition;
        std::initializer_list<int64_t> outfit;
        bool met;
    } cases[] = {
        {"ScClothesCode#0|SccEqual#10", {1, 10, 3}, true},
        {"ScClothesCode#0|SccEqual#10", {1, 2, 3}, false},
        // A piece the catalogue lacks asks for nothing.
        {"ScClothesCode#0|SccEqual#999", {1, 2, 3}, true},
        {"ScClothesPartsNotDefault#0|SccEqual#2", {1, 2, 3}, false},
        {"ScClothesPartsNotDefault#0|SccEqual#2", {1, 4}, false},
        {"ScClothesPartsNotDefault#0|SccEqual#2", {1, 12, 3}, true},
        {"ScClothesPartsNotDefault#0|SccEqual#9", {1, 2, 3}, true},
        {"ScClothesStyle#0|SccEqual#3", {1, 10, 3}, true},
        {"ScClothesStyle#0|SccEqual#3", {19}, false},
        {"ScClothesHashTag#0|SccEqual#501", {1, 2, 3, 20}, true},
        {"ScClothesHashTag#0|SccEqual#501", {1, 10, 3}, false},
        // Not about clothes: met.
        {"ScTotalScore#0|SccGreaterThanEqual#30000", {1, 2, 3}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        BonusMissionOutfitCheck check;
        check.SetMissions({Mission(c.condition)});
        const Ref<ClothesSlot::PartsItems> outfit = Outfit(c.outfit);
        OrderedSet<Clothes::StyleType> styles;
        OrderedSet<int64_t> tags;
        // Gathers the styles and tags of the whole outfit; the check is given these sets along
        // with the outfit, so they must be filled before it runs.
        outfit->CollectInfo(&styles, &tags);
        EXPECT_EQ(check.IsMatched({*outfit, styles, tags}), c.met);
    }
    // With no missions set, an outfit passes.
    EXPECT_TRUE(BonusMissionOutfitCheck().IsMatched({*Outfit({1}), {}, {}}));
}

TEST_F(Dressroom, ThePanelGivesTheNthConditionOfAKindTheNthRow) {
    BonusMissionOutfitCheck check;
    // Rows are counted for each kind separately: tag 500 goes to row 0 and tag 501 to row 1, while
    // the one style and the one piece both go to row 0 although they come second and fourth.
    check.SetMissions({Mission("ScClothesHashTag#0|SccEqual#500"), Mission("ScClothesStyle#0|SccEqual#3"),
                       Mission("ScClothesHashTag#0|SccEqual#501"), Mission("ScClothesCode#0|SccEqual#999")});
    const Ref<ClothesSlot::PartsItems> outfit = Outfit({1, 10, 3});
    OrderedSet<Clothes::StyleType> styles;
    OrderedSet<int64_t> tags;
    outfit->CollectInfo(&styles, &tags);
    BonusMissionOutfitCheck::Params params;
    check.FillPanel(params, {*outfit, styles, tags});
    EXPECT_TRUE(params[0].conditionHashTag && params[0].conditionStyle && params[0].conditionClothes);
    EXPECT_TRUE(params[1].conditionHashTag);
    EXPECT_FALSE(params[1].conditionStyle || params[2].conditionHashTag);
    // Top 10 has both tag 500 and style 3, which ticks both conditions of row 0. Nothing worn has
    // tag 501, so its row stays without a tick.
    EXPECT_TRUE(params[0].checkHashTag && params[0].checkStyle);
    EXPECT_FALSE(params[1].checkHashTag);
    EXPECT_EQ(params[1].localeHashTag.text.Code(), 501);
    // The piece the catalogue lacks: no name, no tick.
    EXPECT_FALSE(params[0].checkClothes);
    EXPECT_TRUE(Program::View::UILocale::Data::IsEmpty(params[0].localeClothesName));
    // Tag 501 is what fails the outfit. Piece 999 gets no tick on the panel, but as the verdict
    // test shows, a piece that the catalogue lacks does not hold the verdict back.
    EXPECT_FALSE(check.IsMatched({*outfit, styles, tags}));

    // The list's order and marks: pieces count the missions they meet.
    EXPECT_EQ(check.MatchMissionCount(*Clothes::GetData(10)), 2);
    // Piece 20 meets two missions with its two tags, as 10 does with a tag and a style. The count
    // looks at the piece alone, worn or not.
    EXPECT_EQ(check.MatchMissionCount(*Clothes::GetData(20)), 2);
    EXPECT_EQ(check.MatchMissionCount(*Clothes::GetData(12)), 0);
    const BonusMissionOutfitCheck::Marks glasses = check.MarksOf(*Clothes::GetData(20));
    EXPECT_TRUE(glasses.hashTag1 && glasses.hashTag2);
    EXPECT_FALSE(glasses.style);
    EXPECT_TRUE(check.MarksOf(*Clothes::GetData(10)).style);

    ClothesListBuilder list;
    // With a check given, pieces that meet missions move to the front: 10 comes before 2 and 4,
    // which precede it in the plain order.
    list.Rebuild(Category::Top, ViewType::OneRow, {*outfit, *outfit, &check}, -1);
    EXPECT_EQ(Columns(list).front(), std::vector<int64_t>{10});
    EXPECT_TRUE(list.EntryOf(10)->missionMode && list.EntryOf(10)->style && list.EntryOf(10)->hashTag1);
}

TEST_F(Dressroom, TheGuideOfAMissionShowsTheFirstPieceThatItNamesAndTheCatalogueHolds) {
    BonusMissionOutfitCheck check;
    // Without missions there is no piece to show.
    EXPECT_FALSE(check.AskedPiece());
    // A style names no piece and a code that the catalogue lacks names nothing; the next code counts, owned or not.
    check.SetMissions({Mission("ScClothesStyle#0|SccEqual#3"), Mission("ScClothesCode#0|SccEqual#999"),
                       Mission("ScClothesCode#0|SccEqual#13"), Mission("ScClothesCode#0|SccEqual#10")});
    // Two codes are in the catalogue, 13 and 10. The order of the missions decides, so 13 is shown
    // although 10 is the owned one.
    ASSERT_TRUE(check.AskedPiece());
    EXPECT_EQ(check.AskedPiece()->Code(), 13);
}

}
