#include <gtest/gtest.h>

#include "content/services/locale.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "features/ingame/screens/tutorial/in_game_tutorial.h"
#include "features/story/screens/tutorial/tutorial_blind_root.h"
#include "features/story/screens/tutorial/tutorial_sequencer.h"
#include "tests/driver/sight.h"
#include "tests/support/app_test.h"

namespace {

using Program::InGame::TutorialCode;
using Program::Model::Service::Content::Locale;
using Program::View::InGameTutorial;
using Program::View::Tutorial::TutorialBlindRoot;
using Program::View::Tutorial::TutorialSequenceState;
using Program::View::Tutorial::TutorialSequencer;

/// The lessons over the play screen, as the game ships them.
class InGameLessons : public AppTest {
protected:
    InGameLessons() { Start(); }

    /// The lesson of that code made under the page, or nothing when it has none.
    static Handle<TutorialSequencer> Make(TutorialCode code) {
        const std::string path = InGameTutorial::TemplatePath(code);
        if (path.empty()) return nullptr;
        const Ref<Engine::Template> lesson = Engine::Resources::Load<Engine::Template>(path);
        if (!lesson) return nullptr;
        const Handle<Engine::Node> made = lesson->Instantiate(PageRoot());
        return made ? made->GetComponent<TutorialSequencer>() : nullptr;
    }

    /// The guide's finger that is shown, if one is.
    static Handle<Engine::Node> Finger() {
        if (!TutorialBlindRoot::Instance()) return nullptr;
        for (const char* name : {"fingerTopLeft", "fingerTopRight", "fingerBottomLeft", "fingerBottomRight"}) {
            const Handle<Engine::Node> finger = TutorialBlindRoot::Instance()->GetNode()->FindDescendant(name);
            if (finger && finger->IsActiveInHierarchy()) return finger;
        }
        return nullptr;
    }
};

TEST_F(InGameLessons, EachPlayLessonHasItsStepsAndEveryStepSpeaks) {
    struct Case {
        TutorialCode code;
        int steps;
    };
    for (const Case& lesson : {Case{TutorialCode::IN_GAME_1, 5}, Case{TutorialCode::IN_GAME_2, 6},
                               Case{TutorialCode::IN_GAME_3, 3}, Case{TutorialCode::IN_GAME_4, 3}}) {
        SCOPED_TRACE(static_cast<int>(lesson.code));
        const Handle<TutorialSequencer> sequencer = Make(lesson.code);
        ASSERT_TRUE(sequencer);
        const auto states = sequencer->GetNode()->GetComponentsInChildren<TutorialSequenceState>(true);
        ASSERT_EQ(states.Count(), lesson.steps);
        for (const Handle<TutorialSequenceState>& state : states) {
            EXPECT_FALSE(Locale::Get(state->MsgLocale()).empty()) << state->MsgLocale();
        }
        sequencer->GetNode()->Destroy();
    }
    // The lessons outside the play have no template here: the play shows its intro for them.
    for (const TutorialCode other : {TutorialCode::CREATE_ACCOUNT, TutorialCode::EQUIP_CELL}) {
        EXPECT_TRUE(InGameTutorial::TemplatePath(other).empty());
    }
}

TEST_F(InGameLessons, TheSurpriseNoteLessonRunsToItsEndOnTwoTouchesAndTakesItsFingerAlong) {
    const Handle<TutorialSequencer> sequencer = Make(TutorialCode::IN_GAME_4);
    ASSERT_TRUE(sequencer);
    int done = 0;
    std::optional<Engine::Rect> atLanes;
    sequencer->Open();
    sequencer->Play([&done] { ++done; });
    for (int step = 0; step < 2; ++step) {
        StepSeconds(0.5f);
        ASSERT_EQ(sequencer->StateIndex(), step);
        if (step == 1) {
            // The lanes reach the screen's edges, and the finger that points at them still shows whole: its
            // square picture is not cut to a sliver.
            ASSERT_TRUE(Finger());
            const std::optional<Engine::Rect> seen = Driver::Sight::VisibleRect(*Finger());
            ASSERT_TRUE(seen);
            EXPECT_NEAR(seen->width, seen->height, 1.0f);
            atLanes = seen;
        }
        game.TapAt({540, 960});
    }
    // The last step shows the judge line and passes by itself.
    StepSeconds(0.5f);
    EXPECT_EQ(sequencer->StateIndex(), 2);
    // The same finger, now down at the judge line.
    ASSERT_TRUE(Finger() && atLanes);
    EXPECT_LT(Driver::Sight::VisibleRect(*Finger())->y, atLanes->y - 100);
    EXPECT_EQ(done, 0);
    StepSeconds(2);
    EXPECT_EQ(done, 1);
    // The play that follows has nothing of the guide over it.
    EXPECT_FALSE(Finger());
}

}
