/*
 * Runs a text entry on the desktop's input method. Open fills in a keyboard, begins typing and
 * starts Listen as a task, which applies each frame's typing events to the text while the status
 * is Visible. Return on a one-line text, Escape and Close end it through Finish, which sets the
 * final status, ends typing and stops the task.
 */
#include "view/screen/keyboard_helper.h"

#include "engine/input/input.h"
#include "engine/input/window_input.h"
#include "engine/render/screen.h"
#include "foundation/tasks/coroutine_task_manager.h"

namespace Program::View {

using namespace Engine;

namespace {

bool TakesDigitsOnly(KeyboardType type) { return type == KeyboardType::NumberPad || type == KeyboardType::PhonePad; }

// Removes one UTF-8 code point: continuation bytes go first, then the lead byte. For "é", bytes C3
// A9, the loop drops A9 and the last step drops C3. Empty text stays empty.
void RemoveLastCharacter(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
}

}

Ref<TouchScreenKeyboard> KeyboardHelper::Open(std::string text, KeyboardType keyboardType, bool, bool multiline,
                                              bool secure, bool) {
    const Ref<TouchScreenKeyboard> keyboard = MakeRef<TouchScreenKeyboard>();
    keyboard->text = std::move(text);
    keyboard->type = keyboardType;
    keyboard->multiline = multiline;
    keyboard->secure = secure;
    WindowInput::BeginTyping({0, 0, Screen::Size().x, Screen::Size().y});
    keyboard->listening = Extension::Lumo3D::CoroutineTaskManager::AddTask(keyboard->Listen());
    return keyboard;
}

void TouchScreenKeyboard::Close() {
    // An ended keyboard keeps its status, so closing after Done does not turn it into Canceled.
    if (Active()) Finish(Status::Canceled);
}

void TouchScreenKeyboard::Finish(Status end) {
    status = end;
    WindowInput::EndTyping();
    listening.Stop();
}

Task TouchScreenKeyboard::Listen() {
    // The key that opened the keyboard belongs to this frame.
    co_await NextFrame();
    while (Active()) {
        for (const InputEvent& event : Input::Typing()) {
            if (event.kind == InputEvent::Kind::Text) {
                for (const char c : event.text) {
                    // Only typed characters are filtered: "1a2" adds "12" on a pad, while the
                    // opening text stays as given.
                    if (!TakesDigitsOnly(type) || (c >= '0' && c <= '9')) text += c;
                }
            } else if (event.kind == InputEvent::Kind::KeyDown && event.key == Key::Backspace) {
                RemoveLastCharacter(text);
            } else if (event.kind == InputEvent::Kind::KeyDown && event.key == Key::Return) {
                if (!multiline) co_return Finish(Status::Done);
                text += '\n';
            } else if (event.kind == InputEvent::Kind::KeyDown && event.key == Key::Escape && !event.isRepeat) {
                // The Escape that puts the keyboard away goes back no further.
                Input::ConsumeKey(Key::Escape);
                co_return Finish(Status::Canceled);
            }
        }
        co_await NextFrame();
    }
}

}
