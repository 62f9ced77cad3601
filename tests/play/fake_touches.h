/*
 * Stands in for a touch screen, so that a test decides frame by frame what the play reads. Presses
 * wait in a queue until the next update puts them among the live touches; a release marks a live
 * touch as ended, and it stays readable until it is forgotten.
 */
#pragma once

#include "play/session/input_datas.h"

namespace Program::InGame::Testing {

/// Fingers on the lanes: a press begins a touch at the lane's centre, and the next frame holds it.
class FakeTouches : public Object, public ITouchSource {
public:
    void Press(int lane, float across = 0.5f) {
        Ref<TouchHandle> touch = MakeRef<TouchHandle>();
        touch->id = nextId++;
        touch->state = TouchHandle::State::Start;
        // With a track from 0 to 1, lane 1 at 0.5 gives x = 1.5 / 4 = 0.375.
        touch->worldPosition = {(lane + across) / 4.0f, 0.5f};
        pressed.Add(touch);
    }
    void Release(int lane) {
        for (const Ref<TouchHandle>& touch : touches) {
            if (touch->channelIndex == lane && touch->state != TouchHandle::State::End) touch->state = TouchHandle::State::End;
        }
    }
    void UpdateTouches() override {
        // Must run before the queue is added, or a new touch would be held without ever being seen
        // to start.
        for (const Ref<TouchHandle>& touch : touches) {
            if (touch->state == TouchHandle::State::Start) touch->state = TouchHandle::State::Held;
        }
        for (const Ref<TouchHandle>& touch : pressed) touches.Add(touch);
        pressed.Clear();
    }
    const List<Ref<TouchHandle>>& Touches() const override { return touches; }
    void Clear() override { touches.Clear(); }
    /// Drops the touches that ended last frame.
    void Forget() {
        touches.RemoveAll([](const Ref<TouchHandle>& touch) { return touch->state == TouchHandle::State::End; });
    }

private:
    List<Ref<TouchHandle>> touches;
    List<Ref<TouchHandle>> pressed;
    int nextId = 1;
};

}
