/*
 * Checks the layers of a list view: the Songs collection, the controller that deals its rows out
 * to cells, and SongListView, which drives the scroller and its jumps. ShowList uses cells of 100,
 * spacing of 5 and padding of 10 above and 20 below, so row n starts at 10 + 105 * n. Scroll sizes
 * and jump targets follow from these numbers. The collection is shared and not copied, so clearing
 * a view or controller empties the caller's list too.
 */
#include "engine/ui/hit_test.h"
#include "tests/support/touch_test.h"
#include "tests/view/song_list.h"

namespace {

using namespace ViewTest;
using namespace Engine;

/// Fills cells column by column: three rows a cell, and columns of at least four.
class ColumnController : public SongListController {
public:
    using SongListController::SongListController;

    int GetStride() const override { return 3; }
    bool IsCrossSectional() const override { return true; }
    // The least number of cells in a column: 7 rows over 3 columns would need 3 cells each, but
    // get 4.
    int GetCrossSectionalStride() const override { return 4; }
};

List<int> Numbers(const List<Ref<Song>>& songs) {
    return songs.Map([](const Ref<Song>& song) { return song->number; });
}

class ListViewTest : public TouchTest {
protected:
    void ShowList(const std::string& size, const std::string& listAttributes = "",
                  const std::string& viewAttributes = "") {
        Show("<Node name='list' size='" + size + "'><ScrollView/><ListScrollerExt spacing='5' padding='0 0 10 20' " +
             listAttributes + "/><SongListView scroller='.' cellViewPrefab='cell' " + viewAttributes +
             "/></Node><Node name='cell' size='600 100' pivot='0.5 1' active='false'><SongCell/></Node>");
        view = On<SongListView>("list");
    }

    Handle<SongCell> ShownCell(int dataIndex) const {
        const auto list = view->Scroller().Cast<ListScroller::Ext::ListScrollerExt>();
        // Gives an empty handle for a row that has no cell at the moment, or whose cell is no
        // SongCell.
        return list->FindCellView(dataIndex).As<SongCell>();
    }

    Handle<SongListView> view;
};

}

TEST(ViewDatasTest, OutOfRangeGivesNothingAndInsertsClampToTheLastPlaceOrTheFirstOfAnEmptyList) {
    const Ref<Songs> songs = MakeSongs(3);
    EXPECT_FALSE((*songs)[-1]);
    EXPECT_FALSE((*songs)[3]);
    EXPECT_FALSE(songs->RemoveAt(3));
    // With three songs the last place is index 2, so song 7 goes in before song 2 and not after
    // it. An index past the end does not append.
    songs->Insert(3, MakeRef<Song>(7));
    songs->InsertRange(-5, {MakeRef<Song>(8), MakeRef<Song>(9)});
    EXPECT_EQ(Numbers(songs->AsReadOnlyList()), (List<int>{8, 9, 0, 1, 7, 2}));

    Songs empty;
    empty.Insert(4, MakeRef<Song>(1));
    // The list now holds one song, so index 2 is clamped to 0 and song 2 goes in front.
    empty.InsertRange(2, {MakeRef<Song>(2)});
    EXPECT_EQ(Numbers(empty.AsReadOnlyList()), (List<int>{2, 1}));
}

TEST_F(ListViewTest, CellsTakeTheirRowsRowByRowOrColumnByColumnAndStopAtAnEmptyRow) {
    ShowList("600 1000");
    struct Case {
        int rows;
        int cells;
        List<List<int>> firstCells;
    };
    // A column has the larger of 4 and a third of the rows, rounded up. For 14 rows that is 5, so
    // cell 0 takes songs 0, 5 and 10, and cell 4 gets two, since there is no song 14.
    for (const Case& each : std::initializer_list<Case>{
             {7, 4, {{0, 4}, {1, 5}, {2, 6}, {3}}},
             {14, 5, {{0, 5, 10}, {1, 6, 11}, {2, 7, 12}, {3, 8, 13}, {4, 9}}},
             {0, 0, {}},
         }) {
        const auto controller = MakeRef<ColumnController>(nullptr);
        controller->ResetByViewDataReference(MakeSongs(each.rows));
        EXPECT_EQ(controller->GetNumberOfCells(*view->Scroller()), each.cells) << each.rows;
        for (int cell = 0; cell < each.firstCells.Count(); ++cell) {
            EXPECT_EQ(Numbers(controller->GetViewDataByDataIndex(cell)), each.firstCells[cell]) << each.rows;
        }
    }

    const auto rows = MakeRef<SongListController>(nullptr);
    const Ref<Songs> songs = MakeSongs(3);
    // A null entry keeps its index, but its cell gets no data instead of a null song.
    songs->GetList()[1] = nullptr;
    rows->ResetByViewDataReference(songs);
    EXPECT_EQ(rows->GetViewDataByDataIndex(0).Count(), 1);
    EXPECT_TRUE(rows->GetViewDataByDataIndex(1).IsEmpty());
    rows->Clear();
    EXPECT_EQ(songs->Count(), 0);
}

TEST_F(ListViewTest, RowsFillTheirCellsAndAnEmptyListCannotScrollOrJump) {
    ShowList("600 1000");
    const Ref<Songs> songs = MakeSongs(30);
    view->Songs()->ResetByViewDataReference(songs);
    EXPECT_TRUE(view->Scroller()->IsEnabled());
    EXPECT_EQ(ShownCell(3)->shown, 3);
    // 30 rows of 100, 29 gaps of 5 and 30 of padding make 3175, less the viewport of 1000.
    EXPECT_EQ(view->GetScrollSize(), 2175);

    songs->GetList()[3] = MakeRef<Song>(33);
    // Replacing an entry in the list does not reach the cell by itself; Refresh binds the shown
    // cells again.
    view->Refresh();
    EXPECT_EQ(ShownCell(3)->shown, 33);

    view->Clear();
    EXPECT_EQ(songs->Count(), 0);
    view->Songs()->ResetByViewDataReference(songs);
    EXPECT_FALSE(view->Scroller()->IsEnabled());
    int completed = 0;
    view->SetFocusAt(5, 0.5f, 0.5f, 0, true, [&] { ++completed; });
    // With no rows there is no jump, and the callback is not run either.
    EXPECT_EQ(completed, 0);
}

TEST_F(ListViewTest, ClearedOrClosedWhileItMovesTheListLetsTheRowsGoAtOnce) {
    for (const bool closes : {false, true}) {
        ShowList("600 1000");
        const Ref<Songs> songs = MakeSongs(30);
        view->Songs()->ResetByViewDataReference(songs);
        // A page that closes while its list still glides to a row clears the rows, or closes the list.
        view->SetFocusAt(20, 0.5f, 0.5f, 0.5f);
        StepSeconds(0.1f);
        // Makes sure the glide is really under way, since the rest would prove nothing for a list
        // at rest.
        ASSERT_TRUE(view->Scroller()->IsTweening());
        // Taken before the view closes, because the checks below look at the scroller itself.
        const Handle<RecyclingList> list = view->Scroller();
        if (closes) {
            view->Close();
        } else {
            view->Clear();
        }
        // Clear empties the shared collection, while Close lets go of the rows and leaves the
        // songs to their owner.
        EXPECT_EQ(songs->Count(), closes ? 30 : 0);
        EXPECT_TRUE(list->ActiveCells().IsEmpty()) << closes;
        EXPECT_FALSE(list->IsTweening()) << closes;
        EXPECT_EQ(list->NumberOfCells(), 0) << closes;
        // Longer than the rest of the glide, so a movement that had survived would bind cells
        // again by now.
        StepSeconds(1);
        EXPECT_TRUE(list->ActiveCells().IsEmpty()) << closes;
        if (!closes) {
            // Cleared, the view goes on.
            view->Songs()->ResetByViewDataReference(MakeSongs(5));
            EXPECT_EQ(list->ActiveCells().Count(), 5);
        }
        list->GetNode()->Parent()->DestroyNow();
    }
}

TEST_F(ListViewTest, AJumpAlignsItsRowUnlessThatWouldPassAnEnd) {
    ShowList("600 1000");
    view->Songs()->ResetByViewDataReference(MakeSongs(30));
    struct Case {
        int dataIndex;
        int resultIndex;
        float scrollerOffset, cellOffset, newPosition;
    };
    // Row 10 has its middle at 10 + 1050 + 50 = 1110, and 500 less puts it in the centre at 610.
    // Row 2 would give a negative position, so the jump aims at row 0 with the top padding: 10 /
    // 1000 = 0.01. Row 28 would pass 2175, so it aims at the lower edge of row 29, 20 above the
    // bottom: 0.98.
    for (const Case& each : {Case{10, 10, 0.5f, 0.5f, 610}, Case{2, 0, 0.01f, 0, 0}, Case{28, 29, 0.98f, 1, 2175}}) {
        const JumpTask::JumpData data(*view, each.dataIndex, 0.5f, 0.5f);
        EXPECT_EQ(data.ResultIndex(), each.resultIndex) << each.dataIndex;
        EXPECT_FLOAT_EQ(data.ScrollerOffset(), each.scrollerOffset) << each.dataIndex;
        EXPECT_FLOAT_EQ(data.CellOffset(), each.cellOffset) << each.dataIndex;
        EXPECT_FLOAT_EQ(data.NewPosition(), each.newPosition) << each.dataIndex;
    }

    // The first two indices stand for padding rows. The jump counts the spacing after the row, the data does not.
    int completed = 0;
    view->SetFocusAt(12, 0.5f, 0.5f, 0, true, [&] { ++completed; });
    // Index 12 is row 10, which starts at 1060. Half of 105 is 52.5, and 1112.5 - 500 gives 612.5.
    EXPECT_EQ(view->Position(), 612.5f);
    EXPECT_EQ(completed, 1);
    view->SetFocusAt(1, 0.5f, 0.5f, 0.3f, true, [&] { ++completed; });
    EXPECT_TRUE(view->Scroller()->IsTweening());
    StepSeconds(0.5f);
    EXPECT_EQ(view->Position(), 0);
    EXPECT_EQ(completed, 2);
    // The list is already at the top, so there is no distance to cover: no tween starts and the
    // callback runs within the call, despite the duration.
    view->SetFocusAt(0, 0.5f, 0.5f, 0.3f, true, [&] { ++completed; });
    EXPECT_FALSE(view->Scroller()->IsTweening());
    EXPECT_EQ(completed, 3);
}

TEST_F(ListViewTest, ALongerViewportPadsTheChosenSidesOnceFromTheDesignedPadding) {
    ShowList("600 1336", "", "dynamicPaddingNormalizedOffset='0 0 1 1'");
    view->Songs()->ResetByViewDataReference(MakeSongs(30));
    const auto padding = [this] { return view->Scroller()->GetPadding(); };
    // The designed padding is 10 and 20, and the two sides marked with 1 get 100 more.
    EXPECT_EQ(padding(), (Padding{.left = 0, .right = 0, .top = 110, .bottom = 120}));
    EXPECT_EQ(view->GetController()->DeltaPadding().top, 100);
    // A second layout must start from the designed padding again. Adding to the current one would
    // give 210 at the top.
    view->RefreshScrollLayout();
    EXPECT_EQ(padding().top, 110);
    EXPECT_EQ(view->GetScrollSize(), 3175 + 200 - 1336);
}
