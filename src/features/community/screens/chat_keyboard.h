#pragma once

#include <limits>
#include <string>

#include "engine/math/vector.h"
#include "platform/keyboard/soft_keyboard.h"
#include "runtime/delegate.h"
#include "runtime/task.h"

namespace Engine {
class Node;
class RectTransform;
}

namespace Program::Presents::LobbyPage::CommunityChat {

/// Typing a chat line. On a phone the platform's soft keyboard takes the text: while it is up the member page is
/// lifted so that the chat stays above it, its text is repaired every frame, and done or cancel hand the text (or
/// nothing) to the chat tab's send. A line that was not sent opens again next time. Where the platform has no soft
/// keyboard, the page's own input panel is shown instead and nothing is lifted.
class ChatKeyboard : public Object {
public:
    enum class PlatformType { EditorOrStandalone, Android, iOS };
    using SendCallback = Delegate<void(std::string)>;

    /// Lifts and lowers take this long.
    static constexpr float ShiftSeconds = 0.15f;
    /// Below this share of the screen the keyboard counts as down.
    static constexpr float VisibleShare = 0.1f;
    /// The share that a keyboard which cannot be measured is taken to cover.
    static constexpr float UnknownShare = 0.4f;

    /// Nothing while a lift runs. `bottomOffset` is how far the chat list stands above the page's bottom, and
    /// `shiftTarget` the page that is lifted.
    void Open(const Handle<Engine::Node>& editorInput, float bottomOffset, const Handle<Engine::RectTransform>& shiftTarget,
              SendCallback onSendMessage);
    /// After a send the kept text is dropped; otherwise the keyboard's text is kept for the next opening.
    void Close(bool sendedMessage);
    /// The text's repair, and the end of the opening by done, cancel or lost focus.
    void OnUpdate();
    bool IsOpened() const { return static_cast<bool>(coroutineShift); }
    /// The share of the screen's height that the keyboard covers.
    float GetKeyboardHeightRatio() const;

    /// Whether the platform types through a soft keyboard, rather than the page's own input panel.
    static bool HasSoftKeyboard() { return Platform::SoftKeyboards::Shared().Exists(); }
    PlatformType Platform() const { return platform; }
    /// The text that the next opening starts with.
    const std::string& KeptText() const { return keyboardInput; }
    const Ref<Platform::SoftKeyboard>& Keyboard() const { return keyboard; }

    /// Where the page stands `elapsed` seconds into a move from `from` to `to`.
    static Engine::Vector2 ShiftAt(Engine::Vector2 from, Engine::Vector2 to, float elapsed);

private:
    static PlatformType PlatformOf(Platform::SoftKeyboards::Kind kind);
    bool IsPhone() const { return platform != PlatformType::EditorOrStandalone; }
    Task CoroutineShift(float bottomOffset, Handle<Engine::RectTransform> shiftTarget);
    /// The page goes back at once, and the lift ends.
    void SnapBack(const Handle<Engine::RectTransform>& shiftTarget);

    PlatformType platform = PlatformType::EditorOrStandalone;
    SendCallback onSendMessage;
    Handle<Engine::Node> editorInput;
    Ref<Platform::SoftKeyboard> keyboard;
    bool keyboardVisible = false;
    TaskHandle coroutineShift;
    std::string keyboardInput;
    Engine::Vector2 startAnchor{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
};

}
