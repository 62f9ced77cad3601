/*
 * Checks one clothes cell of the dressroom list: which marks and tooltip texts it shows for a
 * record, and how it tells a tap from a long press. The fixture loads the cell and binds its two
 * events to counters, and the tests then call the pointer methods directly. Press and release
 * times are handed in as arguments, so short presses need no waiting, while the long hold steps
 * real frames because the tooltips open during it.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/node.h"
#include "features/dressroom/screens/list/list_view_clothes.h"
#include "tests/support/app_test.h"

namespace Program::View::Content::Dressroom::ListView {
namespace {

class ClothesCellViewTest : public AppTest {
protected:
    // Starts the app itself, so a test calls this first and only once.
    Handle<ListViewClothesItem2View> Cell() {
        Start();
        const auto cell = Load<ListViewClothesItem2View>(R"(<Use template="dressroom/list/clothes_cell"/>)", PageRoot());
        // The callbacks hold their own shared pointers to the counters and not the fixture, so
        // they stay valid for as long as the cell keeps them.
        cell->BindEvent(ListViewClothesItem2View::Event::ClickItem2Button, [taps = taps](int64_t) { ++*taps; });
        cell->BindEvent(ListViewClothesItem2View::Event::ShowTooltip, [tips = tips](List<Any> arguments) {
            // The second argument is the code of the piece, or -1 when the tooltips of the whole
            // list are asked for.
            tips->push_back(arguments[1].As<int64_t>());
        });
        return cell;
    }
    bool Shown(const Handle<ListViewClothesItem2View>& cell, const char* path) {
        return cell->GetNode()->Find(path)->IsActiveInHierarchy();
    }

    std::shared_ptr<int> taps = std::make_shared<int>(0);
    std::shared_ptr<std::vector<int64_t>> tips = std::make_shared<std::vector<int64_t>>();
};

TEST_F(ClothesCellViewTest, ACellShowsItsMarksAndIsNamedForItsPiece) {
    const Handle<ListViewClothesItem2View> cell = Cell();
    const auto data = MakeRef<ListViewClothesItem2ViewData>();
    data->code = 1100007;
    data->wearing = true;
    data->newIcon = true;
    data->lockIcon = true;
    data->hashTag2 = true;
    data->missionMode = true;
    data->showTooltip = true;
    data->textStyle = UILocale::Data("스포츠");
    data->textName = UILocale::Data("분홍 후드티");
    cell->Refresh(data);
    Step();
    EXPECT_EQ(cell->GetNode()->Name(), "clothes1100007");
    // Worn and new: the worn mark, not the new one.
    EXPECT_TRUE(Shown(cell, "wornMark") && Shown(cell, "wornCover"));
    EXPECT_FALSE(Shown(cell, "newMark"));
    // The dim node lies under tag2, so seeing it proves that the tag is shown as well.
    EXPECT_TRUE(Shown(cell, "lock") && Shown(cell, "marks/base/tag2/dim"));
    EXPECT_FALSE(Shown(cell, "marks/base/style") || Shown(cell, "marks/base/tag1"));
    // In mission mode the tooltip tells the style and the tag, not the name.
    EXPECT_TRUE(Shown(cell, "tooltip"));
    EXPECT_EQ(cell->GetNode()->Find("tooltip/style")->GetComponent<UILocale>()->Datas().text.Get(), "스포츠");
    // The record does have a name, so the empty text shows that mission mode drops it.
    EXPECT_EQ(cell->GetNode()->Find("tooltip/name")->GetComponent<UILocale>()->Datas().text.Get(), "");
}

TEST_F(ClothesCellViewTest, AQuickTapAsksForThePieceAndAStillPressOpensTooltips) {
    const Handle<ListViewClothesItem2View> cell = Cell();
    const auto data = MakeRef<ListViewClothesItem2ViewData>();
    data->code = 1100021;
    cell->Refresh(data);
    // The press begins where the pointer already rests, so the long hold below counts as still.
    const Vector2 at = Engine::Input::PointerPosition();
    // A shift of 6 on both axes still counts as a tap: it is about 8.5 in a straight line, under
    // the limit of 10, though the two add up to 12.
    const struct {
        float held;
        Vector2 releasedAt;
        bool inside;
        int taps;
    } releases[] = {
        {0.3f, at, true, 1},
        // Too long for a tap, or moved more than 10, or let go outside: nothing.
        {0.5f, at, true, 0},
        {0.1f, at + Vector2{11, 0}, true, 0},
        {0.1f, at + Vector2{6, 6}, true, 1},
        {0.1f, at, false, 0},
    };
    for (const auto& release : releases) {
        SCOPED_TRACE(release.held);
        *taps = 0;
        const float now = Engine::FrameTime::Now();
        cell->OnPointerDown(at, now);
        cell->OnPointerUp(release.releasedAt, now + release.held, release.inside);
        EXPECT_EQ(*taps, release.taps);
    }
    // No frame ran between the presses and releases above, so no tooltip had a chance to open.
    EXPECT_TRUE(tips->empty());

    // Held still: the piece's tooltip after 0.6 s, everybody's after 1.2 s, and no tap on release.
    *taps = 0;
    cell->OnPointerDown(at, Engine::FrameTime::Now());
    StepSeconds(0.8f);
    EXPECT_EQ(*tips, std::vector<int64_t>{1100021});
    // The hold now lasts about 1.4 s, past the second limit. The first tooltip must not be
    // reported again.
    StepSeconds(0.6f);
    EXPECT_EQ(*tips, (std::vector<int64_t>{1100021, -1}));
    cell->OnPointerUp(at, Engine::FrameTime::Now(), true);
    EXPECT_EQ(*taps, 0);
}

}
}
