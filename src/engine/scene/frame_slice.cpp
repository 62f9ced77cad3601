/*
 * A hook on Phase::Close raises the counter that slices compare along with the frame number.
 */
#include "engine/scene/frame_slice.h"

#include "engine/scene/world.h"

namespace Engine {

namespace {

int64_t closedWorlds = 0;

const PhaseHook count(Phase::Close, [] { ++closedWorlds; });

}

int64_t FrameSlice::ClosedWorlds() { return closedWorlds; }

}
