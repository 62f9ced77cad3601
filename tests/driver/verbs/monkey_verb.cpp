#include <fmt/format.h>

#include "core/app/app.h"
#include "core/pages/present.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "features/story/screens/tutorial/tutorial_blind_root.h"
#include "features/story/screens/tutorial/tutorial_sequencer.h"
#include "popup/base/pop_controller.h"
#include "runtime/text/strings.h"
#include "tests/driver/sight.h"
#include "tests/driver/verb.h"
#include "view/overlays/fade.h"
#include "view/overlays/loading_indicator.h"
#include "view/overlays/touch_block_view.h"
#include "view/overlays/wait.h"

namespace Driver {

using namespace Engine;
using Program::Model::Service::App;
namespace PopController = Program::Presents::PopupController;

namespace {

/// No overlay is meant to cover the screen this long while the game itself runs: virtual time stands still while a
/// request or a worker is busy.
constexpr double LongestCover = 60;
/// How long the monkey plays on a screen where neither its touches nor its keys change what can be touched before it
/// calls it a trap.
constexpr double LongestStill = 90;

/// Plays at random and in a hurry: it waits for no animation, sometimes uses two fingers at once, sends the game to the
/// background and restarts it. It fails as soon as the log has something unexpected, or the screen cannot be left.
class Monkey {
public:
    explicit Monkey(Session& game) : game(game), dice(game.Dice()) {}

    void Play(int frames) {
        const TimeSpan start = game.Time().Elapsed();
        const TimeSpan length = TimeSpan::FromSeconds(frames * Session::FrameSeconds);
        // Time in the background does not count as play.
        const auto played = [&] { return game.Time().Elapsed() - start - away; };
        while (played() < length) {
            Act();
            game.Step(dice.Range(0, 12));
            // A back key too many is a fair way to leave the game.
            game.Launch();
            try {
                Watch();
            } catch (const Failure& failure) {
                const auto frame = std::lround(played().TotalSeconds() / Session::FrameSeconds);
                throw Failure(fmt::format("at frame {} of the monkey, {}", frame, failure.what()));
            }
        }
    }

private:
    void Act() {
        static constexpr Key Keys[] = {Key::Escape, Key::Escape, Key::Return, Key::Backspace, Key::Left,
                                       Key::D,      Key::F,      Key::J,      Key::K};
        static constexpr std::string_view Words[] = {"누보", "a", " ", "42", "<b>", "{0}", "😀", "'\"%\\"};
        const int roll = dice.Range(0, 1000);
        if (roll < 400 && EventSystem::Focused() && EventSystem::IsDelivering()) {
            game.Type(Pick(Words));
        } else if (roll < 600) {
            game.TapAt(SomethingClickable());
        } else if (roll < 660) {
            TapWithTwoFingers();
        } else if (roll < 740) {
            game.TapAt(Anywhere());
        } else if (roll < 880) {
            const Vector2 start = Anywhere();
            game.DragFrom(start, Anywhere() - start, true);
        } else if (roll < 920) {
            const Vector2 point = Anywhere();
            game.WheelAt(point, dice.Range(-4, 5));
        } else if (roll < 994) {
            game.Press(Pick(Keys));
        } else if (roll < 998) {
            // Mostly a short look at another app; now and then long enough for the game to start over.
            const float seconds = dice.Range(0, 10) == 0 ? 61.0f + dice.Range(0, 600) : dice.FloatValue() * 30;
            game.Suspend(seconds);
            away += TimeSpan::FromSeconds(seconds);
            coveredSince.reset(), stillSince.reset();
        } else if (App::IsOpened() && !App::IsResetting()) {
            App::Reset();
            game.Step();
        }
    }

    /// Fails when the screen cannot be left: an overlay that stays, or a screen that nothing changes.
    void Watch() {
        if (const List<Log::Entry> logged = game.Logged().Unexpected(); !logged.IsEmpty()) {
            throw Failure(Trim(fmt::format("unexpected in the log: {} {}", logged.First().message, logged.First().origin)));
        }
        const TimeSpan now = game.Time().Elapsed();
        if (const std::string cover = Cover(); cover.empty()) {
            coveredSince.reset();
        } else if (!coveredSince || cover != coverName) {
            coveredSince = now, coverName = cover;
        } else if ((now - *coveredSince).TotalSeconds() > LongestCover) {
            throw Failure(fmt::format("{} has covered the screen for {:.0f} s", cover, LongestCover));
        }
        // Once a second is enough for a test of 90 s, and a finger's reach is not worked out for nothing.
        if (lookedAt && (now - *lookedAt).TotalSeconds() < 1) return;
        lookedAt = now;
        if (const std::string shape = Shape(); shape != lastShape || !stillSince) {
            lastShape = shape, stillSince = now;
        } else if ((now - *stillSince).TotalSeconds() > LongestStill && !EscapeChangesAnything()) {
            throw Failure(fmt::format(
                "for {:.0f} s nothing has changed what can be touched, and Escape does not either", LongestStill));
        }
    }

    bool EscapeChangesAnything() {
        for (int attempt = 0; attempt < 3; ++attempt) {
            game.Press(Key::Escape);
            game.Wait(1);
            game.Launch();
            if (Shape() != lastShape) return true;
        }
        return false;
    }

    /// The overlay that keeps the player's touches from the page, if one does.
    static std::string Cover() {
        namespace View = Program::View;
        if (View::Wait::IsActive()) return "the wait overlay";
        if (View::LoadingIndicator::IsActive()) return "the loading indicator";
        if (View::TouchBlockView::IsBlock()) return "the touch blocker";
        if (View::Fade::IsActive()) return "the fade";
        return "";
    }

    /// What the player can act on: the page, the popups shown over it, whatever a finger can reach and what the fields
    /// hold. Not what is merely seen, since texts tick by themselves and every touch leaves an effect where it landed.
    std::string Shape() const {
        if (!game.IsRunning()) return "";
        std::string shape = Program::Core::Present::IsOpened() ? Program::Core::Present::CurrentPresentType().Name()
                                                               : std::string("no page");
        for (const Ref<PopController::BasePop>& pop : PopController::PopController::ShownPops()) {
            shape += " + " + (pop->ViewObject() ? pop->ViewObject()->Name() : pop->ToString());
        }
        // Under a guide that lets a touch through in one place only, that place is what the player can act on.
        if (const auto spot = GuidedSpot()) shape += fmt::format(" + a guide to {:.0f},{:.0f}", spot->x, spot->y);
        return shape + "\n" + Sight::Reachable();
    }

    /// The middle of what a guide lets touches through to, while it keeps the rest of the screen from the player.
    static std::optional<Vector2> GuidedSpot() {
        const Handle<Program::View::Tutorial::TutorialBlindRoot> guide =
            Program::View::Tutorial::TutorialBlindRoot::Instance();
        if (!guide || !guide->GetNode()->IsActiveInHierarchy()) return std::nullopt;
        const auto& step = guide->CurrentStep();
        if (!step || !step->RestrictTouchRect() || !step->TouchRect()) return std::nullopt;
        const std::optional<Rect> area = Sight::VisibleRect(*step->TouchRect()->GetNode());
        return area ? std::optional(area->Center()) : std::nullopt;
    }

    void TapWithTwoFingers() {
        const InputEvent second{.kind = InputEvent::Kind::PointerDown, .finger = 1, .position = SomethingClickable()};
        Input::Post(second);
        Input::Post({.kind = InputEvent::Kind::PointerUp, .finger = second.finger, .position = second.position});
        game.TapAt(SomethingClickable());
    }

    Vector2 Anywhere() { return Vector2{dice.FloatValue(), dice.FloatValue()} * Screen::Size(); }

    Vector2 SomethingClickable() {
        // A player follows the guide's finger, and so does the monkey, every other time.
        if (const auto spot = GuidedSpot(); spot && dice.Range(0, 2) == 0) return *spot;
        List<Handle<Node>> nodes = Sight::TakingTouches();
        dice.Shuffle(nodes);
        for (const Handle<Node>& node : nodes) {
            if (const auto point = Sight::TouchPoint(node)) return *point;
        }
        return Anywhere();
    }

    template <class T, int Count>
    T Pick(const T (&choices)[Count]) {
        return choices[dice.Range(0, Count)];
    }

    Session& game;
    Random& dice;
    TimeSpan away;
    std::optional<TimeSpan> coveredSince;
    std::string coverName;
    std::optional<TimeSpan> stillSince;
    std::optional<TimeSpan> lookedAt;
    std::string lastShape;
};

const Verb monkey("monkey", "FRAMES",
                  [](Session& game, Arguments& arguments) { Monkey(game).Play(arguments.Integer()); });

}

}
