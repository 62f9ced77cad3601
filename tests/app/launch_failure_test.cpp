#include "app/launch_failure.h"

#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/render/window.h"
#include "runtime/system/thread_start.h"

namespace {

// What stops a launch decides what the player is told: memory that ran out, whichever load found it, is said to be
// memory, in a box of its own; anything else keeps its own line and no box.
TEST(LaunchFailure, AMachineShortOfMemoryIsToldSoWhereverTheMemoryRanOut) {
    struct Case {
        const char* name;
        std::exception_ptr thrown;
        bool isShortOfMemory;
    };
    const Case cases[] = {
        {"the GL context", std::make_exception_ptr(Engine::DisplayMemoryException("no room for the context")), true},
        {"a template of the first scene",
         std::make_exception_ptr(Engine::MachineShortException("overlays/top_bar_counter.xml:2: sprite: bad_alloc")),
         true},
        {"an allocation on the way", std::make_exception_ptr(std::bad_alloc()), true},
        {"no GL at all", std::make_exception_ptr(Engine::DisplayException("OpenGL ES 3 is not available")), false},
        {"a broken file", std::make_exception_ptr(Engine::LoadException("scenes/Startup.xml:3: no such node")), false},
        {"a thread",
         std::make_exception_ptr(
             ThreadStartError("web", std::make_error_code(std::errc::resource_unavailable_try_again))),
         false},
        {"anything else", std::make_exception_ptr(std::runtime_error("there is no page Nowhere")), false},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.name);
        try {
            std::rethrow_exception(given.thrown);
        } catch (const std::exception& exception) {
            const LaunchFailure failure = LaunchFailure::Of(exception);
            EXPECT_EQ(failure.isShortOfMemory, given.isShortOfMemory);
            // The line keeps what failed, for whoever reads standard error.
            EXPECT_NE(failure.line.find(exception.what()), std::string::npos) << failure.line;
            if (given.isShortOfMemory) {
                EXPECT_TRUE(failure.line.starts_with("the machine has too little free memory")) << failure.line;
                EXPECT_NE(failure.text.find("메모리가 부족"), std::string::npos) << failure.text;
                EXPECT_FALSE(failure.title.empty());
            } else {
                EXPECT_EQ(failure.line, exception.what());
                EXPECT_TRUE(failure.text.empty());
            }
        }
    }
}

}
