/*
 * Maps the share of each stage onto one overall value, which a timer counting from construction
 * can cap when it is read.
 */
#include "foundation/progress/sub_progress.h"

#include <algorithm>

#include "engine/math/scalar.h"
#include "engine/scene/frame_time.h"
#include "runtime/format.h"

namespace Extension {

SubProgress::SubProgress(Ref<ILimitTimer> limit) : limit(limit), limitStartTime(limit ? limit->CurrentTime() : 0) {}

float SubProgress::Progress() const { return limit ? std::min(progress, LimitProgress()) : progress; }

SubProgress& SubProgress::SetDestination(float end) {
    // An unfinished stage jumps to its end here, so the next one begins without a gap.
    progress = progressBegin = progressEnd;
    progressEnd = end;
    return *this;
}

// In a stage from 0.2 to 0.6, t = 0.5 gives 0.4; a later t = 0.25 would give 0.3 and changes
// nothing.
SubProgress& SubProgress::SetSubProgress(float t) {
    // The end itself, since a rounded sum could miss it and the stage would never be done.
    progress = std::max(progress, t >= 1 ? progressEnd : Engine::Math::Lerp(progressBegin, progressEnd, t));
    return *this;
}

float SubProgress::LimitProgress() const { return (limit->CurrentTime() - limitStartTime) / limit->ManualTime(); }

float SubProgress::ShareOfStage(float overall) const {
    // An empty stage is tested first, since its delta would divide by zero.
    return SubDelta() == 0 || overall < progressBegin ? 0 : (overall - progressBegin) / SubDelta();
}

std::string SubProgress::ToString() const {
    return Format("{{progress:{0}, progressBegin:{1}, progressEnd:{2}}}", progress, progressBegin, progressEnd);
}

float SubProgressLumoTimer::CurrentTime() const { return Engine::FrameTime::RealNow(); }

}
