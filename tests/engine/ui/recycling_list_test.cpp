/*
 * Drives a recycling list over a source whose row count and sizes the tests set, and checks which
 * rows are shown, where they stand and how many cells are made for them. ShowList builds a
 * viewport 1000 high, hands the source a cell template and reloads. The tests then scroll, drag,
 * jump or change the count behind the list's back. The source records each cell it hands out, so
 * reuse can be counted.
 */
#include "engine/ui/controls/recycling_list.h"

#include "engine/ui/hit_test.h"
#include "tests/support/touch_test.h"

using namespace Engine;

namespace {

class WakingCell : public ListCell {
public:
    // The source checks this flag as soon as the list hands it a cell, so a cell must be awake
    // before it is filled, although its template is inactive.
    void OnCreate() override { isAwake = true; }

    bool isAwake = false;
};

class Rows : public Object, public ListSource {
public:
    int GetNumberOfCells(RecyclingList&) override { return count; }
    // Even rows are 100 long and odd ones 100 + oddExtra.
    float GetCellViewSize(RecyclingList&, int dataIndex) override { return 100 + dataIndex % 2 * oddExtra; }
    Handle<ListCell> GetCellView(RecyclingList& list, int dataIndex, int) override {
        // As a source that has let its rows go, it has no cell for a row past its count.
        if (dataIndex >= count) return nullptr;
        const auto cell = list.GetCellView(cellTemplate).Cast<WakingCell>();
        EXPECT_TRUE(cell->isAwake);
        // A reused cell has the same identity and leaves the set as it is, so its size counts
        // distinct cells, not requests.
        made.insert(cell.Identity());
        return cell;
    }

    Handle<ListCell> cellTemplate;
    int count = 0;
    float oddExtra = 0;
    std::set<const void*> made;
};

class RecyclingListTest : public TouchTest {
protected:
    void ShowList(int count, const std::string& attributes = "") {
        Show("<ScrollView name='list' size='600 1000'><RecyclingList " + attributes +
             "/></ScrollView><Node name='cell' active='false'/>");
        rows->cellTemplate = Named("cell")->AddComponent<WakingCell>();
        // The count has to be in place before ReloadData, which reads it to lay the list out.
        rows->count = count;
        list = On<RecyclingList>("list");
        list->SetSource(rows);
        list->ReloadData();
    }

    /// How far below the top of the viewport the cell of that item starts.
    float TopOf(int dataIndex) const {
        // The row must be among the active cells, since the result is used without a check.
        const auto cell = list->ActiveCells().Find([&](const auto& each) { return each->dataIndex == dataIndex; });
        return HitTest::ScreenRect(list->Placement()).YMax() - HitTest::ScreenRect(cell->Placement()).YMax();
    }

    Ref<Rows> rows = MakeRef<Rows>();
    Handle<RecyclingList> list;
};

}

TEST_F(RecyclingListTest, TenThousandRowsOfTwoSizesNeedAScreenfulOfCells) {
    rows->oddExtra = 50;
    ShowList(10000, "spacing='10' padding='0 0 20 30'");
    // Each pair of rows takes 100 + 150 and two gaps of 10, 270 in all. The last gap falls away,
    // the top and bottom padding add 50, and the viewport's 1000 is not scrolled.
    EXPECT_EQ(list->ScrollSize(), 5000 * 270 - 10 + 50 - 1000);
    EXPECT_EQ(TopOf(1), 130);
    for (const int row : {3, 5001, 4998, 9990}) {
        list->SetScrollPosition(list->GetScrollPositionForDataIndex(row) + 40);
        Step();
        EXPECT_EQ(list->StartDataIndex(), row);
        EXPECT_EQ(TopOf(row), -40);
        // Two rows on is one pair further: -40 + 270.
        EXPECT_EQ(TopOf(row + 2), 230);
    }
    // Reloading with 1 starts at the end, where the last row, 150 long, stops 30 short of the
    // viewport's bottom.
    list->ReloadData(1);
    EXPECT_EQ(TopOf(9999), 1000 - 30 - 150);
    // At most nine cells touch the viewport: seven whole ones between two cut ones need at least
    // 850 + 80 = 930, while eight would need 1090.
    EXPECT_LE(rows->made.size(), 9u);
}

TEST_F(RecyclingListTest, ACellThatLeavesTheScreenIsDisabledAndReported) {
    ShowList(100);
    const Handle<ListCell> first = list->ActiveCells().First();
    std::vector<std::pair<int, bool>> reports;
    list->OnCellVisibilityChanged().Add([&](ListCell& cell) {
        EXPECT_EQ(cell.active, cell.IsActiveAndEnabled());
        reports.emplace_back(cell.dataIndex, cell.active);
    });
    list->SetScrollPosition(100);
    // The row that leaves is reported before the one that comes, still under its old index, and
    // both within the call. That order lets row 10 take over the cell of row 0.
    EXPECT_EQ(reports, (decltype(reports){{0, false}, {10, true}}));
    EXPECT_EQ(list->ActiveCells().Last(), first);
}

TEST_F(RecyclingListTest, ADragAndTheWheelBothPullFarEnoughToAskForAnotherPage) {
    for (const int count : {50, 3}) {
        ShowList(count);
        int pulls = 0;
        list->OnScrolled().Add([&](RecyclingList& pulled, Vector2 normalized, float position) {
            // A pull counts when one call sees all three at once: enough speed, a place past the
            // end, and at least 180 beyond it. The short list of 3 rows has to manage this with
            // nothing to scroll.
            pulls += pulled.LinearVelocity() >= 7.5f && normalized.y < 0 && position - pulled.ScrollSize() >= 180;
        });
        list->ReloadData(1);
        Down({0, -300});
        MoveBy({0, 500});
        Up();
        StepSeconds(2);
        // The exchange clears the count, so the wheel has to earn its own pulls below.
        EXPECT_GT(std::exchange(pulls, 0), 0) << count;
        for (int notch = 0; notch < 3; ++notch) {
            Wheel(1);
            StepSeconds(0.1f);
        }
        StepSeconds(2);
        EXPECT_GT(pulls, 0) << count;
        EXPECT_EQ(list->ScrollPosition(), list->ScrollSize());
    }
}

TEST_F(RecyclingListTest, AJumpAlignsItsCellAndCallsBackUnlessItIsStopped) {
    ShowList(100, "spacing='5'");
    int done = 0;
    const auto jump = [&](int row) {
        // The two halves put the middle of the cell on the middle of the viewport, so its top
        // comes to 500 - 50 = 450.
        return list->JumpToDataIndex(row, 0.5f, 0.5f, false, RecyclingList::Tween::EaseInOutBack, 0.5f,
                                     [&] { ++done; });
    };
    jump(40);
    StepSeconds(0.4f);
    EXPECT_TRUE(list->IsTweening());
    StepSeconds(0.2f);
    EXPECT_EQ(TopOf(40), 450);
    EXPECT_EQ(done, 1);

    // Stopping the returned motion ends it without the callback, so the count stays at 1.
    jump(0).Stop();
    EXPECT_FALSE(list->IsTweening());
    StepSeconds(1);
    EXPECT_EQ(done, 1);

    // A row past the last one leads to the end, and without a duration at once.
    list->JumpToDataIndex(1000);
    EXPECT_EQ(list->ScrollPosition(), list->ScrollSize());
}

TEST_F(RecyclingListTest, ItReloadsWhileDisabledAndFromInsideItsOwnListener) {
    ShowList(0);
    list->SetEnabled(false);
    list->GetScrollView()->SetEnabled(false);
    rows->count = 100;
    list->ReloadData();
    list->OnCellVisibilityChanged().Add([this](ListCell& cell) {
        // The order of the two tests matters: the count drops to 2 only at the first row from 50
        // on. Later calls find 2 already there and return, which keeps the reload from calling
        // itself again.
        if (cell.dataIndex < 50 || std::exchange(rows->count, 2) == 2) return;
        list->ReloadData();
    });
    list->SetScrollPosition(4500);
    EXPECT_EQ(list->ActiveCells().Count(), 2);
    // The pass that the reload interrupted must not leave cells of its own in the tree.
    EXPECT_EQ(list->GetComponentsInChildren<ListCell>().Count(), 2);
}

TEST_F(RecyclingListTest, RowsThatTheSourceLetsGoWithoutAReloadAreNeverAskedFor) {
    // What may still move the list once its rows are gone, as when a page that closes clears them: a motion under
    // way when they go, or a call after.
    struct Case {
        std::string name;
        std::function<void()> before, after;
    };
    const Case cases[] = {
        {"a glide",
         [this] {
             // The glide lasts 0.5 s and gets 0.1 s here, so it is still running when the rows go.
             list->JumpToDataIndex(60, 0, 0, true, RecyclingList::Tween::EaseInOutBack, 0.5f);
             StepSeconds(0.1f);
         },
         [] {}},
        {"a fling",
         [this] {
             Down({0, -300});
             MoveBy({0, 700}, 3);
             Up();
         },
         [] {}},
        {"a redraw", [] {}, [this] { list->RefreshActiveCellViews(); }},
        {"a jump", [] {}, [this] { list->JumpToDataIndex(80); }},
    };
    for (const Case& each : cases) {
        // With 3 rows left the content is 300 long, shorter than the viewport, so the scroll size
        // is 0 in both cases.
        for (const int left : {0, 3}) {
            ShowList(100);
            each.before();
            rows->count = left;
            each.after();
            StepSeconds(1);
            const List<int> shown =
                list->ActiveCells().Map([](const Handle<ListCell>& cell) { return cell->dataIndex; });
            EXPECT_FALSE(shown.Exists([left](int row) { return row >= left; }))
                << each.name << " left " << left << ", shown " << shown.Count() << " from " << shown.GetOrDefault(0);
            EXPECT_EQ(list->ScrollSize(), 0) << each.name << " " << left;
            list->GetNode()->Parent()->DestroyNow();
        }
    }

    // Rows that come without a reload are read as well.
    ShowList(3);
    rows->count = 100;
    list->RefreshActiveCellViews();
    EXPECT_EQ(list->ScrollSize(), 100 * 100 - 1000);
    list->SetScrollPosition(5000);
    EXPECT_EQ(list->StartDataIndex(), 50);
}

TEST_F(RecyclingListTest, ALoopingListSnapsAroundItsEnds) {
    ShowList(20, "direction='Horizontal' loop='true' snapping='true'");
    // No row has the index -1, so a snap that never comes cannot pass for one.
    int snappedTo = -1;
    list->OnSnapped().Add([&](RecyclingList&, int dataIndex) { snappedTo = dataIndex; });
    EXPECT_EQ(list->StartDataIndex(), 0);
    Down({-250, 0});
    MoveBy({430, 0});
    // The finger rests before it lifts, so the snap starts from where the drag ended and not from
    // a fling.
    StepSeconds(0.5f);
    Up();
    StepSeconds(1);
    // The drag takes the view to -430 and its middle, 300 further, to -130, inside row 18, which
    // spans -200 to -100 around the loop. Centred on that row, the view runs from -450 to 150 and
    // ends in row 1.
    EXPECT_EQ(snappedTo, 18);
    EXPECT_EQ(list->EndDataIndex(), 1);
}
