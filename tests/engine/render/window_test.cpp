#include "engine/render/window.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

constexpr int64_t MB = int64_t{1} << 20;

// Under a limit on address space the software renderer gets the threads that fit beside a context and the game, and
// where not even a context and the title fit, the driver is never asked: it would fail to load, or fault, or the
// game would run out before its title, with nothing said.
TEST(Window, TheRendererGetsTheThreadsThatTheMemoryLeftHolds) {
    struct Case {
        int64_t left;
        int threads;
    };
    const Case cases[] = {
        {-1, 15},            // no limit
        {100'000 * MB, 15},  // more than all of them take
        {3'500 * MB, 13},
        {1'900 * MB, 3},
        {1'344 * MB, 0},     // a context and the game: it draws on the thread that calls it
        {512 * MB, 0},       // a context and the title
    };
    for (const Case& given : cases) {
        EXPECT_EQ(Window::RendererThreadsWithin(given.left, 15), given.threads) << (given.left / MB) << " MB";
    }
    EXPECT_EQ(Window::RendererThreadsWithin(100'000 * MB, 1), 1);
    for (const int64_t left : {int64_t{0}, 320 * MB, 511 * MB}) {
        EXPECT_THROW(Window::RendererThreadsWithin(left, 15), DisplayMemoryException) << (left / MB) << " MB";
    }
}

}
}
