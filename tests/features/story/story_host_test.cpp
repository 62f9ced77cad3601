/*
 * Checks the story host twice: its name check and refusals on the bare engine, then a real opening
 * story played under a root in the running app. The host is reached through static calls in the
 * order OpenStory, a wait for its callback, Play, Close. Counters raised by the callbacks tell the
 * tests what happened.
 */
#include <gmock/gmock.h>

#include "features/story/model/stage_story_helper.h"
#include "features/story/model/story_custom_actions.h"
#include "tests/support/engine_test.h"

namespace {

using Program::Presents::Helper::StageStoryHelper;
using Program::Presents::Helper::StoryScript::Action::Allocator;

using StoryHost = EngineTest;

// Two dots are refused as a whole path segment but pass inside a name, so "bgm/../../x" fails
// while "a..b.a" passes. A leading slash or backslash and a drive letter are refused too; the
// empty name passes.
TEST_F(StoryHost, NamesFromADownloadStayInsideTheirFolders) {
    const std::pair<const char*, bool> cases[] = {
        {"NUVO_Story_01.a", true}, {"bgm/story.a", true}, {"", true},   {"..", false},
        {"../../secret", false},   {"bgm/../../x", false}, {"/etc/passwd", false}, {"\\share\\x", false},
        {"C:/x", false},           {"a..b.a", true},
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(StageStoryHelper::IsSafeResourceName(name), safe) << name;
}

TEST_F(StoryHost, WithoutAStoryPlayEndsAtOnceAndTheCustomActionsAreTwo) {
    int done = 0;
    StageStoryHelper::Play([&done] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Allocator::Alloc(0));
    EXPECT_TRUE(Allocator::Alloc(1));
    EXPECT_FALSE(Allocator::Alloc(2));
    // Opening needs a template; nothing is called back for a refusal.
    EXPECT_FALSE(StageStoryHelper::OpenStory(Ref<Engine::Template>(), {}, [&done] { ++done; }, [&done] { ++done; }));
    // Both callbacks would bump the counter Play raised to 1, so an unchanged 1 rules out either.
    EXPECT_EQ(done, 1);
    StageStoryHelper::Close();
    EXPECT_EQ(StageStoryHelper::GetNuvoColor(), Engine::Color::White());
}

}

#include "engine/assets/resources.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/player/model/tutorial_controller.h"
#include "features/story/screens/story_root_view.h"
#include "features/story/screens/tutorial/tutorial_event_root.h"
#include "tests/support/app_test.h"

namespace {

using Program::Model::Service::Content::TutorialController;
using Program::View::StoryRootView;
using Program::View::Tutorial::TutorialEventRoot;

/// The first opening story, as the title plays it: under a story root, with the game's texts.
class OpeningStory : public AppTest {
protected:
    OpeningStory() {
        Start();
        const Handle<Engine::Node> page = Load(R"(<Node name="title" stretch="all"><TutorialEventRoot/>
            <Use template="story/story_root" name="storyRoot"/></Node>)",
                                               PageRoot());
        root = page->GetComponentInChildren<StoryRootView>();
        story = Engine::Resources::Load<Engine::Template>(TutorialController::Tutorial1Path);
    }
    // The callbacks the tests pass capture this, so the story is closed before the counters go
    // away.
    ~OpeningStory() override { StageStoryHelper::Close(); }

    Handle<StoryRootView> root;
    Ref<Engine::Template> story;
    int opened = 0, failed = 0, done = 0;
};

TEST_F(OpeningStory, ItPlaysToItsEndAndAsksForTheNameOnceOnTheWay) {
    ASSERT_TRUE(story);
    int asked = 0;
    TutorialEventRoot::AddListener(TutorialEventRoot::Event::onEnterInputNickname, [&asked] { ++asked; });
    ASSERT_TRUE(StageStoryHelper::OpenStory(story, root, [this] { ++opened; }, [this] { ++failed; }));
    // Waiting for either callback lets a failed open end the wait too; the next check tells them
    // apart.
    ASSERT_TRUE(StepUntil([this] { return opened + failed > 0; }));
    ASSERT_EQ(opened, 1);
    EXPECT_FALSE(StageStoryHelper::IsOpening());
    ASSERT_TRUE(StageStoryHelper::NuvoRoot());
    StageStoryHelper::Play([this] { ++done; });
    // At most 60 rounds of 2 seconds, about 120 seconds of game time, so a story that stalls fails
    // the check on `done` instead of looping for good.
    for (int tap = 0; tap < 60 && !done; ++tap) {
        StepSeconds(2);
        const Handle<Engine::Node> launcher = root->GetNode()->FindDescendant("launcher");
        if (launcher->IsActiveInHierarchy()) launcher->GetComponent<Engine::Button>()->OnClick()();
        Step();
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(root->GetNode()->FindDescendant("speaker")->GetComponent<Engine::Text>()->GetText(), "누보");
}

TEST_F(OpeningStory, ClosingWhileItOpensEndsTheOpening) {
    ASSERT_TRUE(StageStoryHelper::OpenStory(story, root, [this] { ++opened; }, [this] { ++failed; }));
    EXPECT_TRUE(StageStoryHelper::IsOpening());
    StageStoryHelper::Close();
    StepSeconds(1);
    EXPECT_FALSE(StageStoryHelper::IsOpening());
    // Close drops the pending open: neither callback has run a second later.
    EXPECT_EQ(opened + failed, 0);
    // Without a place to go the open fails at once.
    EXPECT_TRUE(StageStoryHelper::OpenStory(story, {}, [this] { ++opened; }, [this] { ++failed; }));
    // A missing root is accepted with true and reported through the failure callback before the
    // call returns, unlike a missing template, which gets false and no callback.
    EXPECT_EQ(failed, 1);
}

}
