#pragma once

#include <span>

#include "engine/input/input_event.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    /// In screen pixels from the lower left corner.
    Vector2 position;
    Vector2 deltaPosition;
    /// Real seconds that `deltaPosition` took.
    float deltaTime = 0;
    /// 2 for the second of two quick taps on one spot, and so on.
    int tapCount = 1;

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

/// What the player is doing in this frame. Each finger and key changes state at most once a frame and further changes
/// wait their turn, so a press and release inside one frame shows as a press now and a release in the next.
namespace Input {

/// Queues an event for the next frame.
void Post(InputEvent event);
/// Takes this frame's share of the queue. The frame loop calls it first.
void BeginFrame(float realSeconds);
/// Forgets everything held and queued.
void Reset();
bool HasQueuedEvents();

/// Oldest finger first; one that was lifted is listed for one last frame. The mouse is a finger while its button is
/// held.
std::span<const Touch> Touches();
int TouchCount();
/// Throws for a bad index.
Touch GetTouch(int index);

/// While off, a finger that lands when another is down is ignored.
bool MultiTouchEnabled();
void SetMultiTouchEnabled(bool enabled);

/// The primary pointer is the first finger, or the mouse wherever it hovers.
Vector2 PointerPosition();
bool IsPointerHeld();
bool WasPointerPressed();
bool WasPointerReleased();
/// The notches turned in this frame.
Vector2 Wheel();
/// The `tapCount` that a finger landing there now would have: above 1 when it follows the last press quickly and
/// close by.
int TapCountAt(Vector2 position);

bool IsKeyHeld(Key key);
bool WasKeyPressed(Key key);
bool WasKeyReleased(Key key);
/// Makes `WasKeyPressed` false for the rest of the frame, so that the Escape that leaves a field closes no popup too.
void ConsumeKey(Key key);

/// This frame's key, text and composition events in their order, repeats included, for whoever edits text.
std::span<const InputEvent> Typing();

}

}
