/*
 * Reads the real clock at construction and again in Dispose, and logs a warning if the difference
 * reaches the limit; destruction alone reports nothing.
 */
#include "tools/qa/check_elapsed.h"

#include "engine/scene/frame_time.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace Program::Dev {

CheckElapsed::CheckElapsed(std::string token, float epsilon)
    : token(std::move(token)), epsilon(epsilon), start(Engine::FrameTime::RealNow()) {}

void CheckElapsed::Dispose() {
    const float elapsed = Engine::FrameTime::RealNow() - start;
    if (elapsed < epsilon) return;
    Log::Warning(Format("[CheckElapsed] epsilon({0:0.000000}) over({1:0.000000}) - {2}", epsilon, elapsed, token));
}

}
