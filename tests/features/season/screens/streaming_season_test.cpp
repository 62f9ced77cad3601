#include <gtest/gtest.h>

#include "features/season/screens/helpers/raduv_rank_helpers.h"
#include "features/season/screens/page/raduv.h"
#include "features/season/screens/result/raduv_result.h"
#include "tests/features/season/season_fixture.h"

namespace Program::Model::Service::Content {
namespace {

using Domain::Type::DifficultType;
using Presents::RaduvPage::LoadStep;
using Presents::RaduvPage::State;
using Sheets = SeasonSheets;
using Style = View::Content::Raduv::UserRank::RankValueStyle;

/// The fan helper's own row, as the popup would ask for it.
class OwnRowProbe : public Presents::Helper::RaduvUserRankHelper {
public:
    using RaduvUserRankHelper::InitMyViewData;
};

TEST_F(SeasonTest, AfterAPlayTheBriefingOpensOnlyWhileTheSeasonHasItsPick) {
    NewSeasonPlayer("브리핑");
    ASSERT_EQ(Run(&Raduv::HttpInitialize), Raduv::HttpResult::OK);
    const Ref<RaduvSeason> today = Raduv::OnGoingSeason();
    ASSERT_TRUE(today);
    // No pick yet, as after a withdrawn one or a new day: the song selection, whatever was asked.
    EXPECT_EQ(LoadStep::NextPage(true, today), State::Selecting);
    EXPECT_EQ(LoadStep::NextPage(true, nullptr), State::Selecting);
    const auto [picked] = Await<Raduv::HttpResult>([](Raduv::ResultCallback done) {
        Raduv::HttpPick(Sheets::FirstArtist, Sheets::SongA, done);
    });
    ASSERT_EQ(picked, Raduv::HttpResult::OK);
    EXPECT_EQ(LoadStep::NextPage(true, today), State::Briefing);
    EXPECT_EQ(LoadStep::NextPage(false, today), State::Selecting);
}

TEST_F(SeasonTest, APlayEarnsItsDifficultyAndScorePointsAndTheOwnFanRowShowsItsPlace) {
    NewSeasonPlayer("응원단");
    ASSERT_EQ(Run(&Raduv::HttpInitialize), Raduv::HttpResult::OK);
    EXPECT_EQ(Presents::RaduvResult::PointValues(true, DifficultType::Normal, 25'000), (List<uint32_t>{2, 2, 4}));
    EXPECT_EQ(Presents::RaduvResult::PointValues(true, DifficultType::Hard, 9'999), (List<uint32_t>{3, 0, 3}));
    EXPECT_TRUE(Presents::RaduvResult::PointValues(false, DifficultType::Hard, 90'000).IsEmpty());

    const auto [picked] = Await<Raduv::HttpResult>([](Raduv::ResultCallback done) {
        Raduv::HttpPick(Sheets::FirstArtist, Sheets::SongA, done);
    });
    ASSERT_EQ(picked, Raduv::HttpResult::OK);
    const Ref<RaduvSeason> today = Raduv::OnGoingSeason();
    struct Case {
        double rank;
        int32_t point;
        Style style;
        double shown;
    };
    // A share beyond the top list shows as a whole percentage; no place or no points as nothing.
    const Case cases[] = {{0.042, 300, Style::Percent, 4}, {7, 300, Style::Number, 7}, {-1, 300, Style::None, 0},
                          {0.5, 0, Style::None, 0}};
    for (const Case& each : cases) {
        today->SetRank(each.rank);
        today->AddPoint(each.point - today->Point());
        const auto helper = MakeRef<OwnRowProbe>();
        helper->InitMyViewData();
        ASSERT_TRUE(helper->MyData()) << each.rank;
        EXPECT_EQ(helper->MyData()->RankStyle, each.style) << each.rank;
        if (each.style != Style::None) EXPECT_EQ(helper->MyData()->Rank(), each.shown) << each.rank;
        EXPECT_TRUE(helper->MyData()->IsMine());
        EXPECT_EQ(helper->MyData()->Point, each.point);
    }
}

}
}
