/*
 * Checks what the clothes popup would display for owned and missing pieces, mostly without opening
 * it. The fixture replaces the clothes, buff and item tables with small ones and opens the
 * player's stores on top of them. A probe derived from the popup's presenter then turns a code and
 * two flags into view data, which the tests read field by field. The last test goes through the
 * item helper, where a real popup might open.
 */
#include "content/domain/asset/buff_data.h"
#include "content/domain/asset/config_data.h"
#include "content/domain/asset/item_data.h"
#include "content/domain/code/config_code.h"
#include "content/images/folder.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "features/cells/screens/reveal/cell_pack_info_pop.h"
#include "features/dressroom/screens/clothes_info_pop.h"
#include "features/dressroom/screens/clothes_preview_pop.h"
#include "features/player/model/buffs/buff.h"
#include "features/player/model/item.h"
#include "features/player/screens/item_helper.h"
#include "net/net_time.h"
#include "tests/support/app_test.h"
#include "tests/support/sheet_rows.h"

namespace {

using namespace Program::Model::Domain::Asset;
using namespace Program::Model::Service::Content;
using Program::Presents::PopupController::CellPackInfoPop;
using Program::Presents::PopupController::ClothesInfoPop;
using Program::Presents::PopupController::ClothesInfoPopInstance;
using Program::Presents::PopupController::ClothesInfoPopViewData;
using Program::Presents::PopupController::ClothesPreviewPop;
using Program::View::Extensions::ItemHelper;
using Parts = Program::Model::Domain::Type::ClothesPartsType;
using ItemType = Program::Model::Domain::Type::ItemType;
using Codes = Program::Model::Domain::Code::LocaleCode::Codes;
namespace ConfigCode = Program::Model::Domain::Code::ConfigCode;

/// The four defaults (1 to 4), a top whose only buff sits in its second position and lasts 90 minutes (10), an
/// accessory (11), a tagged full set (12) and a top whose buff has no duration (13); items 100 to 102 deliver 10 to 12, 200 is gold, 300 a parcel box.
class ClothesInfo : public AppTest {
protected:
    static constexpr int64_t BuffedTop = 10, Accessory = 11, Fullset = 12, EndedTop = 13;

    // The tables have to be in place before the player's stores open, and the app has to be
    // started before either.
    ClothesInfo() {
        Start();
        Program::Testing::SheetRows::SetConfigRows({{ConfigCode::DEFAULT_CLOTHES_HAIR, 1},
                                                    {ConfigCode::DEFAULT_CLOTHES_TOP, 2},
                                                    {ConfigCode::DEFAULT_CLOTHES_BOTTOMS, 3},
                                                    {ConfigCode::DEFAULT_CLOTHES_ONEPIECE, 4}});
        // The configuration may already be open from an earlier start, so it is opened only when
        // needed.
        if (!Config::IsOpened()) Config::Open();
        Folder::Open();

        List<Ref<ClothesData>> clothes;
        // The tests below reach rows by position: index 4 is code 10, 6 is code 12 and 7 is code
        // 13. A row inserted before them would shift the buffs and tags onto other pieces.
        for (const auto [code, parts] : {std::pair{1, Parts::Hair}, {2, Parts::Top}, {3, Parts::Bottoms},
                                         {4, Parts::Onepiece}, {10, Parts::Top}, {11, Parts::Accessory_Hand},
                                         {12, Parts::Fullset}, {13, Parts::Top}}) {
            auto row = MakeRef<ClothesData>();
            row->code = code;
            row->type = parts;
            clothes.Add(row);
        }
        // Only the second position is filled, so the popup has to close the gap and show this buff
        // in its first row.
        clothes[4]->buffCode2 = 1;
        clothes[4]->buffValue2 = 0.2;
        clothes[4]->buffExpMins2 = 90;
        // A buff without a duration has ended as soon as the piece is had.
        clothes[7]->buffCode1 = 1;
        clothes[7]->buffValue1 = 0.1;
        clothes[6]->hashTag1 = 500;
        clothes[6]->hashTag2 = 501;
        // Closed first, so that the rows below replace whatever table is open.
        MVC::Model<int64_t, ClothesData>::Close();
        MVC::Model<int64_t, ClothesData>::Open([](const Ref<ClothesData>& row) { return row->code; }, clothes);

        auto buff = MakeRef<BuffData>();
        buff->code = 1;
        buff->type = Program::Model::Domain::Type::BuffType::CellUpgradePriceDown_X_Per;
        MVC::Model<int64_t, BuffData>::Close();
        MVC::Model<int64_t, BuffData>::Open([](const Ref<BuffData>& row) { return row->code; }, {buff});

        List<Ref<ItemData>> items;
        const auto item = [&items](int64_t code, ItemType type, List<int64_t> option) {
            auto row = MakeRef<ItemData>();
            row->code = code;
            row->type = type;
            row->option = std::move(option);
            items.Add(row);
        };
        item(100, ItemType::Clothes, {BuffedTop});
        item(101, ItemType::Clothes, {Accessory});
        item(102, ItemType::Clothes, {Fullset});
        // Points at a piece that is not in the clothes table, for the case of a missing catalogue
        // row.
        item(103, ItemType::Clothes, {999});
        item(200, ItemType::Gold, {});
        MVC::Model<int64_t, ItemData>::Close();
        MVC::Model<int64_t, ItemData>::Open([](const Ref<ItemData>& row) { return row->code; }, items);

        // The plus turns each lambda into a plain function pointer, which gives the list a single
        // element type. The stores close in the reverse of this order.
        for (const auto open : {+[] { Clothes::Open(); }, +[] { ClothesSlot::Open(); }, +[] { ClothesItem::Open(); },
                                +[] { Buff::Open(); }, +[] { BuffItem::Open(); }, +[] { Item::Open(); }}) {
            open();
        }
    }

    ~ClothesInfo() override {
        // The popups go first, while the stores they may read are still open.
        ClothesInfoPop::Close();
        ClothesPreviewPop::Close();
        for (const auto close : {+[] { Item::Close(); }, +[] { BuffItem::Close(); }, +[] { Buff::Close(); },
                                 +[] { ClothesItem::Close(); }, +[] { ClothesSlot::Close(); },
                                 +[] { Clothes::Close(); }}) {
            close();
        }
        Folder::Close();
    }

    /// As a reward delivers it: the buffs start, and the store learns which is the biggest.
    static void Own(int64_t code) { ClothesItem::AddItem(ClothesItem::CreateItem(-1, code)); }

    /// The presenter without its view: what a show would display, built from the refresh data.
    struct Probe : ClothesInfoPopInstance {
        Probe() { AllocData(); }
        // Fills the refresh data as a show would and builds the view data from it. The result
        // refers to the presenter's current data, so finish reading one piece before asking for
        // the next.
        const ClothesInfoPopViewData& Built(int64_t code, bool onlyInfo, bool wearing) {
            GetRefreshData()->clothes = Clothes::GetData(code);
            GetRefreshData()->isOnlyInfo = onlyInfo;
            GetRefreshData()->alreadyWearing = wearing;
            // Worked out from the piece and not passed in, so a test cannot claim that a top is an
            // accessory. The code must be in the clothes table, as the row is used unchecked here.
            GetRefreshData()->isAccessory = IsAccessory(GetRefreshData()->clothes->Parts());
            SetViewData();
            return *CastedData();
        }
    };

    // Created before the constructor body runs, so before any store is open. That works because
    // the probe only allocates its data and looks nothing up until Built is called.
    const Ref<Probe> probe = MakeRef<Probe>();
};

// Taking off is offered only for an accessory that is owned, worn and seen in the dressroom. A
// worn top gets the label for equipped and a button that closes, as it can only be exchanged for
// another.
TEST_F(ClothesInfo, ThePutOnButtonPutsOnOrTakesOffOnlyAnOwnedPieceInTheDressroomAndElseCloses) {
    Own(BuffedTop);
    Own(Accessory);
    const struct {
        int64_t code;
        bool onlyInfo, wearing;
        Codes label;
        bool closes;
    } cases[] = {
        {BuffedTop, false, false, Codes::DRESSROOM_POP_INFO_BTN_EQUIP, false},
        {BuffedTop, false, true, Codes::DRESSROOM_POP_INFO_BTN_EQUIPPED, true},
        {Accessory, false, true, Codes::DRESSROOM_POP_INFO_BTN_OFF, false},
        {Accessory, false, false, Codes::DRESSROOM_POP_INFO_BTN_EQUIP, false},
        {Accessory, true, true, Codes::DRESSROOM_POP_INFO_BTN_EQUIPPED, true},
        // Not owned: the button only closes, whatever is worn.
        {Fullset, false, false, Codes::DRESSROOM_POP_INFO_BTN_EQUIPPED, true},
    };
    for (const auto& c : cases) {
        // Packs the case into one number for the failure message: the accessory with both flags
        // set reads 1111.
        SCOPED_TRACE(c.code * 100 + c.onlyInfo * 10 + c.wearing);
        const ClothesInfoPopViewData& data = probe->Built(c.code, c.onlyInfo, c.wearing);
        EXPECT_EQ(data.localePuttingOn.text.Code(), static_cast<int64_t>(c.label));
        EXPECT_EQ(data.buttonDisablePuttingOn, c.closes);
        EXPECT_EQ(data.locked, c.code == Fullset);
    }
}

// Uses two pieces the player lacks: the full set has tags but no buff, the top has a buff but no
// tags.
TEST_F(ClothesInfo, APieceNotOwnedShowsItsTagsWhatItWouldGrantLockedAndNoTimes) {
    const ClothesInfoPopViewData& fullset = probe->Built(Fullset, true, false);
    EXPECT_TRUE(fullset.locked);
    EXPECT_TRUE(fullset.fullset && fullset.info->isFullset);
    // Stops the test if the first tag has no values, before the tags are examined in detail.
    ASSERT_TRUE(fullset.info->localeHashTag1.values);
    EXPECT_EQ(fullset.info->localeHashTag1.text.Code(), static_cast<int64_t>(Codes::CLOTHES_TAG_FORM));
    EXPECT_EQ((*fullset.info->localeHashTag2.values)[0].Code(), 501);
    // Without any buff the first row stays empty and a message for locked pieces takes its place.
    EXPECT_FALSE(fullset.info->buffDatas[0]);
    EXPECT_EQ(fullset.info->localeBuffEmpty.text.Code(), static_cast<int64_t>(Codes::DRESSROOM_POP_INFO_LOCKED_BUFF));

    // A piece without tags hides both rows.
    const ClothesInfoPopViewData& top = probe->Built(BuffedTop, true, false);
    EXPECT_TRUE(Program::View::UILocale::Data::IsEmpty(top.info->localeHashTag1));
    EXPECT_TRUE(Program::View::UILocale::Data::IsEmpty(top.info->localeHashTag2));
    // Its buff in the second position shows in the first row, locked, without a time, and not in use.
    ASSERT_TRUE(top.info->buffDatas[0]);
    // The buff must appear once, so the row matching its original second position stays empty.
    EXPECT_FALSE(top.info->buffDatas[1] || top.info->buffDatas[2] || top.info->buffDatas[3]);
    EXPECT_TRUE(top.info->buffDatas[0]->locked);
    EXPECT_FALSE(top.info->buffDatas[0]->expired);
    EXPECT_TRUE(Program::View::UILocale::Data::IsEmpty(top.info->buffDatas[0]->time));
    EXPECT_FALSE(top.info->buffUsing[0]);
    // Only the player's own buffs are held: looking at one she lacks gives her nothing.
    EXPECT_FALSE(BuffItem::GetBiggestBuffItem(Program::Model::Domain::Type::BuffType::CellUpgradePriceDown_X_Per));
}

// Compares a buff that runs for 90 minutes with one that has no duration, both on owned pieces,
// and checks the repeated refresh of the remaining time.
TEST_F(ClothesInfo, AnOwnedPiecesBuffTellsItsTimeLeftAndIsInUseOnlyWhileItRuns) {
    Own(BuffedTop);
    Own(EndedTop);
    const ClothesInfoPopViewData& data = probe->Built(BuffedTop, true, false);
    // A reference and not a copy, so the checks after the refresh see the rewritten entry.
    const auto& buff = data.info->buffDatas[0];
    ASSERT_TRUE(buff);
    EXPECT_FALSE(buff->locked);
    EXPECT_FALSE(buff->expired);
    EXPECT_TRUE(data.info->buffUsing[0]);
    // 90 minutes before its end: one hour and 29 minutes, its last second not counted.
    const auto texts = [&buff] {
        return std::pair{buff->time.text.Code(), buff->time.values ? buff->time.values->Map([](const auto& value) {
            return value.Get();
        }) : List<std::string>{}};
    };
    // A moment after the start slightly less than 90 minutes remain. Rounded down, that is 1 hour
    // and 29 minutes, given as two separate values for the text form.
    const auto shown = std::pair{static_cast<int64_t>(Codes::DRESSROOM_POP_INFO_TIME_REMAIN_LEVEL2), List<std::string>{"1", "29"}};
    EXPECT_EQ(texts(), shown);
    // The once-a-second refresh rewrites the entry of the same row.
    probe->CastedData()->info->buffDatas[0]->time = Program::View::UILocale::Data::Empty();
    probe->RefreshBuffRemainTime();
    EXPECT_EQ(texts(), shown);

    const ClothesInfoPopViewData& ended = probe->Built(EndedTop, true, false);
    ASSERT_TRUE(ended.info->buffDatas[0]);
    // With no minutes given, the end falls on the start, so the buff is over at once. It is still
    // listed, marked as expired, and does not count as in use.
    EXPECT_TRUE(ended.info->buffDatas[0]->expired);
    EXPECT_EQ(ended.info->buffDatas[0]->time.text.Code(), static_cast<int64_t>(Codes::DRESSROOM_POP_INFO_TIME_EXPIRED));
    EXPECT_FALSE(ended.info->buffUsing[0]);
}

// The answer tells whether the item code is known, not whether a popup opened: gold comes back as
// an item although nothing is shown for it.
TEST_F(ClothesInfo, ShowDetailAnswersNoneForAnUnknownCodeAndOpensNothingForOtherGoods) {
    EXPECT_FALSE(ItemHelper::ShowDetail(int64_t{9999}));
    const Ref<Item> gold = ItemHelper::ShowDetail(int64_t{200});
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->Code(), 200);
    // A popup may need some frames to appear, so its absence is judged only after a few.
    Step(3);
    EXPECT_FALSE(ClothesInfoPop::IsShown());
    EXPECT_FALSE(CellPackInfoPop::IsShown());

    // Clothes whose catalogue row is missing reach the popup as nothing, which it logs and does not show.
    EXPECT_TRUE(ItemHelper::ShowDetail(int64_t{103}));
    Step(3);
    EXPECT_FALSE(ClothesInfoPop::IsShown());
}

}
