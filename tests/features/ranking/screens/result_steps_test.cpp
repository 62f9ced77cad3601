/*
 * Checks the calculations that feed the screens after a ranked match: sharing a score among four
 * cells, ordering them for display, mirroring an outcome for the opponent, choosing faces and
 * grade emblems, and deciding whether a new rank enters the top. These are static or free
 * functions run over tables of cases. The tests on ResultCellsTest call Start before anything
 * else, since they create cell items or load a view into the page.
 */
#include <gtest/gtest.h>

#include "features/ranking/screens/popups/change_rank_grade_pop.h"
#include "features/ranking/screens/popups/result_cell_recounter_pop.h"
#include "features/player/model/user_item.h"
#include "features/ranking/model/rank_base.h"
#include "features/ranking/screens/result/ranking_result.h"
#include "tests/support/app_test.h"
#include "widgets/common/effects/number_box_ext_nuvo.h"

namespace Program::Presents {
namespace {

using MatchResultType = Model::Domain::Type::MatchResultType;
using FaceType = Model::Domain::Type::NuvoFaceType;
using PopupController::ResultCellRecounterPopInstance;
using View::Pop::Content::Ranking::ChangeRankGradePopView;

TEST(ResultStepsTest, TheOpponentsShareOfTheScoreAddsUpToItsTotal) {
    struct Case {
        int32_t total;
        std::array<double, 3> ratios;
        std::array<int32_t, 4> split;
    };
    // The first three shares are cut down to whole numbers and the fourth takes what is left, so
    // no point is lost. For 99999, 0.3 gives 29999 twice and 0.2 gives 19999; together that is
    // 79997, and the last share is 20002. For 10001 the odd point also lands in the fourth.
    for (const Case& test : {Case{10001, {0.25, 0.25, 0.25}, {2500, 2500, 2500, 2501}},
                             Case{0, {0.3, 0.3, 0.2}, {0, 0, 0, 0}},
                             Case{99999, {0.3, 0.3, 0.2}, {29999, 29999, 19999, 20002}}}) {
        EXPECT_EQ(ResultCellRecounterPopInstance::SplitScore(test.total, test.ratios), test.split) << test.total;
    }
}

class ResultCellsTest : public AppTest {};

TEST_F(ResultCellsTest, TheCellsShowLargestShareFirstAndAnEmptySlotIsSkipped) {
    Start();
    using Model::Service::Content::UserItem;
    const List<Ref<Model::Service::Content::CellItem>> deck{UserItem::CreateCellItem(600001), UserItem::CreateCellItem(600101),
                                                            UserItem::CreateCellItem(600102), UserItem::CreateCellItem(600103)};
    List<int32_t> scores;
    // Scores join their cells by slot before the sort, and equal scores both stay: 1200, 3400,
    // 900, 3400 comes out as 3400, 3400, 1200, 900.
    for (const auto& cell : ResultCellRecounterPopInstance::ConvertToCellData(deck, {1200, 3400, 900, 3400})) scores.Add(cell.Score);
    EXPECT_EQ(scores, (List<int32_t>{3400, 3400, 1200, 900}));
    const List<Ref<Model::Service::Content::CellItem>> gap{deck[0], nullptr, deck[2]};
    // The null in slot 1 takes its 20 with it, and 40 has no slot to go to, so just 30 and 10
    // remain.
    const auto shown = ResultCellRecounterPopInstance::ConvertToCellData(gap, {10, 20, 30, 40});
    ASSERT_EQ(shown.Count(), 2);
    // The pairing stays by place: the third cell keeps the third score.
    EXPECT_EQ(shown[0].Score, 30);
    EXPECT_EQ(shown[1].Score, 10);
}

// A side's score is drawn in digits: a loss in the box's second material, a win in its own, and a draw leaves it.
TEST_F(ResultCellsTest, ASidesScoreTurnsToItsLossMaterialOnALossAndBackOnAWin) {
    Start();
    using View::Pop::Content::Ranking::ResultCellRecounter::ScoreView;
    const Handle<ScoreView> side = Load<ScoreView>(R"(<Use template="ranking/popup/recounter_side"/>)", PageRoot());
    const auto box = side->GetNode()->Find("score")->GetComponent<View::Extensions::NumberBoxExt_NUVO>();
    struct Case {
        MatchResultType result;
        int32_t material;
    };
    // The order of these steps matters because one view goes through all of them. A draw follows a
    // loss and another follows a win, so a draw that set either material itself would fail in one
    // of the two places.
    for (const Case& step : {Case{MatchResultType::LOSE, ScoreView::LoseMaterial}, Case{MatchResultType::DRAW, ScoreView::LoseMaterial},
                             Case{MatchResultType::WIN, ScoreView::NormalMaterial}, Case{MatchResultType::DRAW, ScoreView::NormalMaterial}}) {
        side->SetView(step.result, "상대", 412'345);
        EXPECT_EQ(box->SelectedMetarial(), step.material) << static_cast<int>(step.result);
    }
    // The same score is passed at each step; it must arrive whole in the box and take six digits.
    EXPECT_EQ(box->Value(), 412'345u);
    EXPECT_EQ(box->ValueCount(), 6);
}

TEST(ResultStepsTest, OutcomesMirrorAndFacesSuitThem) {
    EXPECT_EQ(RankingResult::GetOpponentResult(MatchResultType::WIN), MatchResultType::LOSE);
    EXPECT_EQ(RankingResult::GetOpponentResult(MatchResultType::LOSE), MatchResultType::WIN);
    EXPECT_EQ(RankingResult::GetOpponentResult(MatchResultType::DRAW), MatchResultType::DRAW);
    // An avoided match has no opposite outcome, so the opponent gets None and not a win.
    EXPECT_EQ(RankingResult::GetOpponentResult(MatchResultType::AVOID), MatchResultType::None);
    // A win or a loss may give one of four faces, so the call is repeated. The check is that each
    // face belongs to its set, not that all four turn up.
    for (int i = 0; i < 20; ++i) {
        const FaceType win = RankingResult::GetResultFaceType(MatchResultType::WIN);
        EXPECT_TRUE(win == FaceType::Smile || win == FaceType::Laugh || win == FaceType::Evilsmile || win == FaceType::Giveup);
        const FaceType lose = RankingResult::GetResultFaceType(MatchResultType::LOSE);
        EXPECT_TRUE(lose == FaceType::Sad || lose == FaceType::Angry || lose == FaceType::Shock || lose == FaceType::Blur);
    }
    // A draw has one fixed face, which also belongs to the losing set, and None falls back to the
    // smile.
    EXPECT_EQ(RankingResult::GetResultFaceType(MatchResultType::DRAW), FaceType::Blur);
    EXPECT_EQ(RankingResult::GetResultFaceType(MatchResultType::None), FaceType::Smile);
}

TEST(ResultStepsTest, AGradeChangeShowsTheEmblemOfTheNewGradesBand) {
    struct Case {
        int oldGrade, newGrade, index;
    };
    // The index follows the new grade, not the old one: 5 to 6 already gives 1, 10 to 11 gives 2
    // and 20 to 21 gives 3, while 19 to 20 stays at 2. An unchanged grade still gets the emblem of
    // its band.
    for (const Case& test : {Case{3, 3, 0}, Case{0, 1, 0}, Case{5, 6, 1}, Case{10, 11, 2}, Case{19, 20, 2},
                             Case{20, 21, 3}, Case{25, 26, 3}}) {
        EXPECT_EQ(ChangeRankGradePopView::GradeViewIndex(test.oldGrade, test.newGrade), test.index)
            << test.oldGrade << " to " << test.newGrade;
    }
}

}
}

namespace Program::Presents {
namespace {

TEST(ResultStepsTest, AWinEntersTheTopFromNoPlaceOrAShareAndClimbsOnlyToABetterPlace) {
    struct Case {
        double oldRank, newRank;
        bool enters;
    };
    // The top condition is 100 places. The results and the near list around the player both ask this.
    for (const Case& test : {Case{-1, 7, true}, Case{0.034, 90, true}, Case{12, 3, true}, Case{150, 90, true},
                             Case{3, 3, false}, Case{3, 5, false}, Case{-1, 0.02, false}, Case{-1, 101, false}}) {
        // A rank below 1 is a share or no place at all, so coming from -1 or 0.034 to a place
        // within 100 enters. From a real place the new one must be smaller: 12 to 3 counts, 3 to 3
        // and 3 to 5 do not. A new rank of 0.02 is only a share, and 101 lies outside.
        EXPECT_EQ(Core::Rank::EntersTopRanks(test.oldRank, test.newRank, 100), test.enters)
            << test.oldRank << " to " << test.newRank;
    }
}

}
}
