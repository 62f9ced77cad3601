/*
 * Turns a frame's touches into flags per lane. OnUpdate refreshes the source, fixes the normalized
 * position of new touches, sorts all touches into lanes and then sets the flags, each step reading
 * what the one before it wrote. OnResize has to supply the lane area before a touch begins, since
 * positions are normalized by it.
 */
#include "play/session/input_datas.h"

#include <algorithm>
#include <cmath>

namespace Program::InGame {

using State = TouchHandle::State;

void InputDatas::Open(Ref<ITouchSource> touches) {
    gameTouches = std::move(touches);
    for (auto& lane : currentFrameInputs) lane.Reserve(8);
    currentFrameInputResult = {};
}

void InputDatas::Close() {
    for (auto& lane : currentFrameInputs) lane.Clear();
    if (gameTouches) gameTouches->Clear();
    gameTouches = nullptr;
}

void InputDatas::OnResize(glm::vec2 lowerLeft, glm::vec2 upperRight) {
    buttonAreaOffset = -lowerLeft;
    buttonAreaSize = upperRight + buttonAreaOffset;
}

// Corners (-4, -3) and (4, -1) give offset (4, 3) and size (8, 2), so world (0, -2) becomes (0.5,
// 0.5). An area without width or height gives (-1, -1), which CollectInputDatas drops.
glm::vec2 InputDatas::ConvertWorldToNormalizePos(glm::vec2 world) const {
    if (buttonAreaSize.x == 0 || buttonAreaSize.y == 0) return {-1, -1};
    return (world + buttonAreaOffset) / buttonAreaSize;
}

void InputDatas::OnUpdate(double elapsed) {
    if (gameTouches) {
        gameTouches->UpdateTouches();
        for (const Ref<TouchHandle>& touch : gameTouches->Touches()) {
            // Later frames reuse the position set here, which is what holds a sliding finger in
            // its lane.
            if (touch->state != State::Start) continue;
            touch->startDownTime = elapsed;
            touch->graphicsStartDownPos = touch->graphicsPosition;
            touch->worldNormalizedPos = ConvertWorldToNormalizePos(touch->worldPosition);
        }
    }
    CollectInputDatas(elapsed);
    ProcessInputResult();
}

void InputDatas::CollectInputDatas(double elapsed) {
    for (auto& lane : currentFrameInputs) lane.Clear();
    if (!gameTouches) return;
    for (const Ref<TouchHandle>& touch : gameTouches->Touches()) {
        touch->elapsedTime = elapsed;
        const glm::vec2 at = touch->worldNormalizedPos;
        // Half a lane beyond each side and a quarter of the height above and below still count.
        // The clamp then brings x = -0.1 from -1 to lane 0, and x = 1.1 from 4 to lane 3.
        if (at.x < -0.125f || at.x > 1.125f || at.y < -0.25f || at.y > 1.25f) continue;
        touch->channelIndex = std::clamp(int(std::floor(4 * at.x)), 0, Note::ChannelCount - 1);
        currentFrameInputs[touch->channelIndex].Add(touch);
    }
}

void InputDatas::ProcessInputResult() {
    currentFrameInputResult = {};
    for (int lane = 0; lane < Note::ChannelCount; ++lane) {
        for (const Ref<TouchHandle>& touch : currentFrameInputs[lane]) {
            // q counts in lanes, and f is the part within one. x = 0.45 gives q = 1.8 and f = 0.8,
            // so lane 1 helps only lane 2; at f = 0.5 it would help both neighbours. The lane
            // tests keep the neighbour indexes inside the array.
            const double q = 4.0 * touch->worldNormalizedPos.x;
            const double f = q - std::floor(q);
            bool left = false, right = false;
            if (q >= 0.5 && q <= 3.5) {
                left = f <= 0.625 && lane >= 1;
                right = f >= 0.375 && lane <= 2;
            }
            ChannelInfo& own = currentFrameInputResult[lane];
            auto help = [&](auto set) {
                if (left) set(currentFrameInputResult[lane - 1]);
                if (right) set(currentFrameInputResult[lane + 1]);
            };
            switch (touch->state) {
                case State::Start:
                    own.exist = own.start = true;
                    help([](ChannelInfo& info) { info.existAssist = info.startAssist = true; });
                    break;
                case State::Moved:
                case State::Held:
                    own.exist = own.press = true;
                    help([](ChannelInfo& info) { info.existAssist = info.pressAssist = true; });
                    break;
                case State::End:
                    own.exist = own.end = true;
                    help([](ChannelInfo& info) { info.existAssist = info.endAssist = true; });
                    break;
                case State::None: break;
            }
        }
    }
}

int InputDatas::GetChannelIndexByKey(Key key) {
    switch (key) {
        case Key::D: return 0;
        case Key::F: return 1;
        case Key::J: return 2;
        case Key::K: return 3;
        default: return -1;
    }
}

InputDatas::Key InputDatas::GetVirtualKeyByChannelIndex(int lane) {
    constexpr Key keys[] = {Key::D, Key::F, Key::J, Key::K};
    return lane >= 0 && lane < Note::ChannelCount ? keys[lane] : Key::None;
}

glm::vec2 InputDatas::GetVirtualKeyWorldPos(Key key) const {
    const int lane = GetChannelIndexByKey(key);
    if (lane < 0) return {};
    // The negated offset is the lower-left corner. With corners (-4, -3) and (4, -1), F in lane 1
    // lands at (-1, -2).
    return -buttonAreaOffset + glm::vec2((lane + 0.5f) * buttonAreaSize.x / 4, buttonAreaSize.y / 2);
}

}
