/*
 * Checks ListScrollerExt, a list that can animate rows away, keep its place when rows are added in
 * front, and change its padding. ShowList fills a viewport of 800 with rows of 100, so a scroll
 * position divided by 100 is the first row shown. The test keeps `songs`, the same object the list
 * reads, so changes to it take effect with the next reload.
 */
#include "tests/support/touch_test.h"
#include "tests/view/song_list.h"

namespace {

using namespace ViewTest;
using namespace Engine;
using ListScroller::Ext::ListScrollerExt;
using ListScroller::Ext::ListScrollerHelper;

class ListScrollerExtTest : public TouchTest {
protected:
    void ShowList(int rows, const std::string& size = "600 800") {
        Show("<Node name='host'><CoroutineTaskManager/></Node><Node name='list' size='" + size +
             "'><ScrollView/><ListScrollerExt padding='10 10 0 0'/><SongListView scroller='.' cellViewPrefab='cell'/>"
             "</Node><Node name='cell' size='600 100' active='false'><SongCell/></Node>");
        view = On<SongListView>("list");
        list = On<ListScrollerExt>("list");
        songs = MakeSongs(rows);
        view->Songs()->ResetByViewDataReference(songs);
    }

    List<int> Shown() const {
        return list->GetActiveCellViews().Map([](const Handle<ListCell>& cell) { return cell->dataIndex; });
    }
    // Works for rows that currently have a view; a row scrolled out of sight cannot be asked for
    // its scale.
    float ScaleOf(int dataIndex) const { return list->FindCellView(dataIndex)->Placement().LocalScale().x; }

    Handle<SongListView> view;
    Handle<ListScrollerExt> list;
    Ref<Songs> songs;
};

}

TEST_F(ListScrollerExtTest, RemovedRowsShrinkAwayAndTheRowsAfterThemCloseTheGap) {
    ShowList(20);
    list->SetScrollPosition(500);
    EXPECT_EQ(Shown(), (List<int>{5, 6, 7, 8, 9, 10, 11, 12}));
    const auto removed = MakeRef<List<int>>(List<int>{9, 3, 7});
    int completed = 0;
    list->RemoveAndRefillAnimation(removed, true, [&] { ++completed; });
    // The caller's list is sorted in place, so its order must not carry a meaning for the caller.
    EXPECT_EQ(*removed, (List<int>{3, 7, 9}));
    EXPECT_TRUE(list->IsRemoveAnimating());
    EXPECT_EQ(ScaleOf(7), 1);
    StepSeconds(0.2f);
    // Half the size after 0.2 seconds: the shrinking comes first, and only after it do the
    // following rows move up.
    EXPECT_NEAR(ScaleOf(9), 0.5f, 0.05f);
    StepSeconds(0.3f);
    EXPECT_EQ(ScaleOf(7), 0);

    StepSeconds(0.35f);
    // 300 units were freed: 100 above the view and two rows in it.
    EXPECT_EQ(Shown(), (List<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    StepSeconds(0.6f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(list->IsRemoveAnimating());
    // Twenty rows of 100 without spacing make 2000, and the three removed ones no longer take up
    // any height.
    EXPECT_EQ(list->GetScrollView()->Content()->Height(), 2000 - 300);
}

TEST_F(ListScrollerExtTest, AStoppedRemovalNeverCompletesAndShowsTheListFromItsStart) {
    ShowList(20);
    list->SetScrollPosition(300);
    int completed = 0;
    list->RemoveAllAnimation([&] { ++completed; });
    StepSeconds(0.2f);
    // Stopping brings the shrunken rows back to full size, returns to the top and drops the
    // callback, so a caller cannot count on it for cleaning up.
    list->StopCoroutineRemoveAnimation();
    EXPECT_FALSE(list->IsRemoveAnimating());
    EXPECT_EQ(list->ScrollPosition(), 0);
    EXPECT_EQ(ScaleOf(0), 1);
    StepSeconds(1);
    EXPECT_EQ(completed, 0);

    // With nothing to remove, no animation starts.
    list->RemoveAndRefillAnimation(MakeRef<List<int>>(), true, [&] { ++completed; });
    EXPECT_FALSE(list->IsRemoveAnimating());
}

TEST_F(ListScrollerExtTest, OlderRowsLoadedInFrontLeaveTheShownRowsWhereTheyAre) {
    ShowList(20);
    list->SetScrollPosition(500);
    songs->InsertRange(0, {MakeRef<Song>(-3), MakeRef<Song>(-2), MakeRef<Song>(-1)});
    list->ReloadDataKeepScrollPos(true);
    // Three rows of 100 came in front, so the position moves from 500 to 800. Song 5 is now at
    // data index 8 and stays where it was on the screen.
    EXPECT_EQ(list->ScrollPosition(), 800);
    EXPECT_EQ(list->FindCellView(8).Cast<SongCell>()->shown, 5);

    songs->RemoveAt(0);
    list->ReloadDataKeepScrollPos(true);
    // With one row fewer there is nothing to make up for, and the position is left alone.
    EXPECT_EQ(list->ScrollPosition(), 800);
    // Index 99 is far beyond the 22 rows, and the usual cell size is still given for it.
    EXPECT_EQ(list->GetCellViewSize(99), 100);
}

TEST_F(ListScrollerExtTest, PaddingChangesAlongTheScrollAxisOnlyAndAShortListHasANegativeScrollSize) {
    ShowList(3, "600 1600");
    list->SetPaddingByDirection({.left = 50, .right = 50, .top = 20, .bottom = 30});
    // The list scrolls vertically, so left and right keep the 10 from the markup and only top and
    // bottom are taken.
    EXPECT_EQ(list->GetPadding(), (Padding{.left = 10, .right = 10, .top = 20, .bottom = 30}));
    list->ReloadData();
    // Three rows and the new padding make 350. The result is not cut off at zero, so a negative
    // size tells that the list is shorter than its viewport.
    EXPECT_EQ(ListScrollerHelper::GetScrollSize(list), 350 - 1600);
    EXPECT_EQ(ListScrollerHelper::GetScrollSize(nullptr), 0);
}
