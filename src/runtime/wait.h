#pragma once

#include "runtime/object.h"

/// Something that finishes later, such as a web request or a scene load. A task waits for it with `co_await itsRef`.
class Waitable : public Object {
public:
    virtual bool IsDone() const = 0;
};

/// What a suspended task waits for.
struct Wait {
    enum class Kind { Frame, Seconds, RealSeconds, EndOfFrame, FixedStep, Condition };

    Kind kind = Kind::Frame;
    float seconds = 0;
    Ref<Waitable> condition;
};

inline Wait NextFrame() { return {}; }
/// Game time, which follows the time scale. Even 0 seconds last until the next frame.
inline Wait Seconds(float seconds) { return {.kind = Wait::Kind::Seconds, .seconds = seconds}; }
inline Wait RealSeconds(float seconds) { return {.kind = Wait::Kind::RealSeconds, .seconds = seconds}; }
/// After this frame has been drawn.
inline Wait EndOfFrame() { return {.kind = Wait::Kind::EndOfFrame}; }
inline Wait FixedStep() { return {.kind = Wait::Kind::FixedStep}; }
