/*
 * Turns SDL events into `InputEvent`s for `Input::Post`, and drives SDL's text input and
 * clipboard. Mouse and touch events go through helpers that drop one device's imitation of the
 * other and convert window positions to screen positions. The one state kept between events is
 * `fingers`, which needs both the landing and the lift of a finger to number it. The text input
 * and clipboard calls do nothing, or give an empty string, while SDL's video subsystem is not
 * running.
 */
#include "engine/input/window_input.h"

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace Engine::WindowInput {

namespace {

using Kind = InputEvent::Kind;

/// The system's ids of the fingers that are down; a finger's place here gives its small number.
std::vector<std::optional<SDL_FingerID>> fingers;

// Letters and digits form one run in both enums, with 0 after 9, so one offset serves:
// `SDL_SCANCODE_0` is 35 places after `SDL_SCANCODE_A`, as `Digit0` is after `A`. Reordering that
// run or F1 to F12 in `Key` would break this.
Key KeyOf(SDL_Scancode code) {
    const auto counted = [code](Key first, SDL_Scancode firstCode) {
        return static_cast<Key>(static_cast<int>(first) + code - firstCode);
    };
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_0) return counted(Key::A, SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return counted(Key::F1, SDL_SCANCODE_F1);
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Return;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return Key::Shift;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return Key::Control;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT: return Key::Alt;
        default: return Key::Unknown;
    }
}

void PostMouse(Kind kind, Uint32 device, int x, int y) {
    // A touch screen also reports its first finger as a mouse.
    if (device != SDL_TOUCH_MOUSEID) Input::Post({.kind = kind, .position = Screen::FromWindow(Vector2(x, y))});
}

void PostFinger(Kind kind, const SDL_TouchFingerEvent& event) {
    // A mouse posing as a finger already arrives through `PostMouse`, and an indirect device such
    // as a trackpad reports places on itself, not on the screen.
    if (event.touchId == SDL_MOUSE_TOUCHID || SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    auto slot = std::ranges::find(fingers, std::optional(event.fingerId));
    if (slot == fingers.end()) {
        // A finger whose landing was not seen has no number, so its moves and lift are dropped.
        if (kind != Kind::PointerDown) return;
        // The first free place is used before the list grows: when fingers 1 and 2 are down and 1
        // lifts, the next to land is 1 again. Places are emptied but not erased, which would
        // renumber the fingers behind them.
        slot = std::ranges::find(fingers, std::optional<SDL_FingerID>());
        if (slot == fingers.end()) slot = fingers.emplace(slot);
    }
    *slot = kind == Kind::PointerUp ? std::nullopt : std::optional(event.fingerId);
    // SDL gives a finger's position as a fraction of the window: 0.5 across a width of 800 is 400.
    Input::Post({.kind = kind,
                 .finger = InputEvent::MouseFinger + 1 + static_cast<int>(slot - fingers.begin()),
                 .position = Screen::FromWindow(Vector2(event.x, event.y) * Screen::WindowSize())});
}

bool HasVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}

void Post(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            PostMouse(event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp, event.button.which,
                      event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION: PostMouse(Kind::PointerMove, event.motion.which, event.motion.x, event.motion.y); break;
        case SDL_MOUSEWHEEL:
            Input::Post({.kind = Kind::Wheel, .wheel = {event.wheel.preciseX, event.wheel.preciseY}});
            break;
        case SDL_FINGERDOWN: PostFinger(Kind::PointerDown, event.tfinger); break;
        case SDL_FINGERMOTION: PostFinger(Kind::PointerMove, event.tfinger); break;
        case SDL_FINGERUP: PostFinger(Kind::PointerUp, event.tfinger); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Input::Post({.kind = event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp,
                         .key = KeyOf(event.key.keysym.scancode),
                         .isRepeat = event.key.repeat != 0});
            break;
        case SDL_TEXTINPUT: Input::Post({.kind = Kind::Text, .text = event.text.text}); break;
        case SDL_TEXTEDITING: Input::Post({.kind = Kind::Composition, .text = event.edit.text}); break;
        case SDL_TEXTEDITING_EXT:
            Input::Post({.kind = Kind::Composition, .text = event.editExt.text});
            // The queued event has its own copy of the text, so SDL's buffer may go now, but not
            // before.
            SDL_free(event.editExt.text);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::Post({.kind = Kind::Cancel});
            break;
    }
}

void BeginTyping(Rect screenRect) {
    if (!HasVideo()) return;
    // Window y grows downward, so the upper edge comes from `YMax`, and the size below comes out
    // positive.
    const Vector2 upperLeft = Screen::ToWindow({screenRect.XMin(), screenRect.YMax()});
    const Vector2 size = Screen::ToWindow({screenRect.XMax(), screenRect.YMin()}) - upperLeft;
    const SDL_Rect place{Math::RoundToInt(upperLeft.x), Math::RoundToInt(upperLeft.y), Math::RoundToInt(size.x),
                         Math::RoundToInt(size.y)};
    SDL_StartTextInput();
    SDL_SetTextInputRect(&place);
}

void EndTyping() {
    if (HasVideo()) SDL_StopTextInput();
}

void DropComposition() {
    // Without the check for active input, the restart below would switch the input method on when
    // nobody is typing.
    if (!HasVideo() || !SDL_IsTextInputActive()) return;
    SDL_StopTextInput();
    SDL_StartTextInput();
}

std::string Clipboard() {
    if (!HasVideo()) return {};
    // The returned string is built before `text` goes out of scope and frees SDL's buffer. A null
    // from SDL becomes an empty string.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void SetClipboard(const std::string& text) {
    if (HasVideo()) SDL_SetClipboardText(text.c_str());
}

}
