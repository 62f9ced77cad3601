/*
 * Checks the plain fade, the tip fade and the silhouette fade, each of which covers the screen,
 * calls back, and later uncovers it. Tests start a transition, move time on with StepSeconds, and
 * compare the state and the recorded callbacks with what is due at that moment. The plain and
 * silhouette tests also read the notices, which show one + and one - for a whole cover and
 * uncover. Transitions of length zero finish inside the call, so no step is needed for them.
 */
#include <cmath>
#include <numbers>
#include <set>

#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"
#include "tests/view/overlay_test.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "view/overlays/silhouette_fade.h"

namespace {

using namespace Program;
using namespace View;
using Engine::Color;

using FadesTest = OverlayTest;

TEST_F(FadesTest, ALengthOfNothingCoversAndUncoversWithinTheCall) {
    List<std::string> calls;
    Fade::Out(Color::Black(), 0, Fade::FadeType::Default, [&] { calls.Add("out"); });
    EXPECT_EQ(calls, List<std::string>({"out"}));
    EXPECT_TRUE(Fade::IsActive());
    EXPECT_EQ(Fade::GetColor(), Color::Black());
    EXPECT_EQ(Fade::GetState(), FadeState::None);

    EXPECT_TRUE(Fade::In(0, [&] { calls.Add("in"); }));
    EXPECT_EQ(calls, List<std::string>({"out", "in"}));
    EXPECT_FALSE(Fade::IsActive());
    EXPECT_EQ(TakeNotices(), "7772+ 7772-");

    // The screen is already uncovered, so In returns false, but it still calls back at once
    // despite its length, and a caller that waits for the callback goes on.
    EXPECT_FALSE(Fade::In(0.35f, [&] { calls.Add("nothing covered"); }));
    EXPECT_EQ(calls.Last(), "nothing covered");
}

TEST_F(FadesTest, AReplacedOrClosedFadeNeverCallsBack) {
    List<std::string> calls;
    Fade::Out(Color::Black(), Fade::DEFAULT_OUT_TIME, Fade::FadeType::Default, [&] { calls.Add("first"); });
    StepSeconds(0.1f);
    // The second Out starts while the first is still running and takes its place. The first
    // callback is dropped for good, so code that depends on it must not be replaced in this way.
    Fade::Out(Color::Black(), Fade::SLOW_OUT_TIME, Fade::FadeType::Default, [&] { calls.Add("second"); });
    StepSeconds(0.3f);
    EXPECT_TRUE(calls.IsEmpty());
    EXPECT_TRUE(Fade::IsRunning());
    StepSeconds(0.3f);
    EXPECT_EQ(calls, List<std::string>({"second"}));

    Fade::In(Fade::DEFAULT_IN_TIME, [&] { calls.Add("in"); });
    StepSeconds(0.1f);
    EXPECT_NEAR(Fade::GetColor().a, 0.7f, 0.06f);
    Fade::Close();
    StepSeconds(1);
    EXPECT_EQ(calls, List<std::string>({"second"}));
    EXPECT_FALSE(Fade::IsActive());
    // Two calls to Out gave a single +, because the second one replaced a cover that had already
    // begun. Close supplies the matching - although it skips the callback of In.
    EXPECT_EQ(TakeNotices(), "7772+ 7772-");
}

TEST_F(FadesTest, TheTipFadeCoversBeforeThePlainOneGoes) {
    Fade::Out(Color::Black(), 0, Fade::FadeType::Default);
    Fade::GetTipFade()->SetTipText("노래를 끝까지 들어 보세요.");
    Fade::Out(Color::Black(), 0.4f, Fade::FadeType::TipFade);
    StepSeconds(0.2f);
    // Halfway through the 0.4 seconds the tip fade is at alpha 0.5. If the plain fade went now,
    // the screen behind would show through, so it stays active until the tip fade covers fully.
    EXPECT_TRUE(Named("defaultFade")->IsActiveSelf());
    EXPECT_NEAR(Named("tipFade")->GetComponent<Engine::CanvasGroup>()->Alpha(), 0.5f, 0.06f);
    StepSeconds(0.3f);
    EXPECT_FALSE(Named("defaultFade")->IsActiveSelf());
    EXPECT_TRUE(Named("tipFade")->IsActiveSelf());
    EXPECT_EQ(Fade::GetTipFade()->TipText(), "노래를 끝까지 들어 보세요.");

    bool shown = false;
    FadeHelper::ShowTipFade(0, [&] { shown = true; });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Fade::In(0));
    EXPECT_FALSE(Named("tipFade")->IsActiveSelf());
}

TEST_F(FadesTest, EveryTipOfTheConfiguredRangeComesUpAndNoneBeyond) {
    std::set<int64_t> drawn;
    // Both ends of the range can be drawn. With five ids drawn evenly, the chance that 500 draws
    // miss one is about 1 in 10^48, so the test does not fail by luck.
    for (int i = 0; i < 500; ++i) drawn.insert(FadeHelper::RandomTipId(100, 104));
    EXPECT_EQ(drawn, std::set<int64_t>({100, 101, 102, 103, 104}));
    // A range of one value gives that value, even at the lowest int64_t, and a range whose end
    // lies before its start gives the start.
    EXPECT_EQ(FadeHelper::RandomTipId(INT64_MIN, INT64_MIN), INT64_MIN);
    EXPECT_EQ(FadeHelper::RandomTipId(7, 3), 7);
}

/// Twice the larger half of the screen.
float LargeSize() { return static_cast<float>(Engine::Screen::Height()); }

TEST_F(FadesTest, TheSilhouetteShrinksToNothingAndGrowsBack) {
    const auto star = Named("star")->GetComponent<Engine::Image>();
    const auto corner = Named("topLeft")->GetTransform();
    List<std::string> calls;
    SilhouetteFade::Show(0.35f, [&] { calls.Add("shown"); });
    StepSeconds(0.175f);
    EXPECT_NEAR(star->GetColor().a, 1, 0.05f);
    // The star starts at twice the screen height and shrinks along a sine curve. At half time
    // sin(pi / 4) = 0.707 of the way is done, which leaves 0.293 of the size.
    EXPECT_NEAR(star->GetTransform()->SizeDelta().x / (2 * LargeSize()), 1 - std::sin(std::numbers::pi_v<float> / 4), 0.03f);
    // The hole is wider than the screen here, so the corner's width runs below zero rather than stopping at it.
    EXPECT_NEAR(corner->SizeDelta().x, Engine::Screen::Width() * 0.5f - star->GetTransform()->SizeDelta().x / 2, 0.5f);
    EXPECT_LT(corner->SizeDelta().x, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(calls, List<std::string>({"shown"}));
    EXPECT_EQ(star->GetTransform()->SizeDelta(), Engine::Vector2());
    // With the hole closed, the corner panel measures half the screen in both directions, so it
    // covers its whole quarter.
    EXPECT_EQ(corner->SizeDelta(), Engine::Screen::Size() * 0.5f);
    EXPECT_TRUE(SilhouetteFade::IsActive());

    SilhouetteFade::Hide(0.35f, [&] { calls.Add("hidden"); });
    StepSeconds(0.15f);
    // The star stays opaque while the hole grows and is transparent only at the end.
    EXPECT_EQ(star->GetColor().a, 1);
    StepSeconds(0.25f);
    EXPECT_EQ(star->GetColor().a, 0);
    EXPECT_NEAR(star->GetTransform()->SizeDelta().x, 2 * LargeSize(), 1);
    EXPECT_FALSE(SilhouetteFade::IsActive());
    EXPECT_EQ(TakeNotices(), "7772+ 7772-");

    SilhouetteFade::Hide(0.35f, [&] { calls.Add("nothing to hide"); });
    EXPECT_EQ(calls.Last(), "nothing to hide");
}

TEST_F(FadesTest, ATransitionStartedInTheCallbackRunsToItsEnd) {
    List<std::string> calls;
    // Each callback starts the next transition while the previous one is just ending. The ending
    // one must therefore finish its own bookkeeping before it calls back, or it would wipe out the
    // state of its successor.
    SilhouetteFade::Show(0.2f, [&] {
        calls.Add("shown");
        SilhouetteFade::Hide(0.2f, [&] {
            calls.Add("hidden");
            SilhouetteFade::Show(0, [&] { calls.Add("shown again"); });
        });
    });
    StepSeconds(0.25f);
    EXPECT_EQ(calls, List<std::string>({"shown"}));
    EXPECT_TRUE(SilhouetteFade::IsRunning());
    // The hide ends in this step, and the Show of length zero in its callback completes within the
    // same call, so two entries arrive together.
    StepSeconds(0.25f);
    EXPECT_EQ(calls, List<std::string>({"shown", "hidden", "shown again"}));
    EXPECT_TRUE(SilhouetteFade::IsActive());
    EXPECT_FALSE(SilhouetteFade::IsRunning());
}

}
