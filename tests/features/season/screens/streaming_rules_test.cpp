/*
 * Calls the plain rules behind the season screens directly, with no player or scene: the name
 * search, the restored scroll place, the old place used for the rank popup, and the lookups and
 * reset of the two rank helpers. The two probes derive from those helpers and write the inherited
 * state by hand instead of loading it. A probe therefore has to be filled before it is read or
 * cleared, since lookup and reset work on that state. Failed lookups come back through the
 * overridden error hook, where the test can compare code and text.
 */
#include <gtest/gtest.h>

#include "features/ranking/model/rank_base.h"
#include "features/season/screens/helpers/raduv_rank_helpers.h"
#include "features/season/screens/kept_scroll_fraction.h"
#include "features/season/screens/result/raduv_result.h"
#include "features/season/screens/selecting/raduv_selecting.h"

namespace Program::Presents {
namespace {

using Model::Domain::Type::AnalystClientErrorCode;
using View::Content::Raduv::KeptScrollFraction;
using View::Content::Raduv::Selecting::RankPageData;
using View::Content::Raduv::Selecting::RankTotalData;
using View::Content::Raduv::Selecting::RankViewData;

TEST(StreamingSearchTest, ANameMatchesAKeywordWithoutBlanksInAnyLetterCase) {
    struct Case {
        const char* name;
        const char* keyword;
        bool matches;
    };
    const Case cases[] = {
        {"미드나잇 냥 트리오", "", true},
        {"미드나잇 냥 트리오", "냥트리", true},
        // The keyword loses its blanks as the name does.
        {"미드나잇 냥 트리오", "미드나잇 냥", true},
        {"미드나잇 냥 트리오", " 냥  트 ", true},
        {"Moon Radio", "moonradio", true},
        {"Moon Radio", "RADIO", true},
        {"미드나잇 냥 트리오", "별빛", false},
        {"누보", "누보누보", false},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(RaduvPage::Selecting::NameMatches(each.name, each.keyword), each.matches)
            << each.name << " / " << each.keyword;
    }
}

TEST(StreamingListsTest, AListThatFitsItsViewportKeepsTheTopAndALongerOneItsShare) {
    // Ten rows of 150 in a viewport of 1500 fit exactly, and twelve in 1800 overflow nothing: no length to share.
    EXPECT_EQ(KeptScrollFraction(0, 150, 10, 1500), 0);
    EXPECT_EQ(KeptScrollFraction(120, 150, 4, 1800), 0);
    EXPECT_EQ(KeptScrollFraction(-40, 150, 0, 900), 0);
    // Twenty rows of 150 are 3000 long, 1200 more than the viewport, and 300 of those 1200 is
    // 0.25. An offset of 5000 lies past the end and is held at 1.
    EXPECT_FLOAT_EQ(KeptScrollFraction(300, 150, 20, 1800), 0.25f);
    EXPECT_EQ(KeptScrollFraction(5000, 150, 20, 1800), 1);
}

TEST(StreamingResultTest, AShareBeyondTheTopFansIsNoOldPlace) {
    EXPECT_EQ(RaduvResult::OldRankOf(-1), -1);
    // A value between 0 and 1 is a share, not a place. It has to become -1 like a missing place,
    // or 0.02 would compare as better than place 1.
    EXPECT_EQ(RaduvResult::OldRankOf(0.02), -1);
    EXPECT_EQ(RaduvResult::OldRankOf(0), -1);
    EXPECT_EQ(RaduvResult::OldRankOf(12), 12);
    struct Case {
        double oldRank, newRank;
        bool popup;
    };
    // The top condition is 10.
    const Case cases[] = {{12, 12, false}, {12, 9, true}, {12, 11, false}, {-1, 5, true}, {0.02, 5, true}, {3, 0.5, false}};
    // 12 to 9 crosses the limit of 10, 12 to 11 does not. From 3 to 0.5 there is no popup: the old
    // place was inside the limit already, and the new value is a share.
    for (const Case& each : cases) {
        EXPECT_EQ(Core::Rank::EntersTopRanks(RaduvResult::OldRankOf(each.oldRank), each.newRank, 10), each.popup)
            << each.oldRank << " to " << each.newRank;
    }
}

/// The chart helper over pages that the test puts in place, with its reports kept.
class ChartProbe : public Helper::MusicRankHelper {
public:
    // Pages of 50, with a shorter one at the end at most, keep a row's index equal to its rank
    // minus one, which the lookups below count on.
    void Load(std::initializer_list<int> pageSizes) {
        isOpend = true;
        itemCountInPage = 50;
        rankData = MakeRef<RankTotalData>();
        int page = 0;
        for (const int size : pageSizes) {
            const auto rows = MakeRef<RankPageData>(page++);
            for (int index = 0; index < size; ++index) {
                const auto row = MakeRef<RankViewData>();
                // page was already raised when the page object was made, hence page - 1. Row 19 of
                // the third page gets 2 * 50 + 19 + 1 = 120.
                row->SetRank((page - 1) * 50 + index + 1);
                rows->Add(row);
            }
            rankData->Add(rows);
        }
    }

    List<AnalystClientErrorCode> errors;
    List<std::string> values;

protected:
    // Keeps the report instead of showing it. Both values are read as strings, so the joined text
    // holds the total first and the index second.
    void OnError(AnalystClientErrorCode code, bool, const Any& value1, const Any& value2) override {
        errors.Add(code);
        values.Add(value1.As<std::string>() + " / " + value2.As<std::string>());
    }
};

TEST(StreamingHelpersTest, TheChartReadsAnyLoadedRowByItsPlaceAndReportsThoseOutside) {
    const auto chart = MakeRef<ChartProbe>();
    chart->Load({50, 50, 20});
    ASSERT_TRUE(chart->GetData(119));
    EXPECT_EQ(chart->GetData(119)->Rank(), 120);
    EXPECT_EQ(chart->GetData(75)->Rank(), 76);
    EXPECT_FALSE(chart->GetData(120));
    EXPECT_FALSE(chart->GetData(-1));
    // Two reports for two bad reads also show that the three good lookups above reported nothing.
    ASSERT_EQ(chart->errors.Count(), 2);
    EXPECT_EQ(chart->errors[0], AnalystClientErrorCode::MusicRankHelper_GetData_Invalid_Index);
    EXPECT_EQ(chart->values[0], "TotalCount : 120 / Index : 120");

    // The total counts the loaded rows only.
    const auto partial = MakeRef<ChartProbe>();
    partial->Load({50, 50});
    EXPECT_FALSE(partial->GetData(110));
    ASSERT_EQ(partial->values.Count(), 1);
    EXPECT_EQ(partial->values[0], "TotalCount : 100 / Index : 110");
}

/// The fan helper with a page and busy flags set as a paging user left them.
class FanProbe : public Helper::RaduvUserRankHelper {
public:
    // Leaves the page number at 3 and both request flags set without any request having been made,
    // so Clear alone accounts for what the test sees afterwards.
    void LeaveOnPage(int page) {
        isOpend = true;
        rankData = MakeRef<View::Content::Raduv::UserRank::RankData>();
        rankData->Add(MakeRef<View::Content::Raduv::UserRank::PageData>(0));
        hasPageSet = MakeRef<OrderedSet<int>>();
        hasPageSet->Add(0);
        currentPage = page;
        funcPaging = funcRefresh = true;
    }
    int Page() const { return currentPage; }
    // One flag still set reads as busy, so a false result proves that both were reset.
    bool Busy() const { return funcPaging || funcRefresh; }
};

TEST(StreamingHelpersTest, ClearingTheFansStartsTheNextSongFromItsFirstPage) {
    const auto fans = MakeRef<FanProbe>();
    fans->LeaveOnPage(3);
    fans->Clear();
    // A later refresh of the current page must ask for the new song's page 0, and nothing is left busy.
    EXPECT_EQ(fans->Page(), 0);
    EXPECT_FALSE(fans->Busy());
    EXPECT_FALSE(fans->GetRankData());
    EXPECT_FALSE(fans->MyData());
}

}
}
