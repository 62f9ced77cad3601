#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "features/ranking/model/rank.h"
#include "tests/driver/session.h"
#include "tools/scenes/ranking_api_test.h"
#include "tools/scenes/resource_multiple_test.h"

using Program::Test::RankingAPITest;
using Program::Test::ResourceMultipleTest;

namespace {

template <class T>
Handle<T> Find() {
    return Engine::Scenes::FindComponent<T>(true);
}

std::string Describe(const List<Log::Entry>& entries) {
    std::string text;
    for (const Log::Entry& entry : entries) text += entry.message + "\n";
    return text;
}

}

// Each developer scene starts on its own, with the services it needs, and logs nothing it should not.
TEST(ScenesTest, OpenWithNothingUnexpectedLogged) {
    for (const char* scene :
         {"RankingAPITest", "AssetDownloadTest", "EmptyStart", "ResourceMultipleTest", "CommunityTest", "InputTest",
          "ImageSizeTest", "PopTest", "AtlasTest", "StoryRecoveryTest", "AudioMenuTest", "MemoryCheckMain",
          "MemoryLeakTest", "OutsourcingTest", "ManagedAssetBundleTest"}) {
        SCOPED_TRACE(scene);
        Driver::Session game({.firstScene = scene});
        game.Launch();
        game.Wait(3);
        EXPECT_EQ(Describe(game.Logged().Unexpected()), "");
        game.Quit();
    }
}

// The ranked test signs in through the whole login chain, so the season's record is there after each match and one
// player plays all five.
TEST(ScenesTest, RankedTestPlaysFiveMatchesWithOnePlayer) {
    Driver::Session game({.firstScene = "RankingAPITest"});
    game.Time().SetUtcNow(game.Time().UtcNow() + TimeSpan::FromDays(664));
    game.Launch();
    const Handle<RankingAPITest> test = Find<RankingAPITest>();
    ASSERT_TRUE(test);
    game.WaitWhile([&] { return test->CurrentState() == RankingAPITest::State::StandBy ? "" : "loading"; });
    game.Tap("startButton");
    game.WaitWhile([&]() -> std::string {
        if (test->CurrentState() == RankingAPITest::State::Complete) return "";
        return "in state " + std::to_string(static_cast<int>(test->CurrentState())) + " with " +
               std::to_string(test->Ticket()) + " matches left";
    });
    EXPECT_EQ(test->Ticket(), 0);
    EXPECT_TRUE(Program::Model::Service::Content::Rank::OnGoingData());
}

// The grid is as tall as its shown slots; one switched off takes its row away, and the size typed in counts.
TEST(ScenesTest, PictureGridFitsItsShownSlots) {
    Driver::Session game({.firstScene = "ResourceMultipleTest"});
    game.Launch();
    const Handle<ResourceMultipleTest> grid = Find<ResourceMultipleTest>();
    ASSERT_TRUE(grid);
    game.Tap("yesBtn");
    const auto height = [&] { return game.Find("pictures/viewport/content")->Placement().SizeDelta().y; };
    game.WaitWhile([&] { return height() == 6 * 100 + 50 ? "" : "the grid is " + std::to_string(height()) + " tall"; });
    game.Tap("slot2Switch");
    EXPECT_FALSE(grid->IsActive(2));
    EXPECT_FLOAT_EQ(height(), 5 * 100 + 50);
    game.Tap("scaleField");
    game.Type("2");
    EXPECT_FLOAT_EQ(grid->Scale(), 2);
    EXPECT_FLOAT_EQ(height(), 5 * 200 + 50);
    game.Type("x");
    EXPECT_FLOAT_EQ(grid->Scale(), 2);
    EXPECT_EQ(game.TextOf("scaleField"), "0");
}
