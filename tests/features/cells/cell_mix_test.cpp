/*
 * Checks how a mix's points become a drawn gauge, how a discount lowers its price and how the
 * energy view follows a fill. The first two are static rules run over tables of cases, with no
 * scene. The energy tests load the view from its template and drive it in order: conditions,
 * InitializeEnergy, then a gauge or an absorb.
 */
#include <gtest/gtest.h>

#include "features/cells/screens/fusion/cell_mix_pop.h"
#include "features/cells/screens/fusion/mix_energy_view.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "tests/support/engine_test.h"

namespace Program::Presents::PopupController {
namespace {

using Model::Service::Content::CellFusionGauge;
using View::Content::CellMix::MixEnergyView;

struct GaugeCase {
    float fill;
    float drawn;
};

TEST(CellMixGauge, TheDrawnGaugePassesEachGradeWhereThePointsReachIt) {
    const List<float> table{0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (const GaugeCase& c : {GaugeCase{0, 0}, GaugeCase{0.1f, 0.05f}, GaugeCase{0.2f, 0.1f}, GaugeCase{0.3f, 0.175f},
                               GaugeCase{0.6f, 0.45f}, GaugeCase{0.9f, 0.85f}, GaugeCase{1.0f, 1.0f}}) {
        SCOPED_TRACE(c.fill);
        const std::optional<float> drawn =
            CellMixPopInstance::ConvertViewGauge(c.fill, table, CellMixPopInstance::ViewConditions);
        ASSERT_TRUE(drawn);
        EXPECT_NEAR(*drawn, c.drawn, 1e-5f);
    }
    // A table of another length cannot be drawn.
    EXPECT_FALSE(CellMixPopInstance::ConvertViewGauge(0.5f, {0.5f, 1.0f}, CellMixPopInstance::ViewConditions));
    // Two empty tables match in length, yet they give no value either.
    EXPECT_FALSE(CellMixPopInstance::ConvertViewGauge(0.5f, {}, {}));
}

struct CostCase {
    int32_t price;
    double rate;
    int32_t cost;
};

// The cost on screen is the one the gold is weighed against and the one the stand-in takes, so one rule gives all three.
TEST(CellMixCost, ADiscountIsTakenOffAndTheRestTruncated) {
    // The rate is held between 0 and 1: a rate of 2 costs 0 and one of -0.5 still costs 1000. A
    // third off 1000 leaves 666.67, which is cut to 666 and not rounded to 667.
    for (const CostCase& c : {CostCase{1000, 0, 1000}, CostCase{1000, 0.25, 750}, CostCase{1000, 1.0 / 3, 666},
                              CostCase{200, 0.1, 180}, CostCase{1000, 1, 0}, CostCase{1000, 2, 0}, CostCase{1000, -0.5, 1000},
                              CostCase{0, 0.5, 0}}) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(CellFusionGauge::DiscountedPrice(c.price, c.rate), c.cost);
    }
}

class MixEnergyTest : public EngineTest {
protected:
    MixEnergyTest() {
        // The animations are tasks, stepped by the frame's task manager.
        Engine::Node::Create("Tasks")->AddComponent<::Extension::Lumo3D::CoroutineTaskManager>();
        energy = Load<MixEnergyView>(R"(<Use template="cells/fusion/mix_energy"/>)");
    }

    Handle<MixEnergyView> energy;
};

TEST_F(MixEnergyTest, TheGradeClimbsOneStepASettingAndNeverPastTheLast) {
    energy->SetConditions(CellMixPopInstance::ViewConditions);
    energy->InitializeEnergy();
    EXPECT_FLOAT_EQ(energy->CurrentOffset(), MixEnergyView::EmptyOffset);
    energy->SetCurrentGauge(0.0999f);
    EXPECT_EQ(energy->CurrentGrade(), 0);
    energy->SetCurrentGauge(0.1f);
    EXPECT_EQ(energy->CurrentGrade(), 1);
    energy->InitializeEnergy();
    for (const int grade : {1, 2, 3, 4, 4}) {
        // A gauge of 1 lies past the marks at once, yet one call raises the grade by only one; the
        // fifth call finds it at 4 and leaves it there.
        energy->SetCurrentGauge(1.0f);
        EXPECT_EQ(energy->CurrentGrade(), grade);
    }
    EXPECT_TRUE(energy->IsFull());
    EXPECT_FLOAT_EQ(energy->CurrentOffset(), MixEnergyView::FullOffset);
    // Emptied again: the first bead at its empty mark, no effect left on.
    energy->InitializeEnergy();
    EXPECT_EQ(energy->CurrentGrade(), 0);
    EXPECT_FALSE(energy->IsFull());
    energy->SetCurrentGauge(0.5f);
    EXPECT_NEAR(energy->CurrentOffset(), 0.425f, 1e-5f);
}

TEST_F(MixEnergyTest, WithoutConditionsAFillOnlyResetsTheGrade) {
    energy->InitializeEnergy();
    energy->SetCurrentGauge(0.8f);
    EXPECT_EQ(energy->CurrentGrade(), 0);
    EXPECT_FLOAT_EQ(energy->CurrentGauge(), 0);
}

TEST_F(MixEnergyTest, AnAbsorbFillsOverItsTimeAndThenSaysSo) {
    energy->SetConditions(CellMixPopInstance::ViewConditions);
    energy->InitializeEnergy();
    const auto absorbed = std::make_shared<bool>(false);
    energy->BindEvent(MixEnergyView::Event::Action_Absorb, {energy, [absorbed] { *absorbed = true; }});
    energy->PlayAbsorb(0.5f);
    // 0.3 s before it starts, 0.5 × 3.5 s of filling, then 0.75 s of rest.
    StepSeconds(0.3f + 1.75f + 0.5f);
    EXPECT_FALSE(*absorbed);
    EXPECT_FLOAT_EQ(energy->CurrentGauge(), 0.5f);
    // A grade of 3 takes at least three settings of the gauge, so the fill must pass through
    // several steps; a single setting of 0.5 would stop at 1.
    EXPECT_EQ(energy->CurrentGrade(), 3);
    // Until here 2.55 s have passed of the 2.8 s that the absorb takes in all; another 0.4 s goes
    // past its end.
    StepSeconds(0.4f);
    EXPECT_TRUE(*absorbed);
    EXPECT_FALSE(energy->IsPlayAbsorb());
}

}
}
