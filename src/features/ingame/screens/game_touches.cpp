/*
 * Turns the followed touches and held lane keys into the records that the play reads. Poll feeds
 * the keys in as simulated presses, lets the base class update its fingers, then copies state and
 * position into a record for each. Graphics positions use the offset from UpdateResolution, and
 * key positions use the lane area that the page hands over through SetLaneArea.
 */
#include "features/ingame/screens/game_touches.h"

#include "engine/input/input.h"
#include "features/ingame/screens/in_game.h"

namespace Program::View {

using Engine::Vector2;
using InGame::TouchHandle;

REGISTER_COMPONENT(GameTouches);

namespace {

TouchHandle::State PlayState(Extension::Lumo3D::UI::ScreenTouches::State state) {
    using State = Extension::Lumo3D::UI::ScreenTouches::State;
    switch (state) {
        case State::Start: return TouchHandle::State::Start;
        case State::Moved: return TouchHandle::State::Moved;
        case State::Held: return TouchHandle::State::Held;
        case State::End: return TouchHandle::State::End;
        case State::None: break;
    }
    return TouchHandle::State::None;
}

}

void GameTouches::OnAwake() {
    Base::OnAwake();
    playTouches.Reserve(32);
}

void GameTouches::UpdateResolution() {
    Base::UpdateResolution();
    gameOffset = GetAreaSizeByMode(UseSafeArea() ? AreaMode::Safe : AreaMode::Canvas) * gamePivot;
    if (const ::Handle<Presents::InGame> page = Presents::InGame::Current()) page->OnResize();
}

void GameTouches::SetLaneArea(Vector2 lowerLeft, Vector2 upperRight) {
    // This has to be the base version: the override calls the page's OnResize, which calls this
    // method again, and the two would never end.
    Base::UpdateResolution();
    laneMin = lowerLeft;
    laneMax = upperRight;
}

Vector2 GameTouches::KeyScreenPosition(int lane) const {
    // With lanes from x 200 to 1000 each is 200 wide, so lane 0 presses at 300 and lane 3 at 900.
    const float width = (laneMax.x - laneMin.x) / 4;
    return {laneMin.x + (lane + 0.5f) * width, (laneMin.y + laneMax.y) / 2};
}

void GameTouches::Poll() {
    for (int lane = 0; lane < 4; ++lane) {
        // The lane keys get ids -100 down to -103, so several held keys are followed as separate
        // fingers.
        if (Engine::Input::IsKeyHeld(VirtualChannelKey[lane])) PressSimulate(KeyId - lane, KeyScreenPosition(lane));
    }
    UpdateTouches();

    // The play keeps its own record of each finger, which it writes to; one that ended was seen for a frame, and goes.
    playTouches.RemoveAll([](const Ref<TouchHandle>& touch) { return touch->state == TouchHandle::State::End; });
    for (Ref<Node> node = First(); node; node = node->Next()) {
        const Handle& finger = *node->Value();
        Ref<TouchHandle> touch;
        for (const Ref<TouchHandle>& known : playTouches) {
            if (known->id == finger.id && known->state != TouchHandle::State::End) touch = known;
        }
        if (!touch) {
            // A finger that has ended and has no live record is skipped; otherwise a record
            // removed above could be added again.
            if (finger.state == State::End) continue;
            touch = MakeRef<TouchHandle>();
            touch->id = finger.id;
            playTouches.Add(touch);
        }
        touch->state = PlayState(finger.state);
        touch->worldPosition = {finger.screenPosition.x, finger.screenPosition.y};
        touch->graphicsPosition = {finger.screenPosition.x - gameOffset.x, finger.screenPosition.y - gameOffset.y};
    }
}

void GameTouches::ClearPlayTouches() {
    playTouches.Clear();
    Clear();
}

}
