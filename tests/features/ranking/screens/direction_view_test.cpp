/*
 * Runs the match result animation for a win, a loss and a draw on one view, so each SetView also
 * has to hide the word the previous outcome left active. After 0.2 seconds the outcome must count
 * as playing, and 0.1 seconds after Skip it must not.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "features/ranking/screens/result/ranking_result_view.h"
#include "tests/support/app_test.h"

namespace Program::View::Content::Ranking::Result {
namespace {

class DirectionViewTest : public AppTest {};

TEST_F(DirectionViewTest, EachOutcomeShowsAndPlaysItsOwnWordAndASkipEndsIt) {
    Start();
    const Handle<DirectionView> view = Load<DirectionView>(R"(<Use template="ranking/result/direction"/>)", PageRoot());
    const auto shown = [&](const char* name) { return view->GetNode()->Find(name)->IsActiveSelf(); };
    EXPECT_FALSE(shown("win") || shown("lose") || shown("draw"));

    struct Case {
        MatchResultType result;
        const char* word;
    };
    // For WIN, only the "win" node may be active, and the same goes for the other two.
    for (const Case& test : {Case{MatchResultType::WIN, "win"}, Case{MatchResultType::LOSE, "lose"},
                             Case{MatchResultType::DRAW, "draw"}}) {
        view->SetView(test.result);
        for (const char* word : {"win", "lose", "draw"}) EXPECT_EQ(shown(word), word == test.word) << test.word;
        StepSeconds(0.2f);
        EXPECT_TRUE(view->IsPlay(test.result)) << test.word;
        // IsPlay answers for the outcome asked about, so it stays false for AVOID while another
        // outcome plays.
        EXPECT_FALSE(view->IsPlay(MatchResultType::AVOID));
        view->Skip(test.result);
        StepSeconds(0.1f);
        EXPECT_FALSE(view->IsPlay(test.result)) << test.word;
    }
    // An avoided match has no word of its own.
    view->SetView(MatchResultType::AVOID);
    EXPECT_FALSE(shown("win") || shown("lose") || shown("draw"));
}

}
}
