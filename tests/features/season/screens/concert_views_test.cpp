/*
 * Runs the concert board and the mode strip through real frames, checking when the player's own
 * row is pinned, how its fade can be turned round halfway, and how the strip moves between modes.
 * The view tests call Start, load a view into the page and let time pass before reading what
 * depends on an animation. The scroll fraction is a plain function and is tested without the app.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "features/season/screens/concert/views/concert_mode_view.h"
#include "features/season/screens/concert/views/concert_rank_views.h"
#include "tests/support/app_test.h"

namespace Program::View::Content::Radadudir {
namespace {

class ConcertViewsTest : public AppTest {
protected:
    // The player's own row with everything fixed but the rank, which alone decides the pinning.
    static Ref<ItemView::ViewData> Mine(double rank) {
        const auto row = MakeRef<ItemView::ViewData>();
        row->Code = 7;
        row->SetIsMine(true);
        row->NickName = "별빛누보";
        row->SetRank(rank);
        return row;
    }
};

TEST_F(ConcertViewsTest, TheOwnRowIsPinnedOutsideTheFirstTenOrWithoutAPlaceAndFadesAsItComesIntoSight) {
    Start();
    const Handle<RankView> board = Load<RankView>(R"(<Use template="season/concert/board"/>)", PageRoot());
    const Handle<Engine::Node> pinned = board->GetNode()->Find("players/mine");
    struct Case {
        double rank;
        bool pinned;
    };
    // Places 1 to 10 are left unpinned, and 11 is the first to be pinned. Both -1 and 0.2 stand
    // for no real place, so they pin the row although they are smaller than 10.
    for (const Case& c : {Case{10, false}, Case{11, true}, Case{1, false}, Case{-1, true}, Case{0.2, true}}) {
        board->SetTopFixedView(Mine(c.rank));
        Step();
        EXPECT_EQ(pinned->IsActiveSelf(), c.pinned) << c.rank;
    }
    // Null hides the row at once: no frame runs before the check.
    board->SetTopFixedView(nullptr);
    EXPECT_FALSE(pinned->IsActiveSelf());

    // The own row scrolling into sight fades the pinned one out, and back in from where it stood when it leaves.
    board->SetTopFixedView(Mine(40));
    board->PlayFade_TopFixed(false, RankView::TopFixedFadeSeconds);
    // After 0.25 s the fade out is still under way, so the row must stay active while it can be
    // seen.
    StepSeconds(0.25f);
    EXPECT_TRUE(pinned->IsActiveSelf());
    board->PlayFade_TopFixed(true, RankView::TopFixedFadeSeconds);
    // This wait is long enough for the first fade to have ended. The row is still active, which
    // shows that fading in replaced the fade out and did not leave it to hide the row later.
    StepSeconds(0.6f);
    EXPECT_TRUE(pinned->IsActiveSelf());
    board->PlayFade_TopFixed(false, RankView::TopFixedFadeSeconds);
    StepSeconds(0.6f);
    EXPECT_FALSE(pinned->IsActiveSelf());
}

TEST(ConcertBoardTest, AListThatFitsItsViewportKeepsItsPlaceAtTheTop) {
    using Ranking::Board::Detail::KeptScrollFraction;
    struct Case {
        float position, scrollable, fraction;
    };
    // A board that fits has nothing to scroll, however far a bounce has moved it.
    for (const Case& c : {Case{40, 0, 0}, Case{40, -300, 0}, Case{0, 0, 0}, Case{150, 600, 0.25f}, Case{900, 600, 1}, Case{-20, 600, 0}}) {
        // The fraction is position over scrollable, held between 0 and 1: 150 of 600 is 0.25, 900
        // of 600 stops at 1 and -20 at 0. A scrollable length of 0 or less gives 0, which also
        // avoids dividing by zero.
        EXPECT_FLOAT_EQ(KeptScrollFraction(c.position, c.scrollable), c.fraction) << c.position << " of " << c.scrollable;
    }
}

TEST_F(ConcertViewsTest, TheModeStripWrapsAtBothEndsAndShowsABestScoreOnlyAboveZero) {
    Start();
    // The views find their parts by node name, as recordBox does with score, so a child and the
    // attribute that names it must be renamed together.
    const Handle<Engine::Node> root = Load(R"(
        <Node name="modes" size="1080 560">
          <Radadudir.ModeView backButton="back" recordButton="record" prevButton="prev" nextButton="next" symbolView="symbol"
                              recordBox="score" emptylocale="empty"/>
          <Use template="kit/icon_button" name="back"/>
          <Use template="kit/icon_button" name="record"/>
          <Use template="kit/icon_button" name="prev"/>
          <Use template="kit/icon_button" name="next"/>
          <Node name="symbol" size="760 300">
            <Radadudir.SymbolChangeView leftPoint="left" centerPoint="center" rightPoint="right" simpleView1="one" simpleView2="two"/>
            <Node name="left" at="-420 0" size="10"/>
            <Node name="center" size="10"/>
            <Node name="right" at="420 0" size="10"/>
            <Use template="season/concert/mode_symbol" name="one"/>
            <Use template="season/concert/mode_symbol" name="two" active="false"/>
          </Node>
          <Use template="result/score_number" name="score"/>
          <Text name="empty" size="300 60" text="아직 기록이 없어요"/>
        </Node>)", PageRoot());
    const Handle<ModeView> modes = root->GetComponent<ModeView>();
    // One best score for each of the four modes; only indexes 0 and 2 have one to show.
    modes->SetView(0, {1200, 0, 300, 0});
    // Inside this test the name Step means this struct and hides the fixture's Step(), so frames
    // are run through StepSeconds.
    struct Step {
        bool next;
        int index;
        bool scored;
    };
    // Going back from 0 wraps to 3, and going on from 3 wraps to 0. The steps between visit each
    // mode, so both the score and the empty text are seen to come and go.
    for (const Step& step : {Step{false, 3, false}, Step{true, 0, true}, Step{true, 1, false}, Step{true, 2, true}, Step{true, 3, false},
                             Step{true, 0, true}}) {
        modes->ChangeMode(step.next);
        StepSeconds(0.3f);
        EXPECT_EQ(modes->CurrentIndex(), step.index);
        EXPECT_EQ(root->Find("score")->IsActiveSelf(), step.scored) << step.index;
        EXPECT_EQ(root->Find("empty")->IsActiveSelf(), !step.scored) << step.index;
    }
}

}
}
