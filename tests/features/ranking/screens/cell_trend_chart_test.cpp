/*
 * Checks the trend chart popup's view with hand-made pages, and the popup's own refusal to open
 * outside a ranked season. Row and Pages build the data, LoadChart puts the view on the page
 * without going through Show, and SetRankView then fills it. Rows are found afterwards by their
 * index in the list, which runs on across pages. Taps on those rows come back through the view's
 * Touch_Cell event.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "features/ranking/screens/popups/cell_trend_chart_pop.h"
#include "tests/support/app_test.h"
#include "view/numbers/number_box_nuvo.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Pop::Content::Ranking {
namespace {

using Extension::Lumo3D::UI::IndexedImage;
using Extension::Lumo3D::UI::NumberBox_NUVO;

class CellTrendChartTest : public AppTest {
protected:
    // The rate is a fraction of one, not a percent: 0.5 stands for 50%.
    static Ref<CellTrendChart::ViewData> Row(int64_t code, int32_t rank, double rate) {
        auto row = MakeRef<CellTrendChart::ViewData>();
        row->Code = code;
        row->Rank = rank;
        row->Rate = rate;
        row->LocaleName = UILocale::Data(std::string("cell ") + std::to_string(code));
        return row;
    }
    /// Two pages, the second holding the first's continuation, as the helper hands them on.
    static Ref<CellTrendChart::RankData> Pages(const std::vector<Ref<CellTrendChart::ViewData>>& first,
                                               const std::vector<Ref<CellTrendChart::ViewData>>& second) {
        auto pages = MakeRef<CellTrendChart::RankData>();
        int number = 0;
        // Walks pointers to the two arguments, so neither vector is copied. Pages are numbered
        // from 0 in the order given, and an empty vector still yields a page, only one without
        // rows.
        for (const auto* rows : {&first, &second}) {
            auto page = MakeRef<CellTrendChart::PageData>(number++);
            for (const auto& row : *rows) page->Add(row);
            pages->Add(page);
        }
        return pages;
    }
    /// The popup's view as its show leaves it, without the show.
    Handle<CellTrendChartPopView> LoadChart() {
        const auto chart =
            Load<CellTrendChartPopView>(R"(<Use template="ranking/popup/cell_trend_chart_pop_view"/>)", PageRoot());
        chart->GetNode()->GetComponent<Engine::CanvasGroup>()->SetAlpha(1);
        return chart;
    }
    static bool Shown(const Handle<Engine::Node>& root, const std::string& path) {
        return root->Find(path)->IsActiveInHierarchy();
    }
};

TEST_F(CellTrendChartTest, RowsAcrossPagesShowMedalsPlacesAndWholePercentsAndATapCarriesTheCell) {
    Start();
    const Handle<CellTrendChartPopView> chart = LoadChart();
    const Handle<Engine::Node> root = chart->GetNode();
    std::vector<int64_t> touched;
    chart->BindEvent(CellTrendChartPopView::Event::Touch_Cell, {chart, [&touched](int64_t code) { touched.push_back(code); }});
    // The null entry keeps its place in the list as row 4, which is how the blank row checked
    // below comes about.
    chart->SetRankView(Pages({Row(11, 1, 0.5), Row(12, 2, 0.153), Row(13, 3, 0.999)}, {Row(14, 4, 0.07), nullptr}));
    Step(3);
    EXPECT_TRUE(Shown(root, "panel/list"));
    EXPECT_FALSE(Shown(root, "panel/empty"));
    struct Case {
        int index;
        bool medal;
        int medalIndex;
        std::string place;
        uint32_t percent;
    };
    // Percents are cut, not rounded: 0.153 gives 15 and 0.999 gives 99 rather than 100. Ranks 1 to
    // 3 show medal indexes 0 to 2 with the place hidden, rank 4 shows its place as text, and the
    // blank row shows "-" with 0.
    for (const Case& c : {Case{0, true, 0, "", 50}, Case{1, true, 1, "", 15}, Case{2, true, 2, "", 99},
                          Case{3, false, -1, "4", 7}, Case{4, false, -1, "-", 0}}) {
        const Handle<Engine::Node> row = game.Find("CellTrendChartPopView/panel/list/" + std::to_string(c.index));
        // Stops the test here if the row is absent, because the lines below use it unchecked.
        ASSERT_TRUE(row) << c.index;
        EXPECT_EQ(row->Find("medal")->IsActiveInHierarchy(), c.medal) << c.index;
        EXPECT_EQ(row->Find("place")->IsActiveInHierarchy(), !c.medal) << c.index;
        if (c.medal) EXPECT_EQ(row->Find("medal")->GetComponent<IndexedImage>()->Index(), c.medalIndex) << c.index;
        else EXPECT_EQ(row->Find("place")->GetComponent<Engine::Text>()->GetText(), c.place) << c.index;
        EXPECT_EQ(row->Find("share/rate")->GetComponent<NumberBox_NUVO>()->Value(), c.percent) << c.index;
    }
    // The second page's first row, then the blank row, which nobody can open.
    game.Tap("CellTrendChartPopView/panel/list/3");
    game.Tap("CellTrendChartPopView/panel/list/4");
    Step();
    // The event carries the cell's code, 14, and not the row index 3. The tap on the blank row
    // adds nothing.
    EXPECT_EQ(touched, std::vector<int64_t>{14});
}

TEST_F(CellTrendChartTest, PagesWithoutRowsShowTheNoteInPlaceOfTheList) {
    Start();
    const Handle<CellTrendChartPopView> chart = LoadChart();
    const Handle<Engine::Node> root = chart->GetNode();
    // One row is shown first, so the later call has to switch from a visible list to the note and
    // not merely keep a starting state.
    chart->SetRankView(Pages({Row(11, 1, 0.5)}, {}));
    Step(2);
    ASSERT_TRUE(Shown(root, "panel/list"));
    chart->SetRankView(Pages({}, {}));
    Step();
    EXPECT_FALSE(Shown(root, "panel/list"));
    EXPECT_TRUE(Shown(root, "panel/empty"));
}

TEST_F(CellTrendChartTest, OutsideARankedSeasonTheChartDoesNotOpen) {
    Start();
    EXPECT_FALSE(Presents::PopupController::CellTrendChartPop::Show());
    // Show has already returned false; the 30 steps are there to catch a popup that would open
    // late.
    Step(30);
    EXPECT_FALSE(Presents::PopupController::CellTrendChartPop::IsShown());
}

}
}
