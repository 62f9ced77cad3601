/*
 * Checks how DynamicGridLayout places items in cells, binds views to the rows in sight, recycles
 * them while scrolling and slides them after a sort, and how DGLLiner draws lines under the rows.
 * ShowGrid builds a scroll view 400 high around a grid with cells of 100 and spacing of 10, so
 * neighbouring cells lie 110 apart. Tests hand in tiles through ResetReferenceData, then compare
 * cell positions, active index ranges and pool counts. Bound joins the number a view was given
 * with its place, which shows whether data and views still match.
 */
#include "runtime/format.h"
#include "tests/support/touch_test.h"
#include "view/grid/dgl_liner.h"

namespace {

using namespace DynamicGridUI::Scroller;
using Program::View::Common::DGLLiner;
using Grid = DynamicGridLayout;

struct Tile : DynamicGridBaseViewData {
    explicit Tile(int number) : number(number) {}

    int number;
};

class TileView : public DynamicGridBaseView {
    COMPONENT(TileView, DynamicGridBaseView);

public:
    // Records the number at the time of binding, so a test sees what the view was last given and
    // not what the list holds now.
    void SetView(const Ref<DynamicGridBaseViewData>& viewData) override {
        Base::SetView(viewData);
        shown = viewData.Cast<Tile>()->number;
    }

    int shown = -1;
};

REGISTER_COMPONENT(TileView);

List<Grid::Item> MakeTiles(int count) {
    List<Grid::Item> tiles;
    for (int number = 0; number < count; ++number) tiles.Add(MakeRef<Tile>(number));
    return tiles;
}

class GridTest : public TouchTest {
protected:
    // `attributes` extends the grid's own tag, while `extra` adds further components to the grid's
    // node. The viewport stays 500 by 400 whatever the width of the grid.
    void ShowGrid(const std::string& width, const std::string& attributes = "", const std::string& extra = "") {
        Show("<Node name='host'><CoroutineTaskManager/></Node><Node name='scroll' size='500 400'>"
             "<ScrollView content='content'/><Node name='content' dock='top-left' size='500 1000'>"
             "<Node name='grid' dock='top-left' size='" +
             width + " 100'><DynamicGridLayout scroll='scroll' contents='.' cellSize='100 100' spacing='10 10' " +
             "viewObject='tile' " + attributes + "/>" + extra +
             "</Node></Node></Node><Node name='tile' size='100 100' active='false'><TileView/></Node>"
             "<Node name='line' active='false'/>");
        grid = On<Grid>("grid");
        grid->BindEvent(Grid::Event::UpdateViews, [this] { ++updates; });
    }

    /// The numbers of the tiles shown, with the cell of each.
    List<std::pair<int, Vector2>> Bound() const {
        return grid->ActiveList().Map([](const Handle<DynamicGridBaseView>& view) {
            return std::pair(view.Cast<TileView>()->shown, view->Placement().AnchoredPosition());
        });
    }

    Handle<Grid> grid;
    // Runs on over several calls of ShowGrid, so a test that counts updates sets it back to 0
    // after the first layout.
    int updates = 0;
};

}

TEST_F(GridTest, RowsTakeAsManyWholeCellsAsFitAndTheContentsGrowToTheRows) {
    ShowGrid("500", "padding='20 0 30 0'");
    grid->ResetReferenceData(MakeTiles(10), true);
    const Grid::LayoutDatas data = grid->LayoutData();
    // The left padding of 20 leaves 480. A column needs 110 except that the last has no spacing,
    // so (480 + 10) / 110 gives 4 columns, and 10 items need 3 rows.
    EXPECT_EQ(std::pair(data.ColCount, data.RowCount), std::pair(4, 3));
    EXPECT_EQ(std::pair(data.RowWidth, data.ColHeight), std::pair(430.0f, 320.0f));
    // Item 5 is in column 1 of row 1: 20 + 110 across and 30 + 110 down, with y negative because
    // it runs downwards.
    EXPECT_EQ(grid->ViewPositions()[5], Vector2(130, -140));
    // Three rows take 3 * 100 + 2 * 10 = 320, and the top padding adds 30.
    EXPECT_EQ(grid->Contents()->Height(), 350);
    EXPECT_EQ(grid->ActiveCount(), 10);
    EXPECT_EQ(Bound()[5], std::pair(5, Vector2(130, -140)));
    EXPECT_EQ(updates, 1);

    // 540 is exactly five cells with four gaps, and one unit less drops a column. A width too
    // small for one cell still gives one column, which keeps the division for the rows valid.
    for (const auto& [width, columns] : {std::pair{540, 5}, {539, 4}, {50, 1}, {0, 1}}) {
        ShowGrid(std::to_string(width));
        grid->ResetReferenceData(MakeTiles(10), true);
        EXPECT_EQ(grid->LayoutData().ColCount, columns) << width;
        EXPECT_EQ(grid->LayoutData().RowCount, (10 + columns - 1) / columns) << width;
        Named("scroll")->DestroyNow();
    }
}

TEST_F(GridTest, ItemZeroSitsInTheStartCornerAndTheBlockInItsAlignment) {
    struct Case {
        std::string corner;
        List<Vector2> cells;
    };
    // A width of 330 gives three columns, so five items leave one place free in the second row.
    // The corner changes the order within the block: from the upper right, items 3 and 4 take
    // columns 2 and 1, and the free place is on the left.
    for (const Case& each : {Case{"UpperLeft", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
                             Case{"UpperRight", {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}}},
                             Case{"LowerLeft", {{0, 1}, {1, 1}, {2, 1}, {0, 0}, {1, 0}}},
                             Case{"LowerRigh", {{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}}}}) {
        ShowGrid("330", "startCorner='" + each.corner + "'");
        grid->ResetReferenceData(MakeTiles(5), true);
        for (int item = 0; item < 5; ++item) {
            const Vector2 cell = each.cells[item];
            EXPECT_EQ(grid->ViewPositions()[item], Vector2(cell.x * 110, -cell.y * 110)) << each.corner << item;
        }
        Named("scroll")->DestroyNow();
    }

    ShowGrid("500", "childAlignment='MiddleCenter' startAxis='Vertical'");
    grid->Contents()->SetSizeDelta({500, 400});
    grid->ResetReferenceData(MakeTiles(10), true);
    // Along the vertical axis the height sets the rows: (400 + 10) / 110 gives 3, and ten items
    // then need 4 columns.
    EXPECT_EQ(std::pair(grid->LayoutData().RowCount, grid->LayoutData().ColCount), std::pair(3, 4));
    // The block is 430 by 320 in contents of 500 by 400, so centring leaves 35 at the side and 40
    // above. Item 4 is second in the second column, one cell further in both directions.
    EXPECT_EQ(grid->ViewPositions()[0], Vector2(35, -40));
    EXPECT_EQ(grid->ViewPositions()[4], Vector2(145, -150));
}

TEST_F(GridTest, TheGridsOwnItemsGivenBackSurviveAndAnEmptyGridFreesEveryView) {
    ShowGrid("500");
    grid->ResetReferenceData(MakeTiles(10), true);
    const Ref<List<Grid::Item>> held = grid->Datas();
    // The argument is the grid's own list. The grid has to take the items over before it empties
    // the old list, or it would clear what it is about to read.
    grid->ResetReferenceData(*held, true);
    EXPECT_EQ(grid->DataCount(), 10);
    EXPECT_TRUE(held->IsEmpty());
    EXPECT_EQ(Bound()[9].first, 9);

    int resized = 0;
    grid->BindEvent(Grid::Event::Resize, [&] { ++resized; });
    grid->BindEvent(Grid::Event::Resize, [&] { resized += 10; });
    updates = 0;
    // Both handlers run once, 1 + 10. No UpdateViews event follows, since there are no views to
    // update.
    grid->ResetReferenceData({}, true);
    EXPECT_EQ(resized, 11);
    EXPECT_EQ(grid->Contents()->Height(), 0);
    EXPECT_EQ(grid->ActiveCount(), 0);
    EXPECT_EQ(grid->FirstActiveIndex(), -1);
    EXPECT_EQ(updates, 0);
    // Removing by event drops both bindings, so the layout after it leaves the count at 11.
    EXPECT_TRUE(grid->RemoveEvent(Grid::Event::Resize));
    grid->UpdateLayoutImmediate();
    EXPECT_EQ(resized, 11);
}

TEST_F(GridTest, ScrollingBindsTheRowsThatComeIntoViewWithTheViewsOfThoseThatLeave) {
    ShowGrid("500");
    grid->ResetReferenceData(MakeTiles(60), true);
    // A viewport of 400 shows four rows of four, one of them in part.
    EXPECT_EQ(grid->MaxActiveCount(), 16);
    EXPECT_EQ(grid->ActiveCount(), 16);
    const int made = grid->ActiveCount() + grid->DeactiveCount();

    // The updates walk the ends of the bound range, as the frames of a scroll do.
    const auto scrollTo = [&](float to, float step) {
        for (float at = grid->Scroll()->Content()->AnchoredPosition().y; at != to; grid->RefreshOnMove(step > 0)) {
            // Clamping to the target makes `at` land on it exactly, which the comparison in the
            // loop needs to end. The sign of the step must match the direction, since it also
            // tells RefreshOnMove which way the contents went.
            at = step > 0 ? std::min(at + step, to) : std::max(at + step, to);
            grid->Scroll()->Content()->SetAnchoredPosition({0, at});
        }
    };
    scrollTo(560, 40);
    // At 560 the viewport spans 560 to 960. Row 5 runs from 550 to 650 and row 8 from 880 to 980,
    // so the range is items 20 to 35.
    EXPECT_EQ(grid->FirstActiveIndex(), 20);
    EXPECT_EQ(grid->LastActiveIndex(), 35);
    EXPECT_EQ(Bound().First(), std::pair(20, Vector2(0, -550)));

    // The first row only touches the viewport's edge.
    scrollTo(100, -40);
    EXPECT_EQ(grid->FirstActiveIndex(), 4);
    EXPECT_EQ(grid->LastActiveIndex(), 19);
    // The same total as before the scroll shows that views were reused and none were created on
    // the way.
    EXPECT_EQ(grid->ActiveCount() + grid->DeactiveCount(), made);
}

TEST_F(GridTest, FewerItemsWithoutALayoutSendTheViewsPastThemBackAndAScrollBindsNoneBeyond) {
    struct Case {
        int items;
        int first, last;
    };
    for (const Case& each : {Case{60, 20, 35}, Case{25, 20, 24}, Case{10, -1, -1}, Case{0, -1, -1}}) {
        ShowGrid("500");
        grid->ResetReferenceData(MakeTiles(60), true);
        const auto scrollTo = [&](float to, float step) {
            for (float at = grid->Scroll()->Content()->AnchoredPosition().y; at != to; grid->RefreshOnMove(step > 0)) {
                at = step > 0 ? std::min(at + step, to) : std::max(at + step, to);
                grid->Scroll()->Content()->SetAnchoredPosition({0, at});
            }
        };
        scrollTo(560, 40);
        // Without a layout the contents stay scrolled at 560 with 20 to 35 bound. With 25 items
        // only 20 to 24 keep their views, and with 10 the whole bound range is past the end.
        grid->ResetReferenceData(MakeTiles(each.items), false);
        EXPECT_EQ(std::pair(grid->FirstActiveIndex(), grid->LastActiveIndex()), std::pair(each.first, each.last))
            << each.items;
        // The comparison adds 1 for a range that exists and 0 for the empty one: 24 - 20 + 1 is 5,
        // while -1 - -1 + 0 is 0.
        EXPECT_EQ(grid->ActiveCount(), each.last - each.first + (each.last >= 0)) << each.items;
        // Scrolled back before a layout, it binds only items that are there.
        scrollTo(0, -40);
        EXPECT_LT(grid->LastActiveIndex(), std::max(each.items, 1)) << each.items;
        EXPECT_LE(grid->ActiveCount(), each.items) << each.items;
        Named("scroll")->DestroyNow();
    }
}

TEST_F(GridTest, ASortSlidesEachViewFromTheOldCellOfItsItemToTheNewOne) {
    ShowGrid("500", "moveTime='0.3'");
    grid->ResetReferenceData(MakeTiles(8), true);
    updates = 0;
    grid->Sort([](const Grid::Item& left, const Grid::Item& right) {
        return left.Cast<Tile>()->number > right.Cast<Tile>()->number;
    }, Grid::UpdateType::Dynamic);
    // Right after the sort item 7 is first in the list, but its view still stands in its old cell,
    // column 3 of row 1. The slide starts from there.
    EXPECT_EQ(Bound().First(), std::pair(7, Vector2(330, -110)));
    StepSeconds(0.15f);
    EXPECT_EQ(updates, 0);
    StepSeconds(0.3f);
    // The event comes once, when the slide has ended, and not when the sort begins.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Bound().First(), std::pair(7, Vector2(0, 0)));
    EXPECT_EQ(Bound().Last(), std::pair(0, Vector2(330, -110)));

    const Grid::Item newcomer = MakeRef<Tile>(99);
    // The new item takes over the place of the old one in the list, and its view appears in the
    // same cell without a slide.
    grid->ChangeView((*grid->Datas())[1], newcomer);
    EXPECT_EQ(Bound()[1], std::pair(99, Vector2(110, 0)));
}

TEST_F(GridTest, ASlideReachesItsCellsWhateverItsCurve) {
    for (const char* curve : {"", "interpolate='Spline 0 0 0.4 0.9 1 1'", "interpolate='QuadEaseOut'"}) {
        ShowGrid("500", std::string("moveTime='0.3' ") + curve);
        grid->ResetReferenceData(MakeTiles(8), true);
        updates = 0;
        grid->Sort([](const Grid::Item& left, const Grid::Item& right) {
            return left.Cast<Tile>()->number > right.Cast<Tile>()->number;
        }, Grid::UpdateType::Dynamic);
        StepSeconds(0.5f);
        EXPECT_EQ(updates, 1) << curve;
        // The positions are compared exactly, so a slide has to finish on the cell itself and not
        // on the last value its curve produced.
        EXPECT_EQ(Bound().First(), std::pair(7, Vector2(0, 0))) << curve;
        EXPECT_EQ(Bound().Last(), std::pair(0, Vector2(330, -110))) << curve;
    }
}

TEST_F(GridTest, EachRowHasALineUnderItsCellsAndSpareLinesWaitInThePool) {
    ShowGrid("500", "padding='0 0 30 0'",
             "<DGLLiner lineObject='line' poolingCount='6' spacing='5'/>");
    const Handle<DGLLiner> liner = On<DGLLiner>("grid");
    grid->ResetReferenceData(MakeTiles(12), true);
    const auto tops = [&] {
        return liner->UseList().Map([](const Handle<RectTransform>& line) { return line->OffsetMax().y; });
    };
    // The lines lie 110 apart, one cell and its spacing. Each is 3 thick, as the lower edge at
    // -168 shows.
    EXPECT_EQ(tops(), (List<float>{-165, -275, -385}));
    EXPECT_EQ(liner->UseList().First()->OffsetMin().y, -168);
    // Six lines were pooled and three rows use three of them. Five rows later leave one, and going
    // back to three rows returns two.
    EXPECT_EQ(liner->RecycleList().Count(), 3);

    grid->ResetReferenceData(MakeTiles(20), true);
    EXPECT_EQ(tops().Count(), 5);
    EXPECT_EQ(liner->RecycleList().Count(), 1);
    grid->ResetReferenceData(MakeTiles(12), true);
    // Stops the test here if the count is wrong, because the next check reads the last line of the
    // pool.
    ASSERT_EQ(liner->RecycleList().Count(), 3);
    EXPECT_FALSE(liner->RecycleList().Last()->GetNode()->IsActiveSelf());
    EXPECT_EQ(liner->Panel()->GetNode()->SiblingIndex(), 0);
}
