#include <gtest/gtest.h>

#include "content/services/locale.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "engine/ui/hit_test.h"
#include "features/ingame/screens/in_game_view.h"
#include "features/ingame/screens/top/game_top_info.h"
#include "features/ingame/screens/tutorial/in_game_tutorial.h"
#include "features/story/screens/tutorial/tutorial_blind_root.h"
#include "features/story/screens/tutorial/tutorial_event_root.h"
#include "features/story/screens/tutorial/tutorial_sequencer.h"
#include "tests/driver/sight.h"
#include "tests/support/app_test.h"

namespace {

using Program::InGame::TutorialCode;
using Program::Model::Domain::Type::FamilyType;
using Program::Model::Service::Content::Locale;
using Program::View::InGameTutorial;
using Program::View::InGameView;
using Program::View::Tutorial::TutorialBlindRoot;
using Program::View::Tutorial::TutorialSequencer;
using Program::View::Tutorial::TutorialSequenceState;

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
        /// A first step without words, which waits for what the lesson brings on screen.
        bool firstWaits = false;
    };
    for (const Case& lesson : {Case{TutorialCode::IN_GAME_1, 5}, Case{TutorialCode::IN_GAME_2, 6},
                               Case{TutorialCode::IN_GAME_3, 4, true}, Case{TutorialCode::IN_GAME_4, 3}}) {
        SCOPED_TRACE(static_cast<int>(lesson.code));
        const Handle<TutorialSequencer> sequencer = Make(lesson.code);
        ASSERT_TRUE(sequencer);
        const auto states = sequencer->GetNode()->GetComponentsInChildren<TutorialSequenceState>(true);
        ASSERT_EQ(states.Count(), lesson.steps);
        for (int index = 0; index < states.Count(); ++index) {
            const Handle<TutorialSequenceState>& state = states[index];
            if (index == 0 && lesson.firstWaits) {
                EXPECT_EQ(state->MsgLocale(), 0);
                EXPECT_EQ(state->NextStepType(), TutorialSequenceState::NextType::Script);
                continue;
            }
            EXPECT_FALSE(Locale::Get(state->MsgLocale()).empty()) << state->MsgLocale();
        }
        sequencer->GetNode()->Destroy();
    }
    // The skills lesson's other words for its refill.
    EXPECT_FALSE(Locale::Get(InGameTutorial::RefillMessage(FamilyType::Score)).empty());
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

TEST(InGameLessonRules, TheRefillCreditsAHealthCellOnlyWhenTheFirstLaneHoldsOne) {
    // The refill shows the first lane's cell: the words say a health cell filled the heart only when it is one.
    const int64_t healthCell = InGameTutorial::RefillMessage(FamilyType::Health);
    for (const FamilyType other :
         {FamilyType::Normal, FamilyType::Score, FamilyType::Convert, FamilyType::Lucky, FamilyType::Rainbow}) {
        SCOPED_TRACE(static_cast<int>(other));
        EXPECT_NE(InGameTutorial::RefillMessage(other), healthCell);
        EXPECT_EQ(InGameTutorial::RefillMessage(other), InGameTutorial::RefillMessage(FamilyType::Normal));
    }
}

TEST(InGameLessonRules, ALongNoteIsThereToSpeakOfOnlyWhollyInsideTheLanes) {
    const Engine::Rect lanes{100, 220, 880, 1700};
    struct Case {
        const char* what;
        Engine::Rect note;
        bool stands;
    };
    for (const Case& note :
         {Case{"resting above the judge line", {330, 528, 200, 532}, true},
          Case{"touching the lanes' edges", {100, 220, 880, 1700}, true},
          Case{"its tail still above the lanes' top", {330, 1500, 200, 532}, false},
          Case{"not yet come down", {330, 1920, 200, 532}, false},
          Case{"its head past the judge line", {330, 180, 200, 532}, false},
          Case{"beside the lanes", {0, 528, 200, 532}, false}, Case{"of no size", {330, 528, 0, 0}, false}}) {
        SCOPED_TRACE(note.what);
        EXPECT_EQ(InGameTutorial::StandsInLanes(note.note, lanes), note.stands);
    }
}

/// The lessons on the play screen itself, on a screen of the play's own shape, on a phone taller than the play and on
/// a tablet: each window that a step lights stands on what the step speaks of, where the play shows it.
class LessonSpotlights : public testing::WithParamInterface<const char*>, public InGameLessons {
protected:
    LessonSpotlights() : InGameLessons(GetParam()) { OpenPlayScreen(); }

    /// The play screen, made anew beside the blank page and laid out as the page does once the play is open.
    void OpenPlayScreen() {
        if (view) {
            view->Close();
            Engine::Scenes::Unload("InGame");
            Step(2);
        }
        view = nullptr;
        const Ref<Engine::SceneOperation> load = Engine::Scenes::Load("InGame", Engine::SceneMode::Additive);
        game.WaitWhile([&] { return load->IsDone() ? "" : "the play screen is loading"; });
        Step();
        for (const Handle<Engine::Node>& root : Engine::Scenes::Find("InGame")->Roots()) {
            if (const Handle<InGameView> found = root->GetComponentInChildren<InGameView>()) view = found;
        }
        if (view) view->OnResolutionUpdate();
    }

    Handle<TutorialSequencer> Sequencer() const {
        return view->FrontPop()->GetComponentInChildren<TutorialSequencer>();
    }

    /// Whether the running lesson's step `index` is on screen.
    bool AtStep(int index) const {
        const Handle<TutorialSequencer> sequencer = Sequencer();
        const Handle<TutorialBlindRoot> overlay = TutorialBlindRoot::Instance();
        return sequencer && overlay && sequencer->StateIndex() == index &&
               overlay->CurrentStep() == sequencer->CurrentState();
    }

    /// Plays the running lesson on, a touch a step where a touch moves it, until its step `index` is on screen.
    void GoToStep(int index) {
        game.WaitWhile([&]() -> std::string {
            if (AtStep(index)) return "";
            const Handle<TutorialSequencer> sequencer = Sequencer();
            if (!sequencer) return "the lesson has gone";
            if (sequencer->StateIndex() < index && AtStep(sequencer->StateIndex())) sequencer->TouchNext();
            return "step " + std::to_string(index) + " has not come";
        });
    }

    /// What the guide leaves undimmed, on the screen.
    static Engine::Rect Window() {
        const Handle<Engine::Node> cell = TutorialBlindRoot::Instance()->GetNode()->FindDescendant("blind4");
        return Engine::HitTest::ScreenRect(cell->Placement());
    }

    /// The smallest rectangle on the screen that holds all these nodes, each found by the end of its path.
    static std::optional<Engine::Rect> Around(const std::vector<const char*>& paths) {
        std::optional<Engine::Rect> around;
        for (const char* path : paths) {
            const Handle<Engine::RectTransform> node = Program::View::Tutorial::FindActiveRect(path);
            if (!node) return std::nullopt;
            const Engine::Rect seen = Engine::HitTest::ScreenRect(*node);
            around = around ? Engine::Rect::FromMinMax(
                                  {std::min(around->x, seen.x), std::min(around->y, seen.y)},
                                  {std::max(around->XMax(), seen.XMax()), std::max(around->YMax(), seen.YMax())})
                            : seen;
        }
        return around;
    }

    /// A window stands on its target when, along each axis, it reaches no more than a little past the target's edges
    /// and shares most of the shorter of the two spans: it neither lights beside the target nor much around it.
    static testing::AssertionResult StandsOn(const Engine::Rect& window, const Engine::Rect& target) {
        constexpr float Past = 64;
        for (int axis = 0; axis < 2; ++axis) {
            const float from = window.Min()[axis], to = window.Max()[axis];
            const float targetFrom = target.Min()[axis], targetTo = target.Max()[axis];
            const float shared = std::min(to, targetTo) - std::max(from, targetFrom);
            const float shorter = std::min(to - from, targetTo - targetFrom);
            if (from < targetFrom - Past || to > targetTo + Past || shorter <= 0 || shared < 0.8f * shorter) {
                return testing::AssertionFailure()
                       << "along " << (axis == 0 ? "x" : "y") << " the window spans " << from << " to " << to
                       << " and its target " << targetFrom << " to " << targetTo;
            }
        }
        return testing::AssertionSuccess();
    }

    Handle<InGameView> view;
};

INSTANTIATE_TEST_SUITE_P(Shapes, LessonSpotlights, testing::Values("1080x1920", "1080x2340", "1440x1920"));

TEST_P(LessonSpotlights, EachPlaceThatALessonLightsStandsWhereThePlayShowsIt) {
    ASSERT_TRUE(view);
    struct Spotlight {
        int step;
        std::vector<const char*> target;
    };
    struct Lesson {
        TutorialCode code;
        std::vector<Spotlight> spotlights;
    };
    const std::vector<Lesson> lessons = {
        {TutorialCode::IN_GAME_1, {{1, {"track/judgeLine/bars"}}, {2, {"top/comboGauge"}}}},
        {TutorialCode::IN_GAME_2,
         {{1, {"topInfo/heart"}}, {2, {"button/cards"}}, {3, {"track/lanes"}}, {4, {"topInfo/heart"}}}},
        // The long note is the lesson's own, brought down into the second lane.
        {TutorialCode::IN_GAME_3,
         {{1, {"longNote/note/pulse", "longNote/note/canvasGroupLong"}},
          {2, {"track/lanes/lane1", "button/cards/card1"}},
          {3, {"track/judgeLine/bars"}}}},
        {TutorialCode::IN_GAME_4, {{1, {"track/lanes"}}, {2, {"track/judgeLine/bars"}}}},
    };
    for (const Lesson& lesson : lessons) {
        SCOPED_TRACE(static_cast<int>(lesson.code));
        view->PlayTutorial(lesson.code);
        StepSeconds(0.5f);
        for (const Spotlight& spotlight : lesson.spotlights) {
            SCOPED_TRACE(spotlight.step);
            GoToStep(spotlight.step);
            Step();
            const std::optional<Engine::Rect> target = Around(spotlight.target);
            ASSERT_TRUE(target);
            EXPECT_TRUE(StandsOn(Window(), *target));
            if (lesson.code == TutorialCode::IN_GAME_1 && spotlight.step == 2) {
                // The gauge drawn while the real one is still unseen lies where the real one will show, and fills
                // while the guide speaks of it filling.
                const std::optional<Engine::Rect> drawn = Around({"gaugeFrame"});
                ASSERT_TRUE(drawn);
                EXPECT_NEAR(drawn->x, target->x, 1);
                EXPECT_NEAR(drawn->y, target->y, 1);
                EXPECT_NEAR(drawn->width, target->width, 1);
                EXPECT_NEAR(drawn->height, target->height, 1);
                const std::optional<Engine::Rect> fill = Around({"gaugeFill"});
                ASSERT_TRUE(fill);
                StepSeconds(2);
                EXPECT_GT(Around({"gaugeFill"})->width, fill->width + drawn->width / 3);
            }
        }
        // The next lesson on a fresh screen: this one never reaches its end, which would tell the server.
        OpenPlayScreen();
        ASSERT_TRUE(view);
    }
}

TEST_P(LessonSpotlights, TheNextMarkStaysOnTheWordsAndTheSkipButtonClearOfThePlaysBarsAndOfTheLight) {
    ASSERT_TRUE(view);
    const auto seen = [](const Handle<Engine::Node>& node) -> std::optional<Engine::Rect> {
        if (!node || !node->IsActiveInHierarchy()) return std::nullopt;
        return Engine::HitTest::ScreenRect(node->Placement());
    };
    const auto inside = [](const Engine::Rect& inner, const Engine::Rect& outer) {
        return inner.XMin() >= outer.XMin() && inner.YMin() >= outer.YMin() && inner.XMax() <= outer.XMax() &&
               inner.YMax() <= outer.YMax();
    };
    for (const TutorialCode code :
         {TutorialCode::IN_GAME_1, TutorialCode::IN_GAME_2, TutorialCode::IN_GAME_3, TutorialCode::IN_GAME_4}) {
        SCOPED_TRACE(static_cast<int>(code));
        // A story stage's bar, with its score and pause button, as the lessons' plays show it.
        using Top = Program::View::InGameUI::GameTopInfo;
        view->TopInfo()->Open(false, Top::GameModeType::Normal, Top::BonusMissionData{}, "", "", nullptr, nullptr);
        view->PlayTutorial(code);
        StepSeconds(0.5f);
        ASSERT_TRUE(Sequencer());
        const int steps = Sequencer()->GetNode()->GetComponentsInChildren<TutorialSequenceState>(true).Count();
        const Handle<Engine::Node> overlay = TutorialBlindRoot::Instance()->GetNode();
        // What a play shows along the screen's top edge, which the guide's buttons must leave in sight.
        std::vector<std::pair<const char*, Engine::Rect>> bars;
        for (const auto& [what, path] : {std::pair{"the pause button", "btnPause"}, std::pair{"the score", "bgScore"},
                                         std::pair{"the heart", "topInfo/heart"}}) {
            const std::optional<Engine::Rect> bar = Around({path});
            ASSERT_TRUE(bar) << path;
            bars.emplace_back(what, *bar);
        }
        int marks = 0, skips = 0;
        for (int step = 0; step < steps; ++step) {
            SCOPED_TRACE(step);
            GoToStep(step);
            Step();
            const std::optional<Engine::Rect> panel =
                seen(overlay->FindDescendant("panelMessage30")) ? seen(overlay->FindDescendant("panelMessage30"))
                                                                 : seen(overlay->FindDescendant("panelMessage25"));
            if (const std::optional<Engine::Rect> mark = seen(overlay->FindDescendant("nextStepImage"))) {
                ++marks;
                ASSERT_TRUE(panel);
                EXPECT_TRUE(inside(*mark, *panel)) << "the next mark stands outside the words' panel";
                // In the panel's lower right quarter, where the reading ends.
                EXPECT_GT(mark->x, panel->x + panel->width / 2);
                EXPECT_LT(mark->YMax(), panel->y + panel->height / 2);
            }
            const std::optional<Engine::Rect> skip = seen(overlay->FindDescendant("skipButton"));
            if (!skip) continue;
            ++skips;
            EXPECT_TRUE(inside(*skip, Engine::HitTest::ScreenRect(overlay->Placement())));
            for (const auto& [what, bar] : bars) EXPECT_FALSE(skip->Overlaps(bar)) << "the skip button covers " << what;
            if (panel) EXPECT_FALSE(skip->Overlaps(*panel)) << "the skip button covers the words";
            const Engine::Rect window = Window();
            if (window.width > 0 && window.height > 0) {
                EXPECT_FALSE(skip->Overlaps(window)) << "the skip button covers what the step lights";
            }
        }
        EXPECT_GT(marks, 0);
        EXPECT_EQ(skips, steps);
        OpenPlayScreen();
        ASSERT_TRUE(view);
    }
}

TEST_P(LessonSpotlights, TheLongNotesLessonSpeaksOnlyOnceItsNoteStandsInTheLanes) {
    ASSERT_TRUE(view);
    view->PlayTutorial(TutorialCode::IN_GAME_3);
    const Handle<TutorialSequencer> sequencer = Sequencer();
    ASSERT_TRUE(sequencer);
    const Handle<Engine::Node> box = TutorialBlindRoot::Instance()->GetNode()->FindDescendant("messageBoxRtf");
    const Handle<Engine::Node> note = sequencer->GetNode()->FindDescendant("longNote");
    const auto lanes = [] { return *Around({"track/lanes"}); };
    // While the note comes down the guide says nothing, and touches do not hurry it.
    bool seenComing = false;
    for (int frame = 0; frame < 240 && sequencer->StateIndex() == 0; ++frame) {
        EXPECT_FALSE(box->IsActiveInHierarchy());
        if (note->IsActiveInHierarchy()) {
            seenComing =
                seenComing || !InGameTutorial::StandsInLanes(Engine::HitTest::ScreenRect(note->Placement()), lanes());
        }
        if (frame % 20 == 10) sequencer->TouchNext();
        Step();
    }
    EXPECT_TRUE(seenComing);
    ASSERT_EQ(sequencer->StateIndex(), 1);
    game.WaitWhile([&] { return box->IsActiveInHierarchy() ? "" : "the guide has not spoken"; });
    // It speaks of a note that stands in the second lane, above the judge line.
    EXPECT_EQ(Driver::Sight::TextOf(*box), Locale::Get(74000021));
    const Engine::Rect standing = Engine::HitTest::ScreenRect(note->Placement());
    EXPECT_TRUE(InGameTutorial::StandsInLanes(standing, lanes()));
    EXPECT_TRUE(InGameTutorial::StandsInLanes(*Around({"longNote/note/pulse"}), *Around({"track/lanes/lane1"})));
    EXPECT_GT(standing.y, Around({"track/judgeLine/bars"})->YMax());
    view->Close();
}

}
