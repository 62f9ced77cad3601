/*
 * Checks the fusion rules over small sheets built in memory: the points of a cell, the gauge's
 * grades and segments, the box for the cells received, and the refusal of too few cells. A test
 * lays the rows it needs and then calls OpenAll, which opens the static tables that CellFusion
 * answers from. The tables outlive a test's body, so the fixture closes them before the next test
 * lays its own.
 */
#include <gtest/gtest.h>

#include "content/images/folder.h"
#include "core/data/model.h"
#include "tests/features/cells/sheet_rows.h"
#include "features/cells/model/cell_fusion.h"

namespace Program::Model::Service::Content {
namespace {

using namespace Domain::Asset;
using namespace Domain::Type;

// The price follows from the grade, so that a test can tell by it which row it was given.
Ref<CellFusionGaugeData> Gauge(int64_t code, MixGaugeGradeType gauge, int32_t minPoint, int32_t maxPoint) {
    const auto row = MakeRef<CellFusionGaugeData>();
    row->code = code;
    row->gauge = gauge;
    row->minPoint = minPoint;
    row->maxPoint = maxPoint;
    row->price = 100 * (static_cast<int32_t>(gauge) + 1);
    return row;
}

Ref<CellFusionBoxData> Box(int64_t code, CellGradeType grade, int32_t count) {
    const auto row = MakeRef<CellFusionBoxData>();
    row->code = code;
    row->grade = grade;
    row->count = count;
    row->imageThumb = "box.svg";
    return row;
}

class CellFusionTest : public ::testing::Test {
protected:
    ~CellFusionTest() override {
        CellFusionBox::Close();
        CellFusionGauge::Close();
        CellFusionPoint::Close();
        Folder::Close();
        MVC::ModelDisposer::CloseAll();
    }

    // Call it after the test has laid its rows. CellFusion opens last, once the tables it
    // calculates from are open.
    void OpenAll() {
        OpenRows<FolderData>({});
        Folder::Open();
        CellFusionBox::Open();
        CellFusionPoint::Open();
        CellFusionGauge::Open();
        CellFusion::Open();
    }
};

TEST_F(CellFusionTest, PointsAreTheLevelsPointsAndEachCopysPoints) {
    const auto epic = MakeRef<CellFusionPointData>();
    epic->code = 3;
    epic->grade = CellGradeType::Lv02;
    epic->pointPerCount = 7;
    epic->levelPoint3 = 40;
    OpenRows<CellFusionPointData>({epic});
    OpenAll();
    EXPECT_EQ(CellFusion::CalculatePoint(CellGradeType::Lv02, 3, 4), 40 + 4 * 7);
    // A grade without a row gives -1 alone, with nothing added for the copies.
    EXPECT_EQ(CellFusion::CalculatePoint(CellGradeType::Lv01, 3, 4), -1);
    EXPECT_EQ(CellFusion::CalculatePoint(CellGradeType::Lv02, 16, 4), -1 + 4 * 7);
}

TEST_F(CellFusionTest, TheGaugeGradeIsTheLastRangeReached) {
    // Given out of order: the table sorts by grade.
    OpenRows<CellFusionGaugeData>({Gauge(3, MixGaugeGradeType::Lv02, 300, 600), Gauge(1, MixGaugeGradeType::Lv00, 0, 100),
                                   Gauge(2, MixGaugeGradeType::Lv01, 100, 300)});
    OpenAll();
    EXPECT_EQ(CellFusion::MaximumPoint(), 600);
    ASSERT_TRUE(CellFusion::Conditions());
    // Each segment ends at its row's maxPoint as a share of the maximum: 100/600, 300/600 and
    // 600/600.
    EXPECT_EQ(*CellFusion::Conditions(), (List<float>{100.0f / 600, 0.5f, 1.0f}));
    struct Case {
        int32_t point;
        MixGaugeGradeType grade;
    };
    // A range starts at its minPoint and ends before its maxPoint, so 100 is already Lv01. The
    // last grade also holds at the maximum itself, and a point below the first range has no grade.
    for (const Case& c : {Case{99, MixGaugeGradeType::Lv00}, Case{100, MixGaugeGradeType::Lv01},
                          Case{599, MixGaugeGradeType::Lv02}, Case{600, MixGaugeGradeType::Lv02},
                          Case{-5, MixGaugeGradeType::Unknown}}) {
        EXPECT_EQ(CellFusionGauge::CalculateGrade(c.point), c.grade) << c.point;
    }
    // 150 lies between 100 and 300, the Lv01 row, whose price is 100 * (1 + 1).
    EXPECT_EQ(CellFusion::CalculateData(150)->Price(), 200);
    EXPECT_EQ(CellFusion::CalculateData(-5), nullptr);
}

TEST_F(CellFusionTest, WithoutGaugeRowsThereIsNoMaximumAndNoSegments) {
    OpenRows<CellFusionGaugeData>({});
    OpenAll();
    EXPECT_EQ(CellFusion::MaximumPoint(), 0);
    // There is no list at all here, not an empty one, so a caller must check before reading it.
    EXPECT_FALSE(CellFusion::Conditions());
}

TEST_F(CellFusionTest, TheBoxIsTheLargestCountNotAboveTheCellsReceived) {
    OpenRows<CellFusionBoxData>({Box(3, CellGradeType::Lv01, 10), Box(1, CellGradeType::Lv01, 1),
                                 Box(2, CellGradeType::Lv01, 5), Box(4, CellGradeType::Lv03, 2)});
    OpenAll();
    struct Case {
        int32_t count;
        int64_t box;
    };
    // Lv01 has boxes for 1, 5 and 10 cells: 7 falls back to the box for 5, and 99 stays at the one
    // for 10. A count below the smallest box still gets that box, as 0 does here.
    for (const Case& c : {Case{7, 2}, Case{10, 3}, Case{0, 1}, Case{99, 3}}) {
        EXPECT_EQ(CellFusion::CalculateBox(CellGradeType::Lv01, c.count)->Code(), c.box) << c.count;
    }
    EXPECT_EQ(CellFusion::CalculateBox(CellGradeType::Lv03, 0)->Code(), 4);
    // Only a grade without any box gives null.
    EXPECT_EQ(CellFusion::CalculateBox(CellGradeType::Lv04, 1), nullptr);
    EXPECT_EQ(CellFusion::CalculateBox(CellGradeType::Lv01, 1)->CdnSpritePack()->UniqueKey(), "fb.1");
}

TEST_F(CellFusionTest, FewerThanTwoCellsAreRefusedWithoutAsking) {
    OpenAll();
    List<CellFusion::HttpResult> results;
    const auto note = [&results](CellFusion::HttpResult result, Ref<CellFusionBox> box) {
        EXPECT_FALSE(box);
        results.Add(result);
    };
    CellFusion::HttpFusion(std::nullopt, note);
    CellFusion::HttpFusion(List<int64_t>{}, note);
    CellFusion::HttpFusion(List<int64_t>{200001}, note);
    // The results are compared with no wait after the calls, so each refusal must reach the
    // callback, once, before HttpFusion returns. A missing list is told apart from an empty one,
    // which is refused for its count just as a single cell is.
    EXPECT_EQ(results, (List<CellFusion::HttpResult>{CellFusion::HttpResult::NULL_LIST,
                                                      CellFusion::HttpResult::ILLEGAL_FUSION_CELL_COUNT_POLICY,
                                                      CellFusion::HttpResult::ILLEGAL_FUSION_CELL_COUNT_POLICY}));
    EXPECT_EQ(CellFusion::GetHttpResult(100), CellFusion::HttpResult::OK);
    EXPECT_EQ(CellFusion::GetHttpResult(-606), CellFusion::HttpResult::EXCEPT);
}

}
}
