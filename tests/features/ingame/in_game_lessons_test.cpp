#include <gtest/gtest.h>

#include "content/services/locale.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/ui/hit_test.h"
#include "features/ingame/screens/in_game_view.h"
#include "features/ingame/screens/tutorial/in_game_tutorial.h"
#include "features/story/screens/tutorial/tutorial_blind_root.h"
#include "features/story/screens/tutorial/tutorial_event_root.h"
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

/// The lessons over the play screen, as the game ships them, on a screen of the play's own shape or on another.
class InGameLessons : public AppTest {
protected:
    explicit InGameLessons(const char* screen = nullptr) {
        if (screen) Driver::Session::SetScreen(screen);
        Start();
    }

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

/// A phone taller than the play: the play's contents stand on the screen's bottom edge and its heart and gauge under
/// its top edge, whatever height the play area takes.
class TallInGameLessons : public InGameLessons {
protected:
    TallInGameLessons() : InGameLessons("1080x2340") {}
};

TEST_F(TallInGameLessons, EachPlaceThatALessonLightsStandsWhereThePlayShowsIt) {
    const float screenHeight = 2340;
    const Engine::Vector2 canvas = PageRoot()->Placement().Size();
    ASSERT_FLOAT_EQ(canvas.y, screenHeight);
    const float playArea = static_cast<float>(Program::View::InGameView::PlayAreaHeight(canvas, canvas.y / canvas.x));
    ASSERT_LT(playArea, canvas.y);
    // From the screen's bottom edge up to a place's foot, or from its top down to the top edge, as on a 9:16 screen.
    struct Place {
        const char* name;
        bool fromTop;
        float distance;
    };
    const Place places[] = {{"lanes", false, 160},
                            {"judgeLine", false, 160},
                            {"cellCards", false, 10},
                            {"hpBar", true, 22},
                            {"feverGauge", true, 176}};
    for (const TutorialCode code :
         {TutorialCode::IN_GAME_1, TutorialCode::IN_GAME_2, TutorialCode::IN_GAME_3, TutorialCode::IN_GAME_4}) {
        SCOPED_TRACE(static_cast<int>(code));
        const Handle<TutorialSequencer> sequencer = Make(code);
        ASSERT_TRUE(sequencer);
        for (const Handle<Program::View::Tutorial::TutorialResize>& resize :
             sequencer->GetNode()->GetComponentsInChildren<Program::View::Tutorial::TutorialResize>(true)) {
            resize->SetHeight(playArea);
        }
        for (const Place& place : places) {
            SCOPED_TRACE(place.name);
            const Handle<Engine::Node> node = sequencer->GetNode()->FindDescendant(place.name);
            ASSERT_TRUE(node);
            const Engine::Rect seen = Engine::HitTest::ScreenRect(node->Placement());
            EXPECT_NEAR(place.fromTop ? screenHeight - (seen.y + seen.height) : seen.y, place.distance, 0.5f);
        }
        sequencer->GetNode()->Destroy();
    }
}

}
