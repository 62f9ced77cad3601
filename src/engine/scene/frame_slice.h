#pragma once

#include "engine/scene/frame_time.h"
#include "runtime/time/clock.h"

namespace Engine {

/// A share of each frame's time by Clock, for work that goes on within a frame for as long as its share lasts. It
/// begins at its first use in a frame.
class FrameSlice {
public:
    explicit FrameSlice(TimeSpan length) : length(length) {}

    /// Begins the slice, unless it has begun in this frame already; true when it began now.
    bool Continue() {
        if (frame == FrameTime::FrameCount() && world == ClosedWorlds()) return false;
        frame = FrameTime::FrameCount();
        world = ClosedWorlds();
        began = ::Clock::Elapsed();
        return true;
    }
    /// What is left of it since it began: nothing, or less, once it is spent.
    TimeSpan Left() const { return length - (::Clock::Elapsed() - began); }
    bool IsSpent() const { return Left() <= TimeSpan(); }

private:
    /// A new world counts its frames from 0 again, so a frame is known by this number too.
    static int64_t ClosedWorlds();

    TimeSpan length;
    int64_t frame = -1;
    int64_t world = -1;
    TimeSpan began;
};

}
