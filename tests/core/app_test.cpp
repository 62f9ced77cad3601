/*
 * Drives the whole application frame by frame through start, reset, suspend and quit, and checks
 * the order in which its parts stop and come back. Callbacks append words to one shared string, so
 * a single comparison shows which ran and in what order. The frame counts in the reset tests
 * belong together: closing happens in frame 21 and the new run is up by frame 31.
 */
#include "tests/support/app_test.h"

#include "core/app/alarm.h"
#include "core/app/app.h"
#include "core/app/app_impl.h"
#include "core/app/game_clock.h"
#include "core/app/restart.h"
#include "core/app/startup.h"
#include "core/app/versions.h"
#include "core/events/global_event_manager.h"
#include "core/scene/ui_utility.h"
#include "engine/input/event_system.h"
#include "engine/scene/scene.h"
#include "foundation/screen/screen_reducer.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "storage/preferences/preference.h"
#include "view/base/view_async.h"

namespace {

using namespace Program;
using namespace Core;
using namespace Model::Service;
using Implement::AppImpl;

class ApplicationTest : public AppTest {
protected:
    // The delegate holds its own reference to the string, so it stays valid even if it outlives
    // the fixture.
    Delegate<void()> Noting(std::string text) const {
        return [notes = notes, text] { *notes += text; };
    }
    std::string TakeNotes() { return std::exchange(*notes, ""); }

private:
    std::shared_ptr<std::string> notes = std::make_shared<std::string>();
};

// Never finishes by itself, so a dead handle means that something stopped it.
Task Forever() {
    while (true) co_await NextFrame();
}

TEST_F(ApplicationTest, StartsWithItsBuildSettings) {
    AddResource("Data/build.json", R"({"channel": 3, "manifestBaseUrl": "http://shipped"})");
    game.Build().releaseTarget = ReleaseTargetType::QA;
    // The build settings win over the shipped file: the address comes from here, while channel 3,
    // which is not set here, comes from the resource. Load must bring the same address back after
    // it was cleared.
    game.Build().manifestBaseUrl = "http://given";
    Start();
    EXPECT_EQ(Versions::ReleaseTarget(), ReleaseTargetType::QA);
    EXPECT_EQ(Versions::Channel(), 3);
    Versions::ClearManifestUrl();
    EXPECT_TRUE(Versions::IsEmptyManifest());
    Versions::Load();
    EXPECT_EQ(Versions::ManifestBaseUrl(), "http://given");
    EXPECT_EQ(ScreenReducer::Resolutions().Map([](const auto& each) { return each.Width(); }), List<int>({810, 540}));
}

TEST_F(ApplicationTest, AResetStopsTheRunAndStartsAFreshOne) {
    Start();
    GlobalEventManager::Regist(GlobalEvents::Category::System, GlobalEvents::SystemType::Reset, Noting("reset "));
    App::AddExtraCloseEvent("popup", Noting("replaced "));
    // The same key replaces the earlier callback, so "replaced " must never be noted.
    App::AddExtraCloseEvent("popup", Noting("closed "));
    // Due at once, but the reset comes before the next frame and has to drop it.
    Alarm::AddElapsedOfSecs(0, Noting("alarm "));
    const TaskHandle task = CoroutineTaskManager::AddTask(Forever());
    const auto signal = View::ViewAsync::GetSignal();
    AppImpl::SetEnableInput(false);
    EXPECT_FALSE(EventSystem::IsDelivering());
    STORAGE::Preference::SetInt("kept", 1);
    const int32_t restarts = Restart::Generation();
    ASSERT_TRUE(task);

    App::Reset();
    // For 20 frames only the reset event is heard, though the task is already stopped. Frame 21
    // runs the close callbacks and cancels the view signal, frame 30 is still restarting, and
    // frame 31 completes the new run.
    Step(20);
    EXPECT_EQ(TakeNotes(), "reset ");
    EXPECT_FALSE(task);
    Step();
    EXPECT_EQ(TakeNotes(), "closed ");
    EXPECT_TRUE(CancellableSignal::IsCancelled(signal));
    Step(9);
    EXPECT_TRUE(Restart::IsRestarting());
    Step();
    EXPECT_EQ(Restart::Generation(), restarts + 1);
    // Input was switched off before the reset, so the restart itself must have enabled it again.
    EXPECT_TRUE(AppImpl::EnableInput() && Present::CurrentPresent());
    EXPECT_EQ(Preferences::GetInt("kept"), 1);
    EXPECT_EQ(Scenes::FindComponents<Terminator>().Count(), 1);

    game.Quit();
    EXPECT_FALSE(App::IsOpened() || Present::IsOpened());
}

// A popup open as the program ends closes with its view, and its close may still use the services (the cell mix puts
// the input back through AppImpl): the app object under them must go before App closes, after a restart too.
TEST_F(ApplicationTest, TheRunningAppObjectGoesBeforeTheServicesCloseAtTheProgramsEnd) {
    for (const int restarts : {0, 1, 2}) {
        Start();
        for (int i = 0; i < restarts; ++i) SoftRestart();
        const Handle<Engine::Node> appObject = Startup::Instance()->AppObject();
        ASSERT_TRUE(appObject) << restarts;
        // Stays empty if the callback never runs, which the final comparison with false also
        // rejects.
        std::optional<bool> appObjectAtClose;
        App::AddExtraCloseEvent("probe", [&] { appObjectAtClose = static_cast<bool>(appObject); });
        game.Quit();
        EXPECT_EQ(appObjectAtClose, std::optional(false)) << restarts;
    }
}

TEST_F(ApplicationTest, ASecondResetNeverLeavesTheGameFrozen) {
    Start();
    // Interrupts the first reset at different stages: before any frame, during the wait, around
    // the closing in frame 21, and just before the end.
    for (const int frames : {0, 5, 20, 21, 22, 30}) {
        App::Reset();
        Step(frames);
        SoftRestart();
        game.WaitForPage("Blank");
        EXPECT_EQ(Scenes::FindComponents<Startup>().Count(), 1) << frames;
    }
}

TEST_F(ApplicationTest, OnlyAnAbsenceBeyondTheThresholdRestarts) {
    using GlobalEvents::SystemType;
    Start();
    GlobalEventManager::Regist(GlobalEvents::Category::System, SystemType::Suspend, Noting("suspend "));
    GlobalEventManager::Regist(GlobalEvents::Category::System, SystemType::Resume, Noting("resume "));
    App::RegistSuspendListener(Noting("listener "));
    AppImpl::SetOnAutoReset(Noting("auto "));

    // The threshold itself is still tolerated: 60 only resumes, while 61 further down restarts.
    game.Suspend(60);
    EXPECT_EQ(TakeNotes(), "suspend listener resume listener ");
    AppImpl::SetEnableAutoReset(false);
    game.Suspend(1000);
    EXPECT_FALSE(Restart::IsRestarting());
    // Throws away the notes of the long absence, so the next comparison covers the last one alone.
    TakeNotes();

    AppImpl::SetEnableAutoReset(true);
    game.Suspend(61);
    EXPECT_EQ(TakeNotes(), "suspend listener auto resume listener ");
    EXPECT_TRUE(Restart::IsRestarting());
}

TEST_F(ApplicationTest, AlarmsFireInOrderOnceUnlockedWhateverOneOfThemThrows) {
    Start();
    GameClock::SetSource(nullptr);
    const DateTime soon = GameClock::Now().AddSeconds(1);
    // Added first but due last. It notes "d" through a second alarm with no delay, which must
    // still fire in the same frame.
    Alarm::Add(soon.AddSeconds(1), [last = Noting("d")] { Alarm::AddElapsedOfSecs(0, last); });
    Alarm::Add(soon, Noting("a"));
    Alarm::Add(soon, [] { throw InvalidOperationException("broken alarm"); });
    Alarm::Remove(Alarm::Add(soon, Noting("b")));
    Alarm::Add(soon, Noting("c"));
    Alarm::AddElapsedOfSecs(100, Noting("late"));

    Alarm::SetLock(true);
    // By now all but the 100 second alarm are due. The lock holds them back without losing them,
    // so one frame after unlocking gives "acd": "b" was removed, and the throwing alarm does not
    // stop "c".
    StepSeconds(3);
    EXPECT_EQ(TakeNotes(), "");
    Alarm::SetLock(false);
    Step();
    EXPECT_EQ(TakeNotes(), "acd");
    EXPECT_EQ(TakeLog("broken alarm"), 1);
}

TEST(UiUtilityTest, BadTextsAreHarmless) {
    EXPECT_EQ(UiUtility::HexColor("#FF0000"), Color::Red());
    // Empty text, a missing hash sign and digits that are not hexadecimal all fall back to white.
    for (const char* text : {"", "red", "#GG0000"}) EXPECT_EQ(UiUtility::HexColor(text), Color::White());
    EXPECT_EQ(UiUtility::Clamp01("1.5"), "1");
    // Text that is not a number comes back unchanged.
    EXPECT_EQ(UiUtility::Clamp01("abc"), "abc");
    EXPECT_EQ(UiUtility::Clamp("-7", 0, 5), "0");
}

}
