/*
 * Checks how the code adapts to the size, safe area and sleep setting of a screen. A test usually
 * sets a resolution first and then asks a helper or starts a pass over the Responsive components,
 * which does not happen by itself here. Screen and several of the helpers are static, so the calls
 * within a test build on the state left by the ones before.
 */
#include "engine/render/screen.h"

#include "foundation/screen/canvas_extension.h"
#include "foundation/screen/resolution_checker.h"
#include "foundation/screen/responsive_uv.h"
#include "foundation/screen/responsive_visible.h"
#include "foundation/screen/screen_area.h"
#include "foundation/screen/screen_reducer.h"
#include "foundation/screen/sleep_timeout_wrapper.h"
#include "platform/bridge/screen_saver.h"
#include "tests/support/engine_test.h"

namespace Extension::Lumo3D {
namespace {

using namespace LumoExtension;
using ScreenAdaptationTest = EngineTest;

template <int order>
struct Probe : Responsive {
    int Order() const override { return order; }
    // The delegate is assigned only after AddComponent has returned, so it may still be empty when
    // a resize arrives.
    void OnResize() override { onResize.CallIfSet(); }

    Delegate<void()> onResize;
};

template <int order>
Handle<Probe<order>> AddProbe(Delegate<void()> onResize) {
    const auto probe = Node::Create("probe")->AddComponent<Probe<order>>();
    probe->onResize = std::move(onResize);
    return probe;
}

TEST_F(ScreenAdaptationTest, APassGoesByOrderAndSurvivesHandlersThatWakeAndDestroy) {
    std::string trace;
    Handle<Component> victim;
    // Added first but with the highest order, so its place at the end of the trace comes from
    // sorting.
    AddProbe<10>([&] { trace += "last"; });
    AddProbe<1>([&] {
        trace += "first ";
        // The victim has the same order and is still waiting for its turn, so it must be skipped.
        // It is captured by reference because it is assigned only further down.
        victim->GetNode()->DestroyNow();
        AddProbe<1>([&] { trace += "same "; });
        // Order 7 is still ahead in the running pass, so this one is called, unlike the new one of
        // order 1.
        AddProbe<7>([&] { trace += "woken "; });
    });
    victim = AddProbe<1>([&] { trace += "victim "; });
    Responsive::UpdateViews();
    // Nothing was resized in between, so the second call adds nothing to the trace.
    Responsive::UpdateViews();
    EXPECT_EQ(trace, "first woken last");
}

TEST_F(ScreenAdaptationTest, ANodeThatWasSwitchedOffForItsAspectComesBack) {
    const auto view =
        Load<ResponsiveVisible>(R"(<ResponsiveVisible name="view" startAspectRatio="0.5" endAspectRatio="0.6"/>)");
    // 1080 / 2340 = 0.46 lies outside 0.5 to 0.6 and 1080 / 1920 = 0.5625 inside. The inactive
    // node must still be reached by the second pass.
    for (const auto& [height, isActive] : {std::pair(2340, false), {1920, true}}) {
        Screen::SetResolution(1080, height);
        Responsive::UpdateViews();
        EXPECT_EQ(view->IsActivated(), isActive);
    }
}

TEST_F(ScreenAdaptationTest, SafeAreasBecomeOffsetsInDesignUnits) {
    Screen::SetResolution(2400, 1080);
    // 1080 / 720 = 1.5 pixels make one design unit, so 2400 pixels become 1600.
    EXPECT_EQ(GetCalculatedSafeAreaRect({1280, 720}), Rect(0, 0, 1600, 720));
    // x and y tell how far the area lies off centre. The margins of 80 are equal, and the -1 is
    // what rounding to whole units leaves.
    EXPECT_EQ(GetCalculatedSafeAreaRect({80, 0, 2240, 1080}, {1280, 720}), Rect(-1, 0, 1493, 720));
    Screen::SetResolution(1080, 2400);
    // 63 / 1.5 = 42 units lie below, while (1600 - 1518) / 2 = 41 would be centred, hence 1.
    EXPECT_EQ(GetCalculatedSafeAreaRect({0, 63, 1080, 2277}, {720, 1280}), Rect(0, 1, 720, 1518));
    // The area is stored as fractions of the screen, so it follows a change of resolution: 84 /
    // 2400 * 1800 = 63.
    Screen::SetSafeArea({0, 84 / 2400.0f, 1, 2316 / 2400.0f});
    Screen::SetResolution(810, 1800);
    EXPECT_EQ(ScreenSafeAreaRect(), Rect(0, 63, 810, 1737));
}

TEST_F(ScreenAdaptationTest, AnElementsRectangleCountsFromTheScreensCentre) {
    Screen::SetResolution(540, 960);
    const auto canvas = Load(R"(<Canvas name="ui"><Node name="box" at="100 0" size="40 80"/></Canvas>)");
    // The canvas is drawn at half scale: the centre 100 becomes 50, less half the width of 20
    // gives 40.
    EXPECT_EQ(CanvasExtension::GetScreenRect(canvas->Find("box")->GetTransform()), Rect(40, -20, 20, 40));
}

TEST_F(ScreenAdaptationTest, CroppingKeepsTheViewsAspect) {
    EXPECT_EQ(ResponsiveUv::GetCropedUvScale({100, 50}, {200, 200}), Vector2(1, 0.5f));
    // The view's aspect is 0.5 and the picture's is 2, so 0.5 / 2 = 0.25 of the width is shown at
    // full height.
    EXPECT_EQ(ResponsiveUv::GetCropedUvScale({50, 100}, {200, 100}), Vector2(0.25f, 1));
}

TEST_F(ScreenAdaptationTest, AReductionKeepsTheSystemsAspectAndCanBeUndone) {
    Screen::SetResolution(1170, 2532);
    ScreenReducer::InitOnetime();
    ScreenReducer::Resolutions() = {{877, 1899}, {1170, 2532}};
    ScreenReducer::Apply(0);
    ScreenReducer::Apply(1);
    ScreenReducer::Apply(2);
    EXPECT_EQ(TakeLog("BAD_RESOLUTION_IDX:2"), 1);
    // The height comes from the system's aspect and not from the list: 877 * 2532 / 1170 = 1897.9,
    // cut to 1897. The two later calls leave this size in place.
    EXPECT_EQ(ScreenSizeI(), Point2(877, 1897));
    // A second call must not take the reduced size for the original, or Restore would have nothing
    // to go back to.
    ScreenReducer::InitOnetime();
    ScreenReducer::Restore();
    EXPECT_EQ(ScreenSizeI(), Point2(1170, 2532));
}

TEST_F(ScreenAdaptationTest, TheCheckerReportsOnlyChanges) {
    int changes = 0;
    ResolutionChecker::Open([] { return ResolutionChecker::ScreenSize(Screen::Width(), Screen::Height()); },
                            {[&] { ++changes; }});
    ResolutionChecker::Update();
    Screen::SetResolution(1920, 1080);
    ResolutionChecker::Update();
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(ResolutionChecker::Current()->isLandscape);
}

TEST_F(ScreenAdaptationTest, SleepIsHandedBackAfterTheGraceTime) {
    SleepTimeoutWrapper::SetNeverSleep();
    SleepTimeoutWrapper::SetSystemSetting();
    // After 8 seconds sleep is still held off, after 16 it is allowed again; the change is seen
    // when UpdateSystemSetting runs.
    for (const bool isAllowed : {false, true}) {
        StepSeconds(8);
        SleepTimeoutWrapper::UpdateSystemSetting();
        EXPECT_EQ(ScreenSaver::IsAllowed(), isAllowed);
    }
}

}
}
