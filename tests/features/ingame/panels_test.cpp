/*
 * Drives the pause, intro and second chance panels straight from their templates, without a
 * running play. Each test opens a panel with counting callbacks, presses buttons or lets time
 * pass, and then looks at the counters and at named nodes in the panel's tree. Fades and the intro
 * run on stepped time, so the step lengths are part of what is being tested. The node names and
 * the template names must match the installed templates.
 */
#include <gtest/gtest.h>

#include "content/services/locale.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/ingame/screens/popups/game_pop_continue.h"
#include "features/ingame/screens/popups/game_pop_intro.h"
#include "features/ingame/screens/popups/game_pop_pause.h"
#include "tests/support/engine_test.h"

namespace Program::View::InGameUI {
namespace {

using Program::InGame::InGameMode;

// Opens the locale service before a test loads its panel and closes it after the test body, so
// that one test's service does not stay open into the next.
class PanelsTest : public EngineTest {
protected:
    PanelsTest() { Model::Service::Content::Locale::Open(); }
    ~PanelsTest() override { Model::Service::Content::Locale::Close(); }

    template <class Panel>
    Handle<Panel> Make(std::string_view name) {
        return Load<Panel>("<Use template=\"ingame/" + std::string(name) + "\"/>");
    }
    // A missing node counts as not active, so a false result alone does not tell a hidden node
    // from one that was never there.
    static bool Active(const Handle<Engine::Component>& panel, std::string_view name) {
        const Handle<Engine::Node> node = panel->GetNode()->FindDescendant(name);
        return node && node->IsActiveInHierarchy();
    }
    // Unlike Active, this needs the node and its text component to exist, since neither lookup is
    // checked.
    static std::string Text(const Handle<Engine::Component>& panel, std::string_view name) {
        return panel->GetNode()->FindDescendant(name)->GetComponent<Engine::Text>()->GetText();
    }
};

TEST_F(PanelsTest, ThePauseFadesOutAfterResumeAndComesBackAtOnce) {
    const auto pause = Make<GamePopPause>("pop_pause");
    int resumed = 0, stopped = 0, retried = 0;
    pause->Open("챕터 1", "쉬움", "첫걸음", "누보", {[&] { ++resumed; }}, {[&] { ++stopped; }}, {[&] { ++retried; }});
    EXPECT_EQ(Text(pause, "labelTitle"), "첫걸음");
    EXPECT_FALSE(pause->IsShown());
    pause->ViewPopup(true);
    EXPECT_TRUE(pause->IsShown());

    // OnClick() returns the button's callback and the second pair of parentheses runs it, so no
    // pointer input is involved.
    pause->GetNode()->FindDescendant("btnResume")->GetComponent<Engine::Button>()->OnClick()();
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(pause->IsShown()); // fading out
    StepSeconds(0.1f);
    pause->ViewPopup(true); // back before the fade has ended
    // Half a second is enough for a whole fade, as the last close below shows. If the interrupted
    // fade were still running, it would hide the panel within this step.
    StepSeconds(0.5f);
    EXPECT_TRUE(pause->IsShown());
    pause->ViewPopup(false);
    StepSeconds(0.5f);
    EXPECT_FALSE(pause->IsShown());
    EXPECT_EQ(stopped + retried, 0);
}

TEST_F(PanelsTest, TheFirstLessonsPauseHasNoWayOut) {
    const auto pause = Make<GamePopPause>("pop_pause");
    // Empty texts and null callbacks are accepted here, because this test looks only at the button
    // states and presses nothing.
    pause->Open("", "", "", "", nullptr, nullptr, nullptr);
    pause->ViewPopup(true);
    pause->SetActiveExitButtons(false);
    const auto button = [&](std::string_view name) {
        return pause->GetNode()->FindDescendant(name)->GetComponent<Engine::Button>();
    };
    EXPECT_FALSE(button("btnStop")->Interactable());
    EXPECT_FALSE(button("btnRestart")->Interactable());
    EXPECT_TRUE(button("btnResume")->Interactable());
    // Each locked button has a companion object that is active just while the button cannot be
    // used; the two must change together in both directions.
    EXPECT_TRUE(Active(pause, "objStopDisable"));
    EXPECT_TRUE(Active(pause, "objRestartDisable"));
    pause->SetActiveExitButtons(true);
    EXPECT_TRUE(button("btnStop")->Interactable());
    EXPECT_FALSE(Active(pause, "objStopDisable"));
}

TEST_F(PanelsTest, TheIntroShowsItsModesLayerAndReportsOnce) {
    const auto intro = Make<GamePopIntro>("pop_intro");
    int done = 0;
    intro->Open(InGameMode::Normal, "챕터 1", "쉬움", "첫걸음", "누보", "", "", {[&] { ++done; }});
    intro->PlayIntro();
    EXPECT_TRUE(Active(intro, "labelStageChapter"));
    EXPECT_TRUE(Active(intro, "ribbon"));
    EXPECT_EQ(Text(intro, "labelStageTitle"), "첫걸음");
    // The report comes between 1 s and 2.5 s after PlayIntro, and by then the panel has hidden
    // itself.
    StepSeconds(1);
    EXPECT_EQ(done, 0);
    StepSeconds(1.5f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(intro->IsShown());

    // A season play hides the chapter; a ranked one shows the one symbol of its rule.
    intro->Open(InGameMode::Streaming, "챕터 1", "쉬움", "첫걸음", "누보", "", "", nullptr);
    intro->PlayIntro();
    Step();
    EXPECT_FALSE(Active(intro, "labelStageChapter"));
    EXPECT_FALSE(Active(intro, "ribbon"));
    // A story play without a chapter line leaves no empty ribbon either.
    intro->Open(InGameMode::Normal, "", "쉬움", "첫걸음", "누보", "", "", nullptr);
    intro->PlayIntro();
    Step();
    EXPECT_FALSE(Active(intro, "ribbon"));
    EXPECT_TRUE(Active(intro, "labelStageTitle"));
    intro->Open(InGameMode::RankChange, "", "보통", "별", "누보", "바꾸기", "설명", nullptr);
    intro->PlayIntro();
    Step();
    // The same panel is opened again for a ranked play, and the story layer must be gone from the
    // tree, not just hidden: the lookup itself finds nothing.
    EXPECT_FALSE(intro->GetNode()->FindDescendant("GamePopIntro_Stage"));
    EXPECT_EQ(Text(intro, "labelRankMode"), "바꾸기");
    EXPECT_TRUE(Active(intro, "objStar"));
    for (std::string_view other : {"objHeart", "objNote", "objClover"}) EXPECT_FALSE(Active(intro, other)) << other;
}

TEST_F(PanelsTest, GivingUpLocksTheSecondChanceUntilItIsOfferedAgain) {
    const auto offer = Make<GamePopContinue>("pop_continue");
    int continued = 0, gaveUp = 0;
    offer->Show({[&] { ++continued; }}, {[&] { ++gaveUp; }});
    EXPECT_TRUE(offer->IsShown());
    EXPECT_FALSE(offer->IsButtonLocked());
    // The first press reports and locks the panel. The second press and the continue press then
    // hit the lock, so gaveUp stays at 1 and continued at 0.
    offer->OnButtonClickGiveUp();
    offer->OnButtonClickGiveUp();
    offer->OnButtonClickContiniue(); // no dialog: the panel is locked
    EXPECT_EQ(gaveUp, 1);
    EXPECT_EQ(continued, 0);
    EXPECT_FALSE(offer->IsShown());
    EXPECT_TRUE(offer->IsButtonLocked());
    // The lock outlives the hidden panel; Activate is what lifts it for the next offer.
    offer->Activate();
    EXPECT_FALSE(offer->IsButtonLocked());
}

}
}
