#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/hit_test.h"
#include "features/ranking/screens/popups/rank_change_pop.h"
#include "tests/support/app_test.h"

namespace Program::View::Pop::Content::Common::RankChange {
namespace {

class LinesTest : public AppTest {
protected:
    Engine::Rect RectOf(const Handle<Engine::Node>& root, std::string_view path) {
        const Handle<Engine::Node> node = root->Find(path);
        EXPECT_TRUE(node) << path;
        return node ? Engine::HitTest::ScreenRect(*node->GetTransform()) : Engine::Rect();
    }
};

// The draw button of a match briefing stands right under the deck: what the draw costs is told inside the button,
// beside its words, and reaches neither above it nor over the words.
TEST_F(LinesTest, TheDrawsCostStandsInsideItsButtonBesideItsWords) {
    Start();
    const Handle<Engine::Node> state =
        Load(R"(<Use template="ranking/briefing/state_view"/>)", PageRoot());
    Step();
    const Engine::Rect button = RectOf(state, "selectWait/selectButton");
    const Engine::Rect cost = RectOf(state, "selectWait/selectButton/bubble");
    const Engine::Rect words = RectOf(state, "selectWait/selectButton/label");
    EXPECT_GE(cost.XMin(), button.XMin());
    EXPECT_LE(cost.XMax(), button.XMax());
    EXPECT_GE(cost.YMin(), button.YMin());
    EXPECT_LE(cost.YMax(), button.YMax()) << "the cost reaches above its button, over the deck";
    EXPECT_LE(words.XMax(), cost.XMin()) << "the cost stands over the words";
}

// A new place and its "위" read as one word: side by side, centred together whatever the digits, the word on the
// digits' foot.
TEST_F(LinesTest, ANewPlaceStandsWithItsWordOnOneLineWhateverItsDigits) {
    Start();
    const Handle<Engine::Node> popup =
        Load(R"(<Use template="ranking/popup/rank_change_pop_view"/>)", PageRoot());
    const Handle<InfoView> info = popup->GetComponentInChildren<InfoView>(true);
    ASSERT_TRUE(info);
    for (const int place : {7, 17, 123}) {
        SCOPED_TRACE(testing::Message() << "place " << place);
        info->Init(UILocale::Data(std::string()), -1, place, 1000, false);
        Step();
        const Engine::Rect newly = RectOf(popup, "panel/info/newly");
        const Engine::Rect digits = RectOf(popup, "panel/info/newly/place/rank");
        const Engine::Rect word = RectOf(popup, "panel/info/newly/place/caption");
        const float gap = word.XMin() - digits.XMax();
        EXPECT_GE(gap, 0) << "the word stands over the digits";
        EXPECT_LE(gap, 24) << "the word stands off the digits";
        const float middle = (digits.XMin() + word.XMax()) / 2;
        EXPECT_NEAR(middle, newly.x + newly.width / 2, 12);
        EXPECT_GE(word.YMin(), digits.YMin());
        EXPECT_LT(word.YMin(), digits.YMin() + digits.height / 3) << "the word stands off the digits' foot";
    }
}

}
}
