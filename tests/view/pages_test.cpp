/*
 * Drives two kinds of pager through moves and drags and checks where they stop and what they
 * report. One is a list view that fills cells from song data, the other a scroller over page nodes
 * written out in the markup. Each fixture builds its pager from markup and lets listeners write
 * page numbers into lists, which the tests compare as whole sequences. The two differ in their end
 * notice: the list names the page arrived at, the scroller the page left behind.
 */
#include "runtime/format.h"
#include "tests/support/touch_test.h"
#include "tests/view/song_list.h"
#include "view/pages/base_page_list_view.h"
#include "view/pages/base_page_scroller.h"
#include "widgets/toolkit/input/drag_snap.h"

namespace {

using namespace ViewTest;
using namespace Engine;

// Keeps the pages passed to the override, so a test can tell a real change of page from a move
// that ends where it began.
class SongPageView : public BasePageListView {
    COMPONENT(SongPageView, BasePageListView);

public:
    List<int> changes;

protected:
    Ref<ListController> OnCreateController() override { return MakeRef<SongListController>(Handle<BaseListView>(this)); }
    void OnChangedPageOverride(int index) override { changes.Add(index); }
};

REGISTER_COMPONENT(SongPageView);

class PageListTest : public TouchTest {
protected:
    void ShowPages(int count, bool loop = false) {
        Show(std::string("<Node name='pager' size='640 400'><ScrollView/><ListScrollerExt direction='Horizontal' loop='") +
             (loop ? "true" : "false") +
             "'/><DragSnap direction='Horizontal' targetRect='cell'/><SongPageView scroller='.' cellViewPrefab='cell' "
             "pageDragSnap='.'/></Node><Node name='cell' size='640 400' active='false'><SongCell/></Node>");
        // The cell node is inactive in the markup because it serves as the pattern for the cells
        // and is not a page itself.
        view = On<SongPageView>("pager");
        view->SetOnBeginToScroll([this](int index) { begun.Add(index); });
        view->SetOnEndToScroll([this](int index) { ended.Add(index); });
        view->ToController<SongListController>()->ResetByViewDataReference(MakeSongs(count));
        // The listeners are already in place when the data is set, so notices from the first
        // filling are dropped here and tests see just their own moves.
        begun.Clear();
        ended.Clear();
    }

    /// A drag from `from` whose finger lets go nearest to page `releasedAt`, in the direction `dir`.
    void Drag(int from, float releasedAt, int dir) {
        // The jump without animation fixes the start page. The position is then set by hand in
        // place of a moving finger, for example 4.1 * 640 = 2624, and OnEndDrag picks the page
        // from it. Half a second is enough for the snap to finish.
        view->ToScroll(from, false);
        view->OnStartDrag();
        view->Scroller()->SetScrollPosition(releasedAt * 640);
        view->OnEndDrag(dir);
        StepSeconds(0.5f);
    }

    Handle<SongPageView> view;
    List<int> begun;
    List<int> ended;
};

}

TEST_F(PageListTest, APageChangeIsReportedWithThePageArrivedAtWhenItBeginsAndEnds) {
    ShowPages(5);
    view->ToScroll(2, true);
    EXPECT_TRUE(view->IsScrolling());
    EXPECT_EQ(view->SelectedIndex(), 2);
    // The selection changes at once, but the end is reported after the animation.
    EXPECT_TRUE(ended.IsEmpty());
    StepSeconds(0.3f);
    EXPECT_FALSE(view->IsScrolling());
    EXPECT_EQ(view->Scroller()->ScrollPosition(), 1280);
    EXPECT_EQ(begun, (List<int>{2}));
    EXPECT_EQ(ended, (List<int>{2}));
    EXPECT_EQ(view->changes, (List<int>{2}));

    // Page 9 does not exist, so the move is held to the last page, 4, at 4 * 640 = 2560.
    view->ToScroll(9, false);
    EXPECT_EQ(ended, (List<int>{2, 4}));
    EXPECT_EQ(view->Scroller()->ScrollPosition(), 2560);
    // Already on page 4: asking for it again must not add another change.
    view->ToScroll(4, false);
    EXPECT_EQ(view->changes, (List<int>{2, 4}));
}

TEST_F(PageListTest, ADragGoesOnePageOnOrAsFarAsTheFingerWentAndNeverPastAnEnd) {
    struct Case {
        int from;
        float releasedAt;
        int dir;
        int page;
    };
    ShowPages(5);
    // From page 2, letting go at 4.1 lands on 4, as the finger went further than one page. At 2.2
    // the nearest page is still 2, so the direction carries it on to 3. At 2.4 without a direction
    // it falls back to 2. The last two cases pull past the ends and stay on 4 and 0.
    for (const Case& each : {Case{2, 4.1f, 1, 4}, Case{2, 2.2f, 1, 3}, Case{2, 2.4f, 0, 2}, Case{2, 0.9f, -1, 1},
                             Case{4, 4.3f, 1, 4}, Case{0, -0.3f, -1, 0}}) {
        Drag(each.from, each.releasedAt, each.dir);
        EXPECT_EQ(view->SelectedIndex(), each.page) << each.from << " " << each.releasedAt;
        EXPECT_EQ(view->Scroller()->ScrollPosition(), each.page * 640.0f) << each.from << " " << each.releasedAt;
    }
}

TEST_F(PageListTest, PagesThatGoDownInNumberLeaveTheLastOneThereIsSelected) {
    ShowPages(5);
    view->ToScroll(4, false);
    view->ToController<SongListController>()->ResetByViewDataReference(MakeSongs(2));
    EXPECT_EQ(view->SelectedIndex(), 1);
    EXPECT_EQ(view->Scroller()->ScrollPosition(), 640);
    view->ToController<SongListController>()->ResetByViewDataReference(MakeSongs(0));
    // An empty list selects 0, not -1.
    EXPECT_EQ(view->SelectedIndex(), 0);
}

TEST_F(PageListTest, ALoopingListGoesOnFromTheLastPageToTheFirst) {
    ShowPages(5, true);
    Drag(4, 4.2f, 1);
    EXPECT_EQ(view->SelectedIndex(), 0);
    // Dragging back from the first page stays there, though the list loops.
    Drag(0, -0.2f, -1);
    EXPECT_EQ(view->SelectedIndex(), 0);
}

namespace {

class PageScrollerTest : public TouchTest {
protected:
    // By default moves are not animated, so ToScroll has arrived when it returns. Page widths may
    // differ, while the snap is told 640 for each.
    void ShowPages(const List<int>& widths, const std::string& attributes = "useAnimation='false'") {
        std::string pages;
        std::string names;
        for (int index = 0; index < widths.Count(); ++index) {
            pages += Format("<BasePageElement name='p{0}' size='{1} 400'/>", index, widths[index]);
            // The separator goes before each name but the first, so two widths give "p0, p1" and
            // no widths an empty list.
            names += Format("{0}p{1}", index ? ", " : "", index);
        }
        Show("<Node name='pager' size='640 400'><ScrollView content='content' horizontal='true' vertical='false'/>"
             "<DragSnap direction='Horizontal'/><BasePageScroller scrollRect='.' holder='content' pageDragSnap='.' " +
             attributes + "/><Node name='content' size='100 400'><BasePageHolder pages='" + names + "'/>" + pages +
             "</Node></Node>");
        scroller = On<BasePageScroller>("pager");
        scroller->PageDragSnap()->SetItemSize(640);
        scroller->SetOnEndToScroll([this](int index) { ended.Add(index); });
        scroller->SetOnBeginToScroll([this](int index, int) { begun.Add(index); });
    }

    bool IsActive(int page) const { return Named(Format("p{0}", page))->IsActiveSelf(); }

    Handle<BasePageScroller> scroller;
    List<int> begun;
    List<int> ended;
};

}

TEST_F(PageScrollerTest, ThePageLeftBehindReachesTheEndListenerAndOnlyNearPagesStayActive) {
    ShowPages({640, 640, 640, 640, 640});
    scroller->UpdateVisibleStates();
    EXPECT_EQ((List<bool>{IsActive(0), IsActive(1), IsActive(2), IsActive(3), IsActive(4)}),
              (List<bool>{true, true, false, false, false}));

    scroller->ToScroll(2, 1);
    EXPECT_EQ(ended, (List<int>{0}));
    // The content moves left, so positions are negative, and it stops 0.042 of a page early: 2 *
    // 640 - 640 * 0.042 = 1280 - 26.88 = 1253.12.
    EXPECT_FLOAT_EQ(scroller->ContentPosition(), -1253.12f);
    EXPECT_EQ(scroller->GetIndexByCurrentPosition(), 2);
    EXPECT_EQ(scroller->SelectedIndex(), 2);
    // Page 0 is now two pages away and goes inactive, while page 3 is a direct neighbour of page
    // 2.
    EXPECT_FALSE(IsActive(0));
    EXPECT_TRUE(IsActive(3));

    // Page 7 is held to the last one, 4, and the page left behind is 2.
    scroller->ToScroll(7, 1);
    EXPECT_EQ(ended, (List<int>{0, 2}));
    EXPECT_EQ(scroller->SelectedIndex(), 4);
}

TEST_F(PageScrollerTest, AnAnimatedMoveTakesItsTimeAndTheContentFitsItsPages) {
    ShowPages({640, 640, 720}, "tweenTime='0.2'");
    scroller->ResetContentSize();
    // The widths are added up: 640 + 640 + 720 = 2000.
    EXPECT_EQ(scroller->ContentSize(), 2000);
    scroller->OnStartDrag();
    scroller->OnEndDrag(1);
    EXPECT_EQ(begun, (List<int>{1}));
    EXPECT_TRUE(ended.IsEmpty());
    StepSeconds(0.1f);
    // Halfway through the 0.2 seconds the content is still short of its goal of -613.12, and short
    // means greater, as the positions are negative.
    EXPECT_GT(scroller->ContentPosition(), -(640 - 640 * 0.042f));
    StepSeconds(0.2f);
    EXPECT_EQ(ended, (List<int>{0}));
    EXPECT_FLOAT_EQ(scroller->ContentPosition(), -(640 - 640 * 0.042f));
}

TEST_F(PageScrollerTest, WithoutPagesEveryTargetIsTheFirstOrNone) {
    ShowPages({});
    scroller->ToScroll(3, 1);
    scroller->ToScroll(-2, -1);
    // The last index is the count less one, here -1, so 3 comes down to -1, while -2 is raised to
    // 0. Neither call may touch a page.
    EXPECT_EQ(begun, (List<int>{-1, 0}));
}
