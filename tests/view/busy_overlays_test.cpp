/*
 * Tests the overlays that cover the screen while something is busy: wait handles, the loading
 * indicator, the spinner, the touch block and the loading view. The tests drive static calls,
 * advance frames, and then read the named nodes, the callbacks' records and the notices sent. Much
 * of the behaviour depends on time, so steps are chosen to fall just before or after a delay or
 * fade. TakeNotices empties its record, so each check sees what was sent since the last one.
 */
#include "engine/scene/frame_time.h"
#include "tests/view/overlay_test.h"
#include "view/overlays/loading_indicator.h"
#include "view/overlays/loading_view.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/overlays/touch_block_view.h"
#include "view/overlays/wait.h"

namespace {

using namespace Program;
using namespace View;
using Engine::FrameTime;
using View::Wait;

using BusyOverlaysTest = OverlayTest;

// Keeps the progress seen at each callback, so a test can check both how often it was called and
// with what value.
struct Ends : Object {
    void Note(const Ref<Wait::Handle>& handle) { progress.Add(handle->Progress()); }
    List<float> progress;
};

TEST_F(BusyOverlaysTest, AWaitHandleRunsOnRealTimeAndTheOverlayGoesWithTheLast) {
    const auto ends = MakeRef<Ends>();
    // With game time stopped, the handles can finish by real time alone.
    FrameTime::SetScale(0);
    Wait::Active(0, false, {ends, &Ends::Note});
    const auto timer = Wait::FireActive(0.1f, false, false, {ends, &Ends::Note});
    EXPECT_TRUE(Wait::IsActive());
    EXPECT_FALSE(Named("lockObject")->IsActiveSelf());

    Step();
    // A handle of zero length ends on the first step and reports 1, while the 0.1 second one keeps
    // the overlay up.
    EXPECT_EQ(ends->progress, List<float>({1}));
    EXPECT_TRUE(Wait::IsActive());
    StepSeconds(0.1f);
    FrameTime::SetScale(1);
    EXPECT_EQ(ends->progress, List<float>({1, 1}));
    EXPECT_FALSE(Wait::IsActive());
    // The timer has already ended, so there is nothing left to stop.
    EXPECT_FALSE(Wait::Stop(timer, true));
    EXPECT_EQ(TakeNotices(), "");
}

TEST_F(BusyOverlaysTest, ProgressRisesEachFrameAndEndsAtOne) {
    const auto ends = MakeRef<Ends>();
    Wait::ActiveWithProgress(2, false, {ends, &Ends::Note});
    StepSeconds(2.1f);
    ASSERT_GT(ends->progress.Count(), 100);
    EXPECT_EQ(ends->progress.Last(), 1);
    EXPECT_TRUE(std::is_sorted(ends->progress.begin(), ends->progress.end()));
    // The end value is reported once; the frames left after the two seconds bring no further
    // callback.
    EXPECT_EQ(std::count(ends->progress.begin(), ends->progress.end(), 1.0f), 1);
}

TEST_F(BusyOverlaysTest, TheLockLabelShowsWhileAnyLockedHandleRuns) {
    const auto label = Named("lockObject");
    // The length is far beyond the test's run, so these handles end by Stop and not by time.
    const auto first = Wait::Active(9'999'999, true, nullptr);
    const auto second = Wait::Active(9'999'999, true, nullptr);
    EXPECT_TRUE(label->IsActiveSelf());
    // Two locked handles send a single 7774+, and the matching 7774- comes when the last one
    // stops.
    EXPECT_EQ(TakeNotices(), "7774+");

    EXPECT_TRUE(Wait::Stop(first, false));
    EXPECT_TRUE(label->IsActiveSelf());
    EXPECT_TRUE(Wait::Stop(second, false, true));
    EXPECT_FALSE(label->IsActiveSelf());
    EXPECT_FALSE(Wait::IsActive());
    EXPECT_EQ(TakeNotices(), "7774-");

    // StopAll sends 7774- even when no handle is running.
    Wait::StopAll(false);
    EXPECT_EQ(TakeNotices(), "7774-");
}

TEST_F(BusyOverlaysTest, ACallbackMayStopTheNextHandleOrStartAnother) {
    List<std::string> calls;
    Ref<Wait::Handle> later;
    // The lambda captures later by reference because that handle is created after this one.
    // Stopping it here must keep "second" from being called in the same pass, and "third", started
    // during the pass, waits for the next step.
    const auto first = Wait::Active(0, false, [&](const Ref<Wait::Handle>&) {
        calls.Add("first");
        Wait::Stop(later, false);
        Wait::Active(0, false, [&](const Ref<Wait::Handle>&) { calls.Add("third"); });
    });
    later = Wait::Active(0, false, [&](const Ref<Wait::Handle>&) { calls.Add("second"); });
    Step();
    EXPECT_EQ(calls, List<std::string>({"first"}));
    EXPECT_TRUE(Wait::IsActive());
    Step();
    EXPECT_EQ(calls, List<std::string>({"first", "third"}));

    const auto stopped = Wait::Active(5, true, [&](const Ref<Wait::Handle>& handle) {
        calls.Add(ToText(handle->Progress()));
    });
    Wait::Active(5, false, [&](const Ref<Wait::Handle>&) { calls.Add("all"); });
    // No step has passed since these two started, yet the stopped handle reports progress 1, and
    // the callbacks run in the order of starting.
    Wait::StopAll(true, true);
    EXPECT_EQ(Join(" ", calls), "first third 1 all");
    EXPECT_FALSE(Wait::IsActive());
}

struct Work : Object {
    bool IsDone() const { return FrameTime::RealNow() >= doneAt; }
    float doneAt = 0;
};

TEST_F(BusyOverlaysTest, TheLoadingIndicatorWaitsItsDelayAndGoesWhenTheWorkIsDone) {
    EXPECT_THROW(LoadingIndicator::On(nullptr), ArgumentNullException);
    const auto quick = MakeRef<Work>();
    // The work ends at 0.5, before the delay of 1 is over, so the indicator never appears and no
    // notice is sent.
    quick->doneAt = FrameTime::RealNow() + 0.5f;
    LoadingIndicator::On({quick, &Work::IsDone}, 1);
    StepSeconds(1.5f);
    EXPECT_FALSE(LoadingIndicator::IsActive());
    EXPECT_FALSE(Named("LoadingIndicator")->IsActiveSelf());
    EXPECT_EQ(TakeNotices(), "");

    const auto slow = MakeRef<Work>();
    // The work ends at 2 with a delay of 1: still hidden at 0.9, shown at 1.1, and switched off by
    // 2.1. The node itself stays active until the outro has played, so IsActive and the node's
    // state differ for a while.
    slow->doneAt = FrameTime::RealNow() + 2;
    LoadingIndicator::On({slow, &Work::IsDone}, 1);
    StepSeconds(0.9f);
    EXPECT_FALSE(LoadingIndicator::IsActive());
    StepSeconds(0.2f);
    EXPECT_TRUE(LoadingIndicator::IsActive());
    EXPECT_EQ(TakeNotices(), "7775+");
    StepSeconds(1);
    EXPECT_FALSE(LoadingIndicator::IsActive());
    EXPECT_TRUE(Named("LoadingIndicator")->IsActiveSelf()) << "the outro plays";
    StepSeconds(0.5f);
    EXPECT_FALSE(Named("LoadingIndicator")->IsActiveSelf());
    EXPECT_EQ(TakeNotices(), "7775-");
}

TEST_F(BusyOverlaysTest, AShorterDelayBringsTheIndicatorSooner) {
    const auto work = MakeRef<Work>();
    // Far enough ahead that the work does not finish during the test.
    work->doneAt = 1e9f;
    LoadingIndicator::On({work, &Work::IsDone}, 2);
    StepSeconds(0.2f);
    // The new delay counts from this call: made at 0.2, it is due at 0.7, so the indicator is
    // hidden at 0.65 and shown at 0.75. The first delay would have lasted until 2.
    LoadingIndicator::SetActiveWithDelay(true, 0.5f);
    StepSeconds(0.45f);
    EXPECT_FALSE(LoadingIndicator::IsActive());
    StepSeconds(0.1f);
    EXPECT_TRUE(LoadingIndicator::IsActive());

    LoadingIndicator::Close(true);
    StepSeconds(1);
    LoadingIndicator::On({work, &Work::IsDone}, 2);
    Step();
    // A delay of zero shows the indicator within the call. The three seconds after it run past the
    // replaced delay of 2, which must not send a second 7775+.
    LoadingIndicator::SetActiveWithDelay(true, 0);
    EXPECT_TRUE(LoadingIndicator::IsActive());
    StepSeconds(3);
    EXPECT_EQ(TakeNotices(), "7775+ 7775- 7775+");
}

TEST_F(BusyOverlaysTest, SwitchingOffDuringTheIntroPlaysTheOutroFromTheMirroredPoint) {
    List<std::string> calls;
    LoadingIndicator::SetIntroDone([&] { calls.Add("intro"); });
    LoadingIndicator::SetOutroDone([&] { calls.Add("outro"); });
    const auto player = Named("LoadingIndicator")->GetComponent<Engine::ClipPlayer>();
    LoadingIndicator::On([] { return false; });
    Step(3);
    const float intro = player->State("Intro")->NormalizedTime();
    // These bounds keep the mirrored point clear of both the intro's own time and the end of the
    // outro, so the comparison below can tell them apart.
    ASSERT_GT(intro, 0.05f);
    ASSERT_LT(intro, 0.5f);

    LoadingIndicator::Close(true);
    EXPECT_EQ(calls, List<std::string>({"intro"}));
    // An intro stopped at 0.2 starts the outro at 0.8, so a half-shown indicator does not jump to
    // full view first. Close also calls the intro's callback at once, although the intro was cut
    // short.
    EXPECT_NEAR(player->State("Outro")->NormalizedTime(), 1 - intro, 0.01f);
    Step();
    EXPECT_TRUE(Named("LoadingIndicator")->IsActiveSelf());
    StepSeconds(0.3f);
    EXPECT_EQ(calls, List<std::string>({"intro", "outro"}));
    EXPECT_FALSE(Named("LoadingIndicator")->IsActiveSelf());
}

TEST_F(BusyOverlaysTest, TheSpinnerCountsItsRequestsAndAppearsAfterItsWait) {
    const auto view = Named("SimpleIndicatorView");
    const auto spinner = Named("indicator");
    SimpleIndicatorView::Show();
    SimpleIndicatorView::Show();
    SimpleIndicatorView::Hide();
    // Two shows and one hide leave one request, so the view is active at once while its spinner
    // still waits.
    EXPECT_TRUE(view->IsActiveSelf());
    EXPECT_FALSE(spinner->IsActiveSelf());
    StepSeconds(1.6f);
    EXPECT_TRUE(spinner->IsActiveSelf());

    SimpleIndicatorView::Hide(true);
    EXPECT_FALSE(view->IsActiveSelf());
    EXPECT_EQ(SimpleIndicatorView::ShowCount(), 0);

    SimpleIndicatorView::Helper helper;
    // However many shows the helper gets, it adds one to the shared count, and one hide out of
    // three does not take that away.
    for (int i = 0; i < 3; ++i) helper.Show();
    helper.Hide();
    EXPECT_EQ(SimpleIndicatorView::ShowCount(), 1);
    SimpleIndicatorView::Show();
    // The helper's request and the direct one make 2; the first Close brings it to 1, and the
    // second must not take away the direct request.
    helper.Close();
    helper.Close();
    EXPECT_EQ(SimpleIndicatorView::ShowCount(), 1);
    EXPECT_TRUE(view->IsActiveSelf());
    SimpleIndicatorView::Hide();
    EXPECT_FALSE(view->IsActiveSelf());
}

TEST_F(BusyOverlaysTest, TouchBlocksAreCountedAndNeverBelowNone) {
    const auto blocker = Named("TouchBlockView");
    EXPECT_FALSE(blocker->IsActiveSelf());
    // An unmatched release leaves the count at 0. Were it to fall to -1, the next three calls
    // would end at 0 and not 1, and the blocker would be hidden.
    TouchBlockView::Block(false);
    EXPECT_FALSE(TouchBlockView::IsBlock());
    TouchBlockView::Block(true);
    TouchBlockView::Block(true);
    TouchBlockView::Block(false);
    EXPECT_TRUE(blocker->IsActiveSelf());
    TouchBlockView::Close();
    EXPECT_FALSE(TouchBlockView::IsBlock());
    EXPECT_FALSE(blocker->IsActiveSelf());
}

}

namespace {

using namespace Program::View;

TEST_F(BusyOverlaysTest, TheLoadingViewFadesAndAReplacedCallbackIsCalledAtOnce) {
    List<std::string> calls;
    LoadingView::OnWithFade(true, [&] { calls.Add("in"); });
    EXPECT_TRUE(LoadingView::IsActive());
    // The view is already on, so this callback runs at once, while "in" stays pending until the
    // fade ends.
    LoadingView::OnWithFade(true, [&] { calls.Add("already"); });
    EXPECT_EQ(Join(" ", calls), "already");
    StepSeconds(0.5f);
    EXPECT_EQ(Join(" ", calls), "already in");

    LoadingView::OffWithFade([&] { calls.Add("out"); });
    Step();
    // A second fade-out takes over the callback: "out" is called right away so that its caller is
    // not left waiting, and "out again" comes at the end of the fade.
    LoadingView::OffWithFade([&] { calls.Add("out again"); });
    EXPECT_EQ(Join(" ", calls), "already in out");
    StepSeconds(0.5f);
    EXPECT_EQ(Join(" ", calls), "already in out out again");
    EXPECT_FALSE(LoadingView::IsActive());

    LoadingView::SetGaugeVisible(false);
    LoadingView::SetState(LoadingView::State::Loading);
    // Entering the Loading state must not bring back a gauge that was hidden before.
    EXPECT_FALSE(Named("gaugeFX")->IsActiveSelf());
    LoadingView::SetProgress(1.5f);
    // Progress is capped at 1, so 1.5 reads back as 1.
    EXPECT_EQ(LoadingView::Progress(), 1);
}

}
