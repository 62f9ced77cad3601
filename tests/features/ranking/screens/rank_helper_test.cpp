/*
 * Plays a ranked list's loading by hand: the helper's page reads are queued instead of sent, and a
 * test answers them with Answer when it chooses, so late, failed and repeated reads can be staged.
 * The usual path is InitRankData, an answer for page 0, OpenWithoutList, then funcPaging and
 * PagingRankList before each further answer. The overrides record which pages were asked for and
 * which completions are still owed. Pages count from 0 and ranks from 1, with 50 ranks to a page.
 */
#include <gtest/gtest.h>

#include "features/ranking/screens/list/item_view.h"

namespace Program::Core::Rank {
namespace {

using Board = View::Content::Ranking::Board::ItemView;

/// What the cache holds of one ranked entry.
struct Entry : Object {
    Entry(double rank, bool mine = false) : rank(rank), mine(mine) {}
    double rank;
    bool mine;
};

/// A list helper over a cache whose reads wait until the test answers them.
class TestHelper : public RankHelperExt<Board::RankData, Board::PageData, Board::ViewData, Entry> {
public:
    using RankHelperExt::funcPaging;
    using RankHelperExt::funcRefresh;
    using RankHelperExt::hasTop3Platform;
    using RankHelperExt::itemCountInPage;
    using RankHelperExt::PagingRankList;
    using RankHelperExt::useAdditionalModifyViewData;

    /// Marks the helper open without a list, as a list's first answer would.
    void OpenWithoutList() { isOpend = true; }

    // Answers the oldest waiting read with ranks first to first + count - 1, so first 51 and count
    // 50 give 51 to 100. With the default mineAt of -1 no row belongs to the player. A result
    // other than 0 hands over null in place of the items.
    void Answer(int result, int first, int count, double mineAt = -1) {
        const auto items = MakeRef<Items>();
        for (int rank = first; rank < first + count; ++rank) items->Add(MakeRef<Entry>(rank, rank == mineAt));
        // The read leaves the queue before it is called, so a read the helper makes from inside
        // the callback is added to a list that no longer holds this one.
        const ItemsCallback callback = reads.RemoveAt(0);
        callback(result, result == 0 ? items : nullptr);
    }

    List<ItemsCallback> reads;
    List<int> asked;
    List<AnalystClientErrorCode> errors;
    List<Delegate<void()>> modifications;
    int myRankRefreshes = 0;
    // Board length in pages; 100 is far beyond what these tests load, so only a test that lowers
    // it meets the end.
    int pages = 100;

protected:
    // Pages count from 0: with pages = 2, loaded page 1 gives 1 + 1 < 2, which is false, and
    // paging ends. It looks at the last loaded page, so page 0 must have been answered first.
    bool IsPagingAble() override {
        const auto last = (*rankData)[rankData->Count() - 1];
        return last && last->Page() + 1 < pages;
    }
    bool CheckNeedCall(int) override { return true; }
    void HttpGetList(int page, ItemsCallback callback) override {
        asked.Add(page);
        reads.Add(std::move(callback));
    }
    Ref<Board::ViewData> CreateViewData(const Ref<Entry>& item) override {
        const auto row = MakeRef<Board::ViewData>();
        row->SetRank(item->rank);
        row->SetIsMine(item->mine);
        return row;
    }
    // The completion is kept and not called, so a test decides when each row counts as finished.
    void AdditionalModifyViewData(const Ref<Board::ViewData>&, Delegate<void()> callback) override {
        modifications.Add(std::move(callback));
    }
    void OnError(AnalystClientErrorCode code, bool, const Any&, const Any&) override { errors.Add(code); }
    void InitMyViewData() override {}
    void RefreshOnlyMyRank(Delegate<void()> callback) override {
        ++myRankRefreshes;
        callback.CallIfSet();
    }
};

TEST(RankHelperTest, AHelperClosedWhilePageZeroIsOnItsWayDropsTheLateAnswer) {
    const auto helper = MakeRef<TestHelper>();
    int opened = 0;
    helper->InitRankData([&opened] { ++opened; });
    helper->Close();
    // The read is still queued after Close, so its answer does arrive; it must neither call the
    // opening callback nor bring back rank data.
    helper->Answer(0, 1, 50);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(helper->IsOpend());
    EXPECT_FALSE(helper->GetRankData());
}

TEST(RankHelperTest, AFailedReadEndsTheLoadSoThatTheListPagesAgain) {
    const auto helper = MakeRef<TestHelper>();
    int opened = 0;
    helper->InitRankData([&opened] { ++opened; });
    helper->Answer(0, 1, 50);
    helper->OpenWithoutList();
    ASSERT_EQ(opened, 1);

    helper->funcPaging = true;
    helper->PagingRankList(false);
    ASSERT_EQ(helper->asked.Last(), 1);
    // Because -5 is not 0, the helper gets null items whatever the range says. The load must still
    // end, with page 0 as the one page held, or the next pull would be blocked.
    helper->Answer(-5, 51, 50);
    EXPECT_FALSE(helper->IsLoading());
    EXPECT_EQ(helper->GetRankData()->Count(), 1);
    // Asked again, the page comes.
    helper->funcPaging = true;
    helper->PagingRankList(false);
    helper->Answer(0, 51, 50);
    EXPECT_FALSE(helper->IsLoading());
    EXPECT_EQ(helper->GetRankData()->Count(), 2);
    EXPECT_EQ(helper->CurrentPage(), 1);
}

TEST(RankHelperTest, PagingStopsAtTheLastPageAndAsksNoLoadedPageTwice) {
    const auto helper = MakeRef<TestHelper>();
    helper->pages = 2;
    helper->InitRankData({});
    helper->Answer(0, 1, 50);
    helper->OpenWithoutList();
    // The first pull loads page 1. The second and third find no page beyond it and queue nothing,
    // and the IsEmpty check then keeps Answer from taking a read that is not there.
    for (int pull = 0; pull < 3; ++pull) {
        helper->funcPaging = true;
        helper->PagingRankList(false);
        if (!helper->reads.IsEmpty()) helper->Answer(0, 51, 50);
    }
    EXPECT_EQ(helper->asked, (List<int>{0, 1}));
    // Backwards from page 0 there is nothing.
    helper->funcPaging = true;
    helper->PagingRankList(true);
    EXPECT_EQ(helper->asked.Count(), 2);
    EXPECT_FALSE(helper->IsLoading());
}

TEST(RankHelperTest, WithThePodiumPageZeroLeavesTheFirstThreeOutAndTheWindowsShift) {
    const auto helper = MakeRef<TestHelper>();
    helper->hasTop3Platform = true;
    helper->InitRankData({});
    helper->Answer(0, 1, 50);
    helper->OpenWithoutList();
    EXPECT_EQ(helper->Top3Data()->Count(), 3);
    // Ranks 1 to 3 move to the podium data, which leaves 50 - 3 = 47 rows on page 0.
    EXPECT_EQ((*helper->GetRankData())[0]->Count(), 47);
    EXPECT_EQ((*helper->Top3Data())[0]->Rank(), 1);
    struct Case {
        int page, first, last;
    };
    // Page 0 holds 47 rows, indexes 0 to 46. Page 1 adds 50 and so covers 47 to 96, and page 2
    // covers 97 to 146.
    for (const Case& c : {Case{0, 0, 46}, Case{1, 47, 96}, Case{2, 97, 146}}) {
        while (helper->CurrentPage() < c.page) {
            helper->funcPaging = true;
            helper->PagingRankList(false);
            // The page asked for is one past the current one: from page 0 its first rank is 51,
            // from page 1 it is 101.
            helper->Answer(0, 50 * helper->CurrentPage() + 51, 50);
        }
        EXPECT_EQ(helper->FirstIndexOfCurrentPage(), c.first) << c.page;
        EXPECT_EQ(helper->LastIndexOfCurrentPage(), c.last) << c.page;
    }
}

TEST(RankHelperTest, APageWithCompletionsIsHandedOnAfterTheLastOfThem) {
    const auto helper = MakeRef<TestHelper>();
    helper->useAdditionalModifyViewData = true;
    int opened = 0;
    helper->InitRankData([&opened] { ++opened; });
    helper->Answer(0, 1, 50, 7);
    ASSERT_EQ(helper->modifications.Count(), 50);
    // Finishing 49 of the 50 rows must not open the list; the callback waits for the last one.
    for (int index = 0; index < 49; ++index) helper->modifications[index]();
    EXPECT_EQ(opened, 0);
    helper->modifications[49]();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(helper->MyData()->Rank(), 7);
    // The completions hold the helper, as a read on its way does.
    helper->modifications.Clear();
}

TEST(RankHelperTest, ThePlayersPageWithoutTheirRowAsksForTheirOwnRank) {
    const auto helper = MakeRef<TestHelper>();
    helper->InitRankData({});
    helper->Answer(0, 1, 50, 3);
    ASSERT_EQ(helper->MyData()->Rank(), 3);
    helper->OpenWithoutList();
    // The player moved: page 0 comes again without them.
    helper->RefreshCurrentPage({});
    // No row is the player's this time, so the helper has to fall back on RefreshOnlyMyRank, which
    // the override counts.
    helper->Answer(0, 1, 50);
    EXPECT_EQ(helper->myRankRefreshes, 1);
}

}
}
