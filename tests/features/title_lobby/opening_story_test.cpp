#include <gtest/gtest.h>

#include <functional>

#include "core/pages/present.h"
#include "engine/ui/controls/button.h"
#include "features/player/model/account.h"
#include "features/story/model/stage_story_helper.h"
#include "features/story/screens/story_root_view.h"
#include "features/title_lobby/screens/popups/tutorial_nickname_pop.h"
#include "features/title_lobby/screens/title.h"
#include "features/title_lobby/screens/title_view.h"
#include "tests/support/app_test.h"

namespace Program::Presents {
namespace {

using Helper::StageStoryHelper;
using Model::Service::Content::Account;
using PopupController::TutorialNicknamePop;

/// A first start against the stand-in, up to the first story on the title.
class OpeningStoryOnTitle : public AppTest {
protected:
    OpeningStoryOnTitle() {
        game.Launch();
        game.WaitForPage("Title");
        game.Tap("guestBtn");
        game.Tap("yesBtn");
        game.Tap("allCheckButton");
        game.Tap("applyButton");
        game.WaitWhile([] { return StageStoryHelper::StoryController() ? "" : "the first story has not opened"; });
    }

    static Handle<View::TitleView> View() { return Title::CurrentView(); }
    static TitleStateType State() { return Title::Instance()->CurrentStateType(); }

    /// Taps on through the lines, whatever covers the story, until `done` or the story has gone.
    void TapStoryUntil(const std::function<bool()>& done) {
        for (int tap = 0; tap < 60 && StageStoryHelper::StoryController() && !done(); ++tap) {
            StepSeconds(2);
            const Handle<Engine::Node> launcher = View()->StoryView()->GetNode()->FindDescendant("launcher");
            if (launcher && launcher->IsActiveInHierarchy()) launcher->GetComponent<Engine::Button>()->OnClick()();
            Step();
        }
    }
};

TEST_F(OpeningStoryOnTitle, ItPlaysInTheStoryAreaWithoutTheRootSkipAndAsksForTheName) {
    EXPECT_EQ(State(), TitleStateType::TutorialStory1);
    EXPECT_TRUE(View()->StoryViewVisible());
    EXPECT_FALSE(View()->StoryView()->GetNode()->FindDescendant("skipButton")->IsActiveSelf());
    // The story's own tap that finishes a line stays.
    EXPECT_TRUE(View()->StoryView()->GetNode()->FindDescendant("skipState"));
    TapStoryUntil([] { return TutorialNicknamePop::IsOpened(); });
    ASSERT_TRUE(TutorialNicknamePop::IsOpened());
    EXPECT_FALSE(Account::IsLoggedIn());
    // The story goes on beneath the popup.
    EXPECT_TRUE(StageStoryHelper::StoryController());
    EXPECT_TRUE(View()->StoryViewVisible());
}

TEST_F(OpeningStoryOnTitle, AStoryThatEndsBeforeTheNameWaitsForItThenThePlayFollows) {
    TapStoryUntil([] { return false; });
    ASSERT_FALSE(StageStoryHelper::StoryController());
    StepSeconds(1);
    // No fade and no first play without the account: the name is still asked for.
    EXPECT_EQ(State(), TitleStateType::TutorialStory1);
    EXPECT_FALSE(View()->StoryViewVisible());
    ASSERT_TRUE(TutorialNicknamePop::IsOpened());
    game.Tap("nicknameInputField");
    game.Type("새벽누보");
    game.Tap("useButton");
    // The first play follows: the title's lesson state opens the play page.
    game.WaitWhile([] {
        const bool playing = Core::Present::IsCurrent("InGame") ||
                             (Title::Instance() && State() == TitleStateType::TutorialInGame1);
        return playing ? "" : "the first play has not followed";
    });
    EXPECT_TRUE(Account::IsLoggedIn());
}

}
}
