#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "core/app/build_settings.h"
#include "engine/input/key.h"
#include "engine/math/vector.h"
#include "engine/scene/node.h"
#include "runtime/random.h"
#include "runtime/system/temporary_folder.h"
#include "runtime/time/clock.h"
#include "tests/driver/failure.h"
#include "tests/driver/log_watch.h"

namespace Driver {

class Session;

/// Lets a feature take part in every session, as the stand-in must. Define it at file scope:
/// `const SessionHook startServer(SessionHook::Moment::Open, &StartServer);`.
struct SessionHook {
    enum class Moment {
        /// Once, when the clock and the data folder are in place.
        Open,
        /// Before each start of the game, and around each end.
        BeforeLaunch,
        BeforeQuit,
        AfterQuit,
        /// When the clock has moved on and the frame has not run yet.
        BeforeFrame,
        Close,
    };

    SessionHook(Moment moment, void (*run)(Session&));
};

/// The whole game without a display, on virtual time, played through real input events. There is one at a time.
///
///     Driver::Session game({.firstPage = "Gallery"});
///     game.Launch();
///     game.Tap("okButton");
///     EXPECT_EQ(game.TextOf("countLabel"), "1");
///
/// Whatever takes a node's path waits for that node first, and throws Failure when it does not come.
class Session {
public:
    /// What one frame's step and painting took.
    struct FrameFigures {
        /// In real time, which on a busy machine includes the time that other processes had the processor.
        double seconds = 0;
        /// The main thread's own processor time, which the load of the machine hardly changes.
        double processorSeconds = 0;
        /// Of `seconds`, what the frame waited for answers from this machine after the game's own frame would have
        /// stopped waiting: the journeys' clock stands still, so that their answers are always taken in the frame.
        double heldSeconds = 0;
        size_t drawCalls = 0;
    };

    struct Options {
        /// Empty for a temporary one.
        std::filesystem::path dataFolder;
        uint64_t seed = 1;
        /// Empty for the page that the game itself starts with.
        std::string firstPage;
        /// Another scene runs without the application.
        std::string firstScene = "Startup";
        Program::Model::Service::BuildSettings build;
        /// When set, every frame is also painted into a draw list, and this hears what the step and the painting
        /// took and how many draw calls the list holds. For measuring: journeys leave it empty.
        std::function<void(const FrameFigures& frame)> measureFrame;
        /// Before each shot the game goes to the background for this long, and must come back to the same page.
        float awayBeforeShots = 0;
        /// The shot, counted from 1, before which the game restarts itself softly; the journey ends once a page is
        /// open again. 0 for none.
        int resetAtShot = 0;
        /// The screen that the game sees, as a phone of another shape would give it, such as "1080x2400"; the
        /// design size when empty. Shots keep its shape.
        std::string screen;
    };

    static constexpr float FrameSeconds = 1 / 60.0f;

    /// A screen's size written as "1080x2400", which the game then sees; throws Failure for anything else.
    static void SetScreen(std::string_view size);

    explicit Session(Options options);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    const std::filesystem::path& DataFolder() const { return options.dataFolder; }
    VirtualClock& Time() { return *clock; }
    LogWatch& Logged() { return log; }
    /// Seeded, and apart from the game's own source.
    Random& Dice() { return dice; }

    /// These count from the next launch on.
    Program::Model::Service::BuildSettings& Build() { return options.build; }
    void SetFirstPage(std::string name) { options.firstPage = std::move(name); }
    const std::string& FirstPage() const { return options.firstPage; }
    void SetFirstScene(std::string name) { options.firstScene = std::move(name); }
    void Launch();
    void Quit();
    void Restart();
    /// False before the launch, and once the game has quit.
    bool IsRunning() const { return isRunning; }
    /// Puts the game in the background for that long.
    void Suspend(float seconds);
    /// The chart clock of the open song, if a song is open.
    static std::optional<double> SongTime();

    /// Each frame waits, in real time, until no worker and no request is busy.
    void Step(int frames = 1);
    void Wait(float seconds);
    /// Steps until `obstacle` returns an empty text. When patience runs out, its last text is the failure.
    void WaitWhile(const std::function<std::string()>& obstacle);
    /// Until that page is open and no other is on its way.
    void WaitForPage(const std::string& name);
    /// How many virtual seconds any wait may take.
    void SetPatience(float seconds) { patience = seconds; }
    /// Runs at each turn of every wait, before it looks again, and may tap: it answers what can come up at any
    /// moment, such as the dialog of a failed call. It never runs inside itself.
    void SetInterlude(std::function<void(Session&)> run) { interlude = std::move(run); }

    /// The one visible node that the path means.
    Handle<Engine::Node> Find(std::string_view path);
    /// Where a finger lands on it, once it is uncovered, unlocked and (unless `untilStill` is false) has stopped
    /// moving.
    Engine::Vector2 Reach(std::string_view path, bool untilStill = true);
    std::string TextOf(std::string_view path);

    void Tap(std::string_view path) { TapAt(Reach(path)); }
    void TapAt(Engine::Vector2 point, float holdSeconds = 0);
    /// Quick taps on one spot, as an impatient finger gives them, whatever comes to cover it meanwhile: each is
    /// held for a frame, and each press comes `everySeconds` after the one before, or two frames, the soonest that
    /// one finger can press again.
    void TapsAt(Engine::Vector2 point, int times, float everySeconds);
    /// `distance` is in design units, y up. The finger rests before it lifts, unless it flings.
    void DragFrom(Engine::Vector2 point, Engine::Vector2 distance, bool flings = false);
    /// Positive notches scroll toward the end of a list.
    void WheelAt(Engine::Vector2 point, int notches);
    /// Into whatever has the keyboard. Hangul arrives as it does from an input method.
    void Type(std::string_view text);
    void Press(Engine::Key key);

    /// Draws the screen into `shots/NAME.png` in the data folder, and gives that path.
    std::filesystem::path Shot(std::string_view name);
    /// What the options ask for before the journey's own shot: the background, or a soft restart.
    void BeforeShot();
    /// True once the journey has done what was asked of it, and its steps that remain are not to be played.
    bool IsDone() const { return isDone; }

private:
    void RunHooks(SessionHook::Moment moment);
    void RunFrame(float seconds);
    void AwaitWorkers();

    Options options;
    std::optional<TemporaryFolder> temporaryFolder;
    std::shared_ptr<VirtualClock> clock;
    LogWatch log;
    Random dice;
    float patience = 30;
    bool isRunning = false;
    int shots = 0;
    bool isDone = false;
    std::function<void(Session&)> interlude;
    bool isInInterlude = false;
};

}
