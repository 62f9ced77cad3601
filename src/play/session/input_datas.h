#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "play/chart/note.h"
#include "runtime/list.h"

namespace Program::InGame {

/// One finger or key on the play screen, as the touch tracker keeps it across frames.
class TouchHandle : public Object {
public:
    enum class State { Start, Moved, Held, End, None };

    int id = 0;
    State state = State::None;
    /// Where it is now, in world units of the lane area's canvas.
    glm::vec2 worldPosition{};
    glm::vec2 graphicsPosition{};
    // Written by the play.
    double elapsedTime = 0;
    double startDownTime = 0;
    glm::vec2 graphicsStartDownPos{};
    /// Its position when it began, across the lane area 0 to 1 on both axes.
    glm::vec2 worldNormalizedPos{};
    int channelIndex = -1;
};

/// The play screen's touch tracker: it brings its touches up to date once a frame.
class ITouchSource {
public:
    virtual ~ITouchSource() = default;
    virtual void UpdateTouches() = 0;
    virtual const List<Ref<TouchHandle>>& Touches() const = 0;
    virtual void Clear() = 0;
};

/// This frame's touches, turned into facts per lane: touched, pressed, held, released, and the same for the lanes
/// that a touch may help (touch assist). A touch keeps the lane it began in, however the finger slides.
class InputDatas : public Object {
public:
    struct ChannelInfo {
        bool exist = false, start = false, press = false, end = false;
        bool existAssist = false, startAssist = false, pressAssist = false, endAssist = false;
    };
    enum class Key { None, D, F, J, K };

    void Open(Ref<ITouchSource> gameTouches);
    void Close();
    /// The lane buttons' area, in world units, from its lower-left to its upper-right corner.
    void OnResize(glm::vec2 lowerLeft, glm::vec2 upperRight);
    glm::vec2 ConvertWorldToNormalizePos(glm::vec2 world) const;
    void OnUpdate(double elapsed);

    /// D, F, J and K play lanes 0 to 3; any other key -1.
    static int GetChannelIndexByKey(Key key);
    static Key GetVirtualKeyByChannelIndex(int lane);
    /// The centre of the key's lane, in world units: a key lands in its own lane at any window size.
    glm::vec2 GetVirtualKeyWorldPos(Key key) const;

    const std::array<List<Ref<TouchHandle>>, Note::ChannelCount>& CurrentFrameInputs() const { return currentFrameInputs; }
    const std::array<ChannelInfo, Note::ChannelCount>& CurrentFrameInputResult() const { return currentFrameInputResult; }

private:
    void CollectInputDatas(double elapsed);
    void ProcessInputResult();

    Ref<ITouchSource> gameTouches;
    glm::vec2 buttonAreaOffset{};
    glm::vec2 buttonAreaSize{};
    std::array<List<Ref<TouchHandle>>, Note::ChannelCount> currentFrameInputs;
    std::array<ChannelInfo, Note::ChannelCount> currentFrameInputResult{};
};

}
