#include "engine/scene/frame_slice.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"

namespace {

using namespace Engine;

TEST(FrameSliceTest, ASliceIsSharedWithinAFrameAndBeginsAnewInTheNextFrameAndInTheNextWorld) {
    const auto clock = VirtualClock::Install();
    FrameSlice slice(TimeSpan::FromMilliseconds(5));
    const auto spend = [&] {
        EXPECT_TRUE(slice.Continue());
        EXPECT_FALSE(slice.IsSpent());
        clock->Advance(TimeSpan::FromMilliseconds(8));
        EXPECT_FALSE(slice.Continue()) << "one slice a frame";
        EXPECT_TRUE(slice.IsSpent());
    };
    World::Close();
    ASSERT_EQ(FrameTime::FrameCount(), 0);
    spend();
    World::Step(1 / 60.0f, false);
    spend();
    // A new world numbers its frames from 0 again: its first frame is not the spent one of the same number.
    World::Close();
    spend();
    World::Close();
    spend();
    Clock::SetSource(nullptr);
}

}
