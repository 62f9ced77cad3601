/*
 * Checks the helper for the stage pages: the touch index kept for each difficulty, the unlock
 * performance chosen from that index and the cleared count, and the fades and scalings that
 * advance as frames are stepped. The fixture opens the sample content, selects a chapter and
 * creates the task host; its destructor closes the content again. The last test does without the
 * fixture and launches a whole game session, then waits for a line in its log.
 */
#include "core/pages/present.h"
#include "engine/preferences.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/map_item.h"
#include "features/stage/model/stage.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/system/program_folder.h"
#include "tests/driver/local_server_hook.h"
#include "tests/driver/session.h"
#include "tests/features/stage/stage_content.h"
#include "tests/support/engine_test.h"
#include "tools/devpages/stage_helper_ext.h"

namespace Program::Presents::Helper {
namespace {

using namespace Model::Service::Content;
using DifficultType = StageHelperExt::DifficultType;
using OpenType = Model::Domain::Type::OpenType;
using Performance = StageHelperExt::PerformanceType;

/// The story's models on the sample content, chapter 1 chosen last, and a task host for the animations.
class StageHelperExtTest : public EngineTest {
protected:
    StageHelperExtTest() {
        OpenStageContent(ProgramFolder() / "content");
        // The stage count that limits a touch index is that of the last selected map, so a chapter
        // the content holds must be selected before an index is stored.
        ChapterItem::Cache().SetLastSelected(1, 0, 0);
        Engine::Node::Create("Tasks")->AddComponent<Extension::Lumo3D::CoroutineTaskManager>();
    }
    ~StageHelperExtTest() override { CloseStageContent(); }

    static void SetCleared(const Ref<MapItem>& map, int count) {
        // Stages before `count` are clear, the one at `count` is open and the rest are locked:
        // with five stages and a count of 3, 0 to 2 are clear, 3 is open and 4 locked. A count of
        // five leaves none open.
        for (int i = 0; i < map->StageCount(); ++i) {
            map->GetStageItemAtIndex(i)->SetState(i < count ? OpenType::Clear : i == count ? OpenType::Open : OpenType::Lock);
        }
    }
};

TEST_F(StageHelperExtTest, TouchIndexesAreKeptPerDifficultyAndWrapToZeroAfterTheLastStage) {
    EXPECT_EQ(StageHelperExt::GetTouchEventIndex(DifficultType::None), -1);
    StageHelperExt::SetTouchEventIndex(DifficultType::Normal, 3);
    // None has no index of its own: reading it gives -1, and setting it leaves the other
    // difficulties as they were, as the next two checks show.
    StageHelperExt::SetTouchEventIndex(DifficultType::None, 2);
    EXPECT_EQ(StageHelperExt::GetTouchEventIndex(DifficultType::Normal), 3);
    EXPECT_EQ(StageHelperExt::GetTouchEventIndex(DifficultType::Easy), 0);
    EXPECT_EQ(Engine::Preferences::GetInt("com.vantor.nuvo.chapter.stage.normalTouchEventIndex", -1), 3);

    StageHelperExt::AddTouchEventIndex(DifficultType::Normal);
    EXPECT_EQ(StageHelperExt::GetTouchEventIndex(DifficultType::Normal), 4);
    // Five stages a map: past the fifth the walk starts again.
    StageHelperExt::AddTouchEventIndex(DifficultType::Normal);
    EXPECT_EQ(StageHelperExt::GetTouchEventIndex(DifficultType::Normal), 0);
    // An index past the end becomes 0 and is not wrapped by remainder, which would give 7 % 5 = 2.
    StageHelperExt::SetTouchEventIndex(DifficultType::Hard, 7);
    EXPECT_EQ(StageHelperExt::GetTouchEventIndex(DifficultType::Hard), 0);

    // A chosen chapter that the content lacks has no stage count: every index is stored as 0.
    ChapterItem::Cache().SetLastSelectedChapterNumber(99);
    ASSERT_EQ(ChapterItem::GetStageCountAtLastSelectedMap(DifficultType::Easy), -1);
    StageHelperExt::SetTouchEventIndex(DifficultType::Easy, 1);
    EXPECT_EQ(StageHelperExt::GetTouchEventIndex(DifficultType::Easy), 0);
}

TEST_F(StageHelperExtTest, TheMapPlaysAnUnlockOnlyWhenItsTouchIndexIsItsClearedCount) {
    const Ref<MapItem> map = ChapterItem::GetData(1)->GetMapItemAtLevel(DifficultType::Easy);
    const struct {
        int touched, cleared;
        Performance performance;
    } cases[] = {
        {0, 0, Performance::FirstAction},
        {3, 3, Performance::Action},
        {2, 3, Performance::None},
        {0, 2, Performance::None},
    };
    // Equal numbers play: 0 and 0 give the first action, 3 and 3 the other. An index behind the
    // cleared count, as 2 against 3, gives none. All indexes here are below five, so they are
    // stored as given.
    for (const auto& [touched, cleared, performance] : cases) {
        SetCleared(map, cleared);
        StageHelperExt::SetTouchEventIndex(DifficultType::Easy, touched);
        EXPECT_EQ(StageHelperExt::CheckPerformance(*map), performance) << touched << " " << cleared;
    }
}

TEST_F(StageHelperExtTest, AnimationsAdvanceOnTheFixedStepAndCallBackAtTheirEnd) {
    const Handle<Engine::Image> image = Load<Engine::Image>(R"(<Image size="10" color="#FF5C8A"/>)");
    int faded = 0;
    StageHelperExt::FadeImage(image, true, 0.1f, [&faded] { ++faded; });
    // Three frames, half of the 0.1 s fade, so the alpha must lie strictly between its ends.
    StepSeconds(0.05f);
    EXPECT_GT(image->GetColor().a, 0.0f);
    EXPECT_LT(image->GetColor().a, 1.0f);
    EXPECT_EQ(faded, 0);
    // This makes 0.2 s in all, twice the fade's length, so a callback that repeated after the end
    // would show in the count.
    StepSeconds(0.15f);
    EXPECT_EQ(faded, 1);
    EXPECT_FLOAT_EQ(image->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(image->GetColor().r, 1.0f);

    // No time at all calls back at once and leaves the colour.
    image->SetColor(Engine::Color(1, 1, 1, 0.5f));
    StageHelperExt::FadeImage(image, false, 0, [&faded] { ++faded; });
    // No frame has been stepped since the call, so the callback came from within FadeImage itself.
    EXPECT_EQ(faded, 2);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.5f);

    // Three stars 0.15 s apart, 0.2 s each, waited for in full: done after 0.6 s, each grown to its size.
    List<Handle<Engine::RectTransform>> rects;
    for (int i = 0; i < 3; ++i) rects.Add(Load(R"(<Node size="10" scale="0"/>)")->GetTransform());
    bool grown = false;
    StageHelperExt::ScaleRects(rects, true, 0.2f, 0.15f, true, [&grown] { grown = true; });
    // The stars start at 0, 0.15 and 0.3 s. At 0.5 s the first has long reached its size at 0.2 s,
    // yet the callback still waits; the next step goes to 0.65 s, past the end.
    StepSeconds(0.5f);
    EXPECT_FALSE(grown);
    EXPECT_FLOAT_EQ(rects[0]->LocalScale().x, 1.0f);
    StepSeconds(0.15f);
    EXPECT_TRUE(grown);
    EXPECT_FLOAT_EQ(rects[2]->LocalScale().y, 1.0f);
}

TEST_F(StageHelperExtTest, DecorationsCrossFadeAndTheHiddenOnesEndInactive) {
    const Handle<Engine::Node> old = Load(R"(<Image size="10"/>)"), next = Load(R"(<Image size="10" active="false"/>)");
    StageHelperExt::ContentPair leaving{old, old->GetComponent<Engine::Image>(), {0}};
    StageHelperExt::ContentPair coming{next, next->GetComponent<Engine::Image>(), {1}};
    bool done = false;
    // The first list fades out and the second fades in, over the same 0.2 s.
    StageHelperExt::FadeContents({{leaving}, {coming}}, 0.2f, [&done] { done = true; });
    // Checked before any frame: the coming node is already active but fully transparent, so it
    // cannot flash at full strength before its fade begins.
    EXPECT_TRUE(next->IsActiveSelf());
    EXPECT_FLOAT_EQ(coming.Image->GetColor().a, 0.0f);
    StepSeconds(0.1f);
    EXPECT_GT(coming.Image->GetColor().a, 0.0f);
    EXPECT_LT(leaving.Image->GetColor().a, 1.0f);
    // Now 0.3 s have passed, beyond the fade's end, where the old node is switched off and not
    // merely left transparent.
    StepSeconds(0.2f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(old->IsActiveSelf());
    EXPECT_FLOAT_EQ(coming.Image->GetColor().a, 1.0f);
}

// Without a saved login nothing could start a stage: the page says so in the log and stays as it is.
TEST(StageExtTest, APreparationWithoutASavedLoginLogsItAndStays) {
    Driver::Session game({.firstPage = "StageExt"});
    Driver::LocalServer(game);
    game.Launch();
    // The condition returns what is still awaited, and an empty text once the log line has been
    // claimed.
    game.WaitWhile([&game] { return game.Logged().Claim(Regex("^STAGE_EXT:NO_SAVED_LOGIN$")) ? "" : "not prepared"; });
    // Some more time passes after the log line, so that a page change following it would be
    // noticed.
    game.Wait(1);
    EXPECT_TRUE(Core::Present::IsCurrent("StageExt"));
}

}
}
