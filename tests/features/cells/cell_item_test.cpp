#include "features/cells/model/cell_fusion.h"
#include "features/player/model/obtaining_item.h"
#include "tests/features/cells/cell_fixture.h"

namespace Program::Presents::Helper {
namespace {

constexpr int32_t Most = std::numeric_limits<int32_t>::max();
constexpr int32_t Least = std::numeric_limits<int32_t>::min();

class CellItemTest : public CellFixture {};

// A cell's copies hold 32 bits. The reply's check refuses a reward that would take them past that; copies added all the
// same, to a count that has changed since the check, stop at the end with a warning instead of wrapping.
TEST_F(CellItemTest, CopiesOfACellStopAtTheEndsOfWhatACountHolds) {
    const struct {
        int32_t held;
        int32_t quantity;
        int32_t after;
    } cases[] = {
        {5, 2, 7},
        {Most - 1, 1, Most},
        {Most, 1, Most},
        {Most - 5, Most, Most},
        {Least + 1, -1, Least},
        {Least, -1, Least},
        {3, Least, Least + 3},
        {Least, Least, Least},
    };
    for (const auto& [held, quantity, after] : cases) {
        Held(11, 1, held);
        CellItem::AddItem(CellItem::GetData(11), quantity);
        EXPECT_EQ(CellItem::GetData(11)->Count(), after) << held << " + " << quantity;
        const bool beyond = int64_t{held} + quantity != after;
        EXPECT_EQ(TakeLog("OBTAINITEM:BEYOND_32_BITS:"), beyond ? 1 : 0) << held << " + " << quantity;
    }
}

// The copies that a fusion gives are counted in 32 bits too, however many cells they are spread over.
TEST_F(CellItemTest, TheCopiesThatAFusionGivesAreCountedUpToWhatACountHolds) {
    const auto received = MakeRef<ObtainingItem::ObtainTransaction>();
    for (const int64_t code : {11, 12, 13}) {
        const auto entry = MakeRef<ObtainingItem::ObtainCell>();
        entry->cellItem = CellItem::GetData(code);
        entry->quantity = code == 13 ? -5 : Most;
        received->Add(entry);
    }
    int32_t count = 0;
    CellFusion::CalculateBiggestGrade(received, count);
    EXPECT_EQ(count, Most - 5);
    EXPECT_EQ(TakeLog("OBTAINITEM:BEYOND_32_BITS:"), 1);
}

}
}
