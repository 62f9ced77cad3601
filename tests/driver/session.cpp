/*
 * Runs the whole game in one process on a virtual clock and acts as its player. Each frame waits
 * for background work, advances the clock and then steps the world, so that what a journey sees
 * does not hang on the speed of the machine. Taps, drags and keys are posted as input events,
 * followed by frames in which the game handles them. Waiting is built on one loop that plays
 * frames until a condition gives no more reason to wait. The game can quit during any frame, so
 * code that steps has to check whether it still runs.
 */
#include "tests/driver/session.h"

#include <chrono>
#include <ctime>
#include <thread>

#include <fmt/format.h>

#include "app/wiring.h"
#include "content/cdn/cdn_helper.h"
#include "content/files/cdn_resources.h"
#include "core/app/app.h"
#include "core/app/startup.h"
#include "core/pages/present.h"
#include "engine/application.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/painter.h"
#include "engine/web/web_request.h"
#include "features/ingame/screens/in_game.h"
#include "play/session/data_manager.h"
#include "play/session/in_game.h"
#include "play/session/time_controller.h"
#include "runtime/system/busy.h"
#include "runtime/system/file.h"
#include "runtime/text/parse_number.h"
#include "runtime/text/strings.h"
#include "runtime/text/utf8.h"
#include "tests/driver/phone_keyboard.h"
#include "tests/driver/sight.h"

namespace Driver {

using namespace Engine;

namespace {

using Kind = InputEvent::Kind;
using Moment = SessionHook::Moment;

constexpr std::chrono::seconds LongestBusySpell{90};
/// A node that sways for ever is tapped in motion after this many frames.
constexpr int MostFramesToSettle = 60;
constexpr int DragFrames = 12;
constexpr float DragRestSeconds = 0.6f;

// A static inside the function exists before its first use, whichever file's hook registers first;
// a plain global might not be constructed yet. Hooks of one moment run in the order in which they
// registered.
auto& Hooks() {
    static std::vector<std::pair<Moment, void (*)(Session&)>> hooks;
    return hooks;
}

/// The processor time that the calling thread has used so far.
double ThreadProcessorSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

int FramesIn(float seconds) { return Math::RoundToInt(seconds / Session::FrameSeconds); }

// Gives the reason in the form that WaitWhile takes: empty means that exactly one node was found.
std::string WhyNotOne(std::string_view path, const List<Handle<Node>>& found) {
    if (found.IsEmpty()) return fmt::format("{} is not visible", path);
    if (found.Count() == 1) return {};
    return fmt::format("{} could be {}", path, Join(" or ", found.Map([](const auto& node) { return node->Path(); })));
}

// A control that is itself switched off or not interactable does not count as locked, so a journey
// can tap a disabled button. Locked means that the control would take input but something else
// makes it unusable, or that no events are delivered at all.
bool IsLocked(const Node& node) {
    const auto control = node.GetComponentInParent<Control>();
    return !EventSystem::IsDelivering() ||
           (control && control->IsEnabled() && control->Interactable() && !control->IsUsable());
}

}

void Session::SetScreen(std::string_view size) {
    const List<std::string> sides = Split(size, 'x');
    // "1080x2400" gives 1080 and 2400. A missing side or one that is no number counts as 0 and so
    // fails the lower limit of 90 below.
    const auto side = [&](int index) { return sides.Count() == 2 ? TryParseNumber<int>(sides[index]).value_or(0) : 0; };
    if (side(0) < 90 || side(1) < 90) throw Failure(fmt::format("{} is no screen size, such as 1080x2400", size));
    Screen::SetResolution(side(0), side(1));
}

SessionHook::SessionHook(Moment moment, void (*run)(Session&)) { Hooks().emplace_back(moment, run); }

Session::Session(Options given) : options(std::move(given)), clock(VirtualClock::Install()), dice(options.seed) {
    if (options.dataFolder.empty()) options.dataFolder = temporaryFolder.emplace().Path();
    options.dataFolder = std::filesystem::absolute(options.dataFolder);
    // The shared generator gets its seed from the session's dice, so one seed decides both.
    Random::Shared().Seed(dice.Bits());
    Application::SetDataFolder(options.dataFolder);
    if (!options.screen.empty()) SetScreen(options.screen);
    // The hooks come last, so they find the data folder, the clock and the screen in place.
    RunHooks(Moment::Open);
}

Session::~Session() {
    // Quitting may throw, for instance when a worker stays busy, and an exception that leaves a
    // destructor ends the process. It is logged instead, and the global state below is put back
    // either way.
    try {
        Quit();
        RunHooks(Moment::Close);
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    }
    Application::SetDataFolder({});
    Clock::SetSource(nullptr);
    Screen::Reset();
}

void Session::RunHooks(Moment moment) {
    for (const auto& [when, run] : Hooks()) {
        if (when == moment) run(*this);
    }
}

void Session::Launch() {
    if (isRunning) return;
    Application::SetDataFolder(options.dataFolder);
    // A game before this one in the same process may have quit while resource sets were loading: their loads died
    // with its world, and a set left listed as loading would keep this game's loads of that name waiting for ever.
    // A process of its own starts with none; the game's soft restart forgets them itself.
    Extension::Lumo3D::Cdn::CdnResourcesDisposer::ResetAll();
    Program::Core::CdnHelper::ForgetNoticedFiles();
    // These hooks may still change the build, as the local server does with its address, so they
    // have to run before the wiring reads it.
    RunHooks(Moment::BeforeLaunch);
    Program::Wire(options.build);
    Program::Startup::SetForceStartPresent(Program::Core::PresentType(options.firstPage));
    Scenes::SetFirst(options.firstScene);
    const Ref<SceneOperation> load = Scenes::LoadFirst();
    // Set before the first frames, because RunFrame does nothing while the game is not running.
    isRunning = true;
    // The scene arrives at the end of the first frame, and has been laid out after the second.
    Step(2);
    if (!load->Error().empty()) throw Failure(load->Error());
}

void Session::Quit() {
    // The flag falls first, so a second call, or a frame asked for by a hook during the quit, does
    // nothing.
    if (!std::exchange(isRunning, false)) return;
    RunHooks(Moment::BeforeQuit);
    World::Close();
    // Work that was under way when the world closed has to end before the hooks after the quit
    // run.
    AwaitWorkers();
    RunHooks(Moment::AfterQuit);
}

void Session::Restart() {
    Quit();
    Launch();
}

// Goes through the same order as a phone: touches are cancelled, focus is lost, the game pauses,
// and coming back undoes this in reverse. The clock jumps once while the game is paused. For 30
// seconds away, the first frame back is told that 30 seconds have passed, and an ordinary frame
// follows.
void Session::Suspend(float seconds) {
    AwaitWorkers();
    Input::Post({.kind = Kind::Cancel});
    Application::SetFocused(false);
    Application::SetPaused(true);
    AwaitWorkers();
    clock->Advance(TimeSpan::FromSeconds(seconds));
    Application::SetPaused(false);
    Application::SetFocused(true);
    RunFrame(seconds);
    Step();
}

void Session::AwaitWorkers() {
    if (!Busy::WaitUntilIdle(LongestBusySpell)) throw Failure("a worker or a request stays busy");
}

// Leaves the clock alone: the caller has to advance it by the same time first, as Step and Suspend
// do.
void Session::RunFrame(float seconds) {
    if (!isRunning) return;
    RunHooks(Moment::BeforeFrame);
    // Waits again although Step has waited already, since a hook may have started work just now.
    // It also keeps this waiting out of the measured time below.
    AwaitWorkers();
    if (options.measureFrame) {
        const auto began = std::chrono::steady_clock::now();
        const double processorBegan = ThreadProcessorSeconds();
        const std::chrono::nanoseconds heldBefore = Engine::WebRequest::HeldBeyondSlice();
        World::Step(seconds, false);
        // The painting happens here only for the measurement, and its cost is part of both times,
        // which are read after it.
        const size_t drawCalls = Painter::Paint().Batches().size();
        options.measureFrame(
            {.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
             .processorSeconds = ThreadProcessorSeconds() - processorBegan,
             .heldSeconds = std::chrono::duration<double>(Engine::WebRequest::HeldBeyondSlice() - heldBefore).count(),
             .drawCalls = drawCalls});
    } else {
        World::Step(seconds, false);
    }
    // A quit that the game asks for takes effect once its frame is complete, so the game may have
    // stopped when Step returns.
    if (Application::IsQuitRequested()) Quit();
}

void Session::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        AwaitWorkers();
        clock->Advance(TimeSpan(TimeSpan::TicksPerSecond / 60));
        RunFrame(FrameSeconds);
    }
}

void Session::Wait(float seconds) { Step(FramesIn(seconds)); }

// The obstacle returns why to go on waiting, or nothing once it is gone. It is asked before the
// first frame, so a condition that holds already costs no frame. Patience is counted in frames of
// game time, not in real time, and the last reason becomes the message of the failure.
void Session::WaitWhile(const std::function<std::string()>& obstacle) {
    for (int frame = 0;; ++frame) {
        // An interlude may tap or wait itself and so come back into this loop; the flag keeps it
        // from starting inside itself. It has to be lowered on an exception too, or no interlude
        // would ever run again.
        if (interlude && isRunning && !isInInterlude) {
            isInInterlude = true;
            try {
                interlude(*this);
            } catch (...) {
                isInInterlude = false;
                throw;
            }
            isInInterlude = false;
        }
        const std::string reason = obstacle();
        if (reason.empty()) return;
        // Asked after the obstacle, so a wait whose condition the quit itself fulfils still
        // succeeds.
        if (!isRunning) throw Failure(reason + ", and the game is not running");
        if (frame >= FramesIn(patience)) throw Failure(fmt::format("after {} s, {}", patience, reason));
        Step();
    }
}

void Session::WaitForPage(const std::string& name) {
    using Program::Core::Present;
    WaitWhile([&]() -> std::string {
        if (!Present::IsOpened() || Program::Model::Service::App::IsResetting()) return "the application is not open";
        const std::string current = Present::CurrentPresentType().Name();
        // The type of the page can be known before the page itself exists, so a matching name
        // alone is not enough.
        if (!Present::CurrentPresent()) return fmt::format("the page {} has not opened", current);
        return current == name ? "" : fmt::format("the page is {}", current);
    });
}

Handle<Node> Session::Find(std::string_view path) {
    List<Handle<Node>> found;
    WaitWhile([&] { return WhyNotOne(path, found = Sight::Find(path)); });
    return found.First();
}

// Finds the point where a touch reaches the one node that the path names. Of several visible
// matches it is enough that exactly one can be touched. Each check replaces the reason, so a
// failure tells whether the node was missing, covered, locked or still moving at the end.
Vector2 Session::Reach(std::string_view path, bool untilStill) {
    std::optional<Vector2> point;
    int movingFrames = 0;
    WaitWhile([&]() -> std::string {
        const List<Handle<Node>> visible = Sight::Find(path);
        const List<Handle<Node>> open = visible.FindAll(Sight::TouchPoint);
        if (open.IsEmpty() && !visible.IsEmpty()) {
            const Handle<Node> cover =
                EventSystem::HitsAt(Sight::VisibleRect(*visible.First())->Center()).GetOrDefault(0);
            return cover ? fmt::format("{} is covered by {}", path, cover->Path())
                         : fmt::format("{} takes no touches", path);
        }
        if (open.Count() != 1) return WhyNotOne(path, open);
        if (IsLocked(*open.First())) return fmt::format("{} is locked", path);
        if (!untilStill) {
            point = Sight::TouchPoint(open.First());
            return "";
        }
        // Still means less than half a pixel of movement since the check before. The first check
        // has nothing to compare with, so at least one frame passes. After 60 checks that found no
        // rest, the next one accepts the point as it is.
        const std::optional<Vector2> before = std::exchange(point, Sight::TouchPoint(open.First()));
        const bool isStill = before && Vector2::Distance(*before, *point) < 0.5f;
        return isStill || ++movingFrames > MostFramesToSettle ? "" : fmt::format("{} is moving", path);
    });
    return *point;
}

std::string Session::TextOf(std::string_view path) {
    const std::optional<std::string> text = Sight::TextOf(*Find(path));
    if (!text) throw Failure(fmt::format("{} shows no text", path));
    return *text;
}

void Session::TapAt(Vector2 point, float holdSeconds) {
    // A tap on purpose comes once the quick taps before it are over: sooner, on the spot where a popup was just put
    // away, it would be the rest of the tap that closed it, which the game lets fall.
    WaitWhile([point] { return EventSystem::IgnoresPressAt(point) ? "the taps that put a popup away go on" : ""; });
    Input::Post({.kind = Kind::PointerDown, .position = point});
    // Even a hold of 0 seconds lasts two frames, so that the game sees the press before the
    // release.
    Step(std::max(FramesIn(holdSeconds), 2));
    // The press itself may have made the game quit.
    if (isRunning) Input::Post({.kind = Kind::PointerUp, .position = point});
    Step(2);
}

void Session::TapsAt(Vector2 point, int times, float everySeconds) {
    // A press lands in the frame after it is posted and its release in the next; one finger cannot press sooner again.
    const int apart = std::max(FramesIn(everySeconds), 2);
    for (int tap = 0; tap < times && isRunning; ++tap) {
        // The frame between press and release counts towards the distance: for taps 6 frames
        // apart, 5 pass here and 1 after the press.
        if (tap > 0) Step(apart - 1);
        Input::Post({.kind = Kind::PointerDown, .position = point});
        Step();
        if (isRunning) Input::Post({.kind = Kind::PointerUp, .position = point});
    }
    Step(2);
}

void Session::DragFrom(Vector2 point, Vector2 distance, bool flings) {
    // The distance is given in units of the design width. On a screen twice as wide as the design,
    // a distance of 100 moves the finger by 200 pixels.
    const Vector2 end = point + distance * (Screen::Size().x / Screen::DesignWidth);
    Input::Post({.kind = Kind::PointerDown, .position = point});
    for (int frame = 1; frame <= DragFrames; ++frame) {
        Step();
        Input::Post({.kind = Kind::PointerMove, .position = Vector2::Lerp(point, end, float(frame) / DragFrames)});
    }
    // Resting at the end takes the speed out of the drag, so letting go does not send the content
    // flying.
    if (!flings) Wait(DragRestSeconds);
    Input::Post({.kind = Kind::PointerUp, .position = end});
    Step(2);
}

void Session::WheelAt(Vector2 point, int notches) {
    // A wheel event carries no position, so the pointer has to be over the target first.
    Input::Post({.kind = Kind::PointerMove, .position = point});
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        // Positive notches are posted as negative wheel movement, one event per notch, with frames
        // in between.
        Input::Post({.kind = Kind::Wheel, .wheel = {0, notches > 0 ? -1.0f : 1.0f}});
        Step(3);
    }
    Wait(0.5f);
}

void Session::Type(std::string_view text) {
    WaitWhile([] { return EventSystem::Focused() ? "" : "nothing has the keyboard"; });
    for (const char32_t character : DecodeUtf8(text)) {
        const std::string typed = EncodeUtf8({&character, 1});
        // A Hangul syllable arrives as from an input method: it is shown as a composition for one
        // frame, then the composition is emptied and the finished text follows in the same frame.
        // Other characters come as text at once.
        if (character >= U'가' && character <= U'힣') {
            Input::Post({.kind = Kind::Composition, .text = typed});
            Step();
            Input::Post({.kind = Kind::Composition});
        }
        Input::Post({.kind = Kind::Text, .text = typed});
        Step();
    }
}

void Session::Press(Key key) {
    Input::Post({.kind = Kind::KeyDown, .key = key});
    Input::Post({.kind = Kind::KeyUp, .key = key});
    Step(2);
}

// Does what the options ask for before a numbered shot: a stay in the background, which must lead
// back to the same page, and a soft restart. The count starts at 1, so a reset at shot 3 leaves
// two shots before it.
void Session::BeforeShot() {
    using Program::Core::Present;
    const auto page = [] { return Present::IsOpened() ? Present::CurrentPresentType().Name() : std::string("none"); };
    ++shots;
    if (options.awayBeforeShots > 0) {
        const std::string before = page();
        // Remembers a pause that the journey itself had made, which must not be resumed below.
        const bool wasPaused = !Sight::Find("btnResume").IsEmpty();
        const std::optional<double> songWasAt = SongTime();
        Suspend(options.awayBeforeShots);
        if (!isRunning) throw Failure("the game has quit in the background");
        if (page() != before) throw Failure(fmt::format("back from the background on {}, not on {}", page(), before));
        // A song comes back paused; it goes on, so that the journey finds the play where it left it. Its intro and
        // its lessons do not pause.
        if (before == "InGame") Step(6);
        if (before == "InGame" && !wasPaused && !Sight::Find("btnResume").IsEmpty()) {
            Tap("btnResume");
            WaitWhile([] { return Sight::Find("btnResume").IsEmpty() ? "" : "the pause panel stays"; });
            // A resume rewinds the song a little; its notes up to where it stood have been judged already.
            WaitWhile([&]() -> std::string {
                const std::optional<double> now = SongTime();
                // A song that has ended, or one whose time was not known before, leaves nothing to
                // catch up with.
                if (!now || !songWasAt || *now >= *songWasAt) return "";
                return fmt::format("the song is at {:.2f} s, not yet back at {:.2f} s", *now, *songWasAt);
            });
        }
    }
    if (shots == options.resetAtShot) {
        Program::Model::Service::App::Reset();
        WaitWhile([&]() -> std::string {
            // The restart takes several frames, in which first no page is open and then the entry;
            // the shot has to wait for the page after it.
            if (!Present::IsOpened() || Program::Model::Service::App::IsResetting()) return "the game is restarting";
            if (!Present::CurrentPresent()) return "no page has opened since the restart";
            return Present::CurrentPresentType().Name() == "Entry" ? "the game is still at its entry" : "";
        });
        Wait(2);
        // Calls Shot directly, so this extra picture does not raise the count.
        Shot(fmt::format("reset{}", shots));
        // Tells the journey to stop after the current step, since the steps that follow expect the
        // page from before the restart.
        isDone = true;
    }
}

std::optional<double> Session::SongTime() {
    const Handle<Program::Presents::InGame> page = Program::Presents::InGame::Current();
    // Each part may be missing while a page opens or closes, and there is no song time then.
    if (!page || !page->GamePlayManager() || !page->GamePlayManager()->Player1()) return std::nullopt;
    return page->GamePlayManager()->Player1()->DataManager()->Time()->Elapsed();
}

std::filesystem::path Session::Shot(std::string_view name) {
    // The software renderer draws on threads of its own, and waits for ever for one that cannot start.
    try {
        // Joined at once, since destroying a thread that is still joinable ends the process.
        std::thread([] {}).join();
    } catch (const std::system_error& error) {
        throw Failure(fmt::format("no shot can be drawn while no thread can be started: {}", error.what()));
    }
    const std::filesystem::path path = options.dataFolder / "shots" / (std::string(name) + ".png");
    constexpr int ShotWidth = 540;
    // Keeps the proportions of the screen: 1080x2400 gives a shot of 540x1200.
    const int height = Math::RoundToInt(ShotWidth * Screen::Size().y / Screen::Size().x);
    const Ref<Texture> shot = Painter::Capture(ShotWidth, height);
    // The soft keyboard is not part of what the game paints, so it is added to the finished
    // picture before the encoding.
    PhoneKeyboards::PaintOver(*shot);
    File::WriteAtomic(path, shot->EncodeToPng());
    return path;
}

}
