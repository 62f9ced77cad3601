/*
 * Runs a phone's soft keyboard by polling, beside a coroutine that lifts the page and lowers it
 * again. Open starts both, OnUpdate repairs the text and reports the end of typing through the
 * callback, and Close keeps or drops the text and lets go of the keyboard. The coroutine watches
 * that same keyboard handle: once it is empty, the page snaps back to the anchor noted at the
 * first opening. While the coroutine's handle is set, the chat counts as opened and Open does
 * nothing but note the platform.
 */
#include "features/community/screens/chat_keyboard.h"

#include <cmath>

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "foundation/screen/responsive.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "view/validation/text_valid_check_helper.h"

namespace Program::Presents::LobbyPage::CommunityChat {

using Engine::Vector2;
using Extension::Lumo3D::Responsive;
using Model::Service::Content::Config;
using Platform::SoftKeyboard;
using Platform::SoftKeyboards;
using PopupController::InvalidTextError;
namespace ConfigCode = Model::Domain::Code::ConfigCode;

ChatKeyboard::PlatformType ChatKeyboard::PlatformOf(SoftKeyboards::Kind kind) {
    switch (kind) {
        case SoftKeyboards::Kind::Android: return PlatformType::Android;
        case SoftKeyboards::Kind::iOS: return PlatformType::iOS;
        case SoftKeyboards::Kind::None: break;
    }
    return PlatformType::EditorOrStandalone;
}

void ChatKeyboard::Open(const Handle<Engine::Node>& input, float bottomOffset,
                        const Handle<Engine::RectTransform>& shiftTarget, SendCallback onSend) {
    platform = PlatformOf(SoftKeyboards::Shared().GetKind());
    if (coroutineShift) return;
    editorInput = input;
    onSendMessage = std::move(onSend);
    if (IsPhone()) {
        // The chat's own keys: no corrections, room for several lines, nothing hidden, no placeholder.
        keyboard = SoftKeyboards::Shared().Open(keyboardInput, SoftKeyboards::Options{});
    } else if (editorInput) {
        editorInput->SetActive(true);
    }
    if (!shiftTarget) return;
    // Infinity marks an anchor that is not yet noted. It is taken only once, so that a later
    // opening cannot mistake a lifted page for one at rest.
    if (std::isinf(startAnchor.x) && std::isinf(startAnchor.y)) startAnchor = shiftTarget->AnchoredPosition();
    coroutineShift = Extension::Lumo3D::CoroutineTaskManager::AddTask(CoroutineShift(bottomOffset, shiftTarget));
}

void ChatKeyboard::Close(bool sendedMessage) {
    keyboardVisible = false;
    if (!IsPhone() && editorInput) editorInput->SetActive(false);
    if (sendedMessage) {
        keyboardInput.clear();
    } else if (IsPhone() && keyboard) {
        // Read before the keyboard is hidden and released below; the next Open passes this text in
        // again.
        keyboardInput = keyboard->Text();
    }
    if (keyboard) keyboard->Hide();
    onSendMessage = nullptr;
    editorInput = nullptr;
    keyboard = nullptr;
}

void ChatKeyboard::OnUpdate() {
    if (!IsPhone() || !keyboard) return;
    const std::string typed = keyboard->Text();
    const std::string valid = Helper::TextValidCheckHelper::ChangeToValid(
        InvalidTextError::LongWord | InvalidTextError::Emoji, typed, std::nullopt, 0,
        Config::GetInteger(ConfigCode::MAX_CHAT_MESSAGE_LENGTH, 150));
    if (valid != typed) keyboard->SetText(valid);
    // The send closes the keyboard, and may drop this object's last owner on the way.
    const Ref<ChatKeyboard> self(this);
    switch (keyboard->GetStatus()) {
        // The text is asked for again rather than taken from `typed`, which was read before the
        // repair.
        case SoftKeyboard::Status::Done: onSendMessage.CallIfSet(keyboard->Text()); break;
        case SoftKeyboard::Status::Canceled:
        case SoftKeyboard::Status::LostFocus: onSendMessage.CallIfSet(std::string()); break;
        case SoftKeyboard::Status::Visible: break;
    }
}

float ChatKeyboard::GetKeyboardHeightRatio() const {
    try {
        // Both an unmeasured height and a thrown error give 0.4, which is above the 0.1 of
        // VisibleShare, so the lift goes ahead.
        return SoftKeyboards::Shared().CoveredHeightShare().value_or(UnknownShare);
    } catch (const std::exception&) {
        return UnknownShare;
    }
}

Vector2 ChatKeyboard::ShiftAt(Vector2 from, Vector2 to, float elapsed) {
    // At 0.075 of the 0.15 seconds the page is halfway; past the end it stands exactly on `to`,
    // without overshooting.
    return elapsed > ShiftSeconds ? to : Vector2::Lerp(from, to, elapsed / ShiftSeconds);
}

void ChatKeyboard::SnapBack(const Handle<Engine::RectTransform>& shiftTarget) {
    if (shiftTarget) shiftTarget->SetAnchoredPosition(startAnchor);
    coroutineShift = nullptr;
}

Task ChatKeyboard::CoroutineShift(float bottomOffset, Handle<Engine::RectTransform> shiftTarget) {
    keyboardVisible = true;
    while (GetKeyboardHeightRatio() < VisibleShare) {
        if (!keyboard) {
            coroutineShift = nullptr;
            co_return;
        }
        co_await NextFrame();
    }
    if (!keyboard) co_return SnapBack(shiftTarget);
    // The list's lower edge goes to the keyboard's upper one. A safe area smaller than the screen leaves less to lift.
    const Engine::Rect canvas = Responsive::GetAreaRectByMode(Responsive::AreaMode::Canvas);
    const Engine::Rect safe = Responsive::GetAreaRectByMode(Responsive::AreaMode::Safe);
    const float keyboardHeight = GetKeyboardHeightRatio() * canvas.height;
    const float liftOffset = bottomOffset + safe.y + (canvas.height - safe.height) * 0.5f;
    // On a canvas 2000 high, a share of 0.4 makes the keyboard 800 high. With a safe area 1900
    // high at y 0 and a bottom offset of 100, 150 of that is already there, so the page goes to
    // 650.
    const Vector2 end{0, keyboardHeight - liftOffset};

    float elapsed = 0;
    while (true) {
        if (!keyboard || !shiftTarget) co_return SnapBack(shiftTarget);
        shiftTarget->SetAnchoredPosition(ShiftAt(startAnchor, end, elapsed));
        // Tested after the page is placed, so the last step has put it exactly at the end.
        if (elapsed > ShiftSeconds) break;
        co_await NextFrame();
        elapsed += Engine::FrameTime::Delta();
    }
    while (keyboardVisible && GetKeyboardHeightRatio() > VisibleShare) {
        co_await NextFrame();
        if (!keyboard) co_return SnapBack(shiftTarget);
    }
    // The keyboard went down by itself: the page follows it.
    elapsed = 0;
    while (true) {
        if (!keyboard || !shiftTarget) co_return SnapBack(shiftTarget);
        shiftTarget->SetAnchoredPosition(ShiftAt(end, startAnchor, elapsed));
        if (elapsed > ShiftSeconds) break;
        co_await NextFrame();
        elapsed += Engine::FrameTime::Delta();
    }
    // Frees the handle, so that IsOpened turns false and Open works again.
    coroutineShift = nullptr;
}

}
