#include "engine/animation/clip_state.h"

#include "engine/scene/frame_time.h"
#include "engine/scene/guarded.h"

namespace Engine {
namespace {

/// Thirty frames of a sixtieth of a second must end a clip of half a second, however the sum was rounded.
constexpr double Tolerance = 1e-5;
/// A very short loop sends its events this many times in a frame at most.
constexpr int MaxRounds = 16;

void Send(Node& root, const ClipEvent& event) {
    for (size_t i = 0; i < root.ComponentSpan().size(); ++i) {
        const Ref<ClipEventReceiver> receiver = root.ComponentSpan()[i].As<ClipEventReceiver>();
        if (receiver) Guarded([&] { receiver->OnClipEvent(event); });
    }
}

}

ClipState::ClipState(std::string name, Ref<Clip> source)
    : name(std::move(name)), clip(std::move(source)), length(clip->Length()), wrap(clip->Wrap()) {}

void ClipState::SetTime(float seconds) { time = std::isfinite(seconds) ? seconds : 0; }

void ClipState::Start() {
    if (std::exchange(isPlaying, true)) return;
    frame = FrameTime::FrameCount();
    isAtStart = true;
}

void ClipState::Stop() {
    isPlaying = false;
    time = 0;
}

void ClipState::Advance(Node& root) {
    const bool isNewFrame = frame != FrameTime::FrameCount();
    frame = FrameTime::FrameCount();
    const bool includesStart = std::exchange(isAtStart, false);
    const double from = time;
    // The speed is infinite when a caller fits the clip into no time at all.
    if (isNewFrame && FrameTime::Delta() > 0 && !std::isnan(speed))
        time += FrameTime::Delta() * Clamp(speed, -1e6f, 1e6f);

    const bool ends =
        wrap == WrapMode::Once && (speed > 0 ? time >= length - Tolerance : speed < 0 && time <= Tolerance);
    if (ends) time = speed > 0 ? length : 0;
    const double to = time;
    const float clipTime = ClipTime();
    // First, so that whoever the pose or an event calls can play the clip again.
    if (ends) Stop();
    Pose(clipTime);
    SendEvents(root, from, to, includesStart);
}

float ClipState::ClipTime() const {
    if (wrap == WrapMode::Once || wrap == WrapMode::Hold || length <= 0) return Clamp(Time(), 0, length);
    const float inTwoRounds = static_cast<float>(std::fmod(time, 2.0 * length));
    if (wrap == WrapMode::PingPong) return Math::PingPong(inTwoRounds, length);
    // Set to its very end, a loop shows its last pose rather than its first.
    return Time() == length ? length : Math::Repeat(inTwoRounds, length);
}

void ClipState::Pose(float clipTime) const {
    for (const BoundTrack& track : tracks) track.Apply(clipTime);
    for (size_t i = 0; i < tracks.size(); ++i) {
        const Handle<Component>& written = tracks[i].Written();
        const bool isTold = i > 0 && tracks[i - 1].Written() == written;
        if (written && !isTold) Guarded([&] { written->OnClipApplied(); });
    }
}

void ClipState::SendEvents(Node& root, double from, double to, bool includesStart) const {
    if (!clip || clip->Events().empty()) return;
    const std::span<const ClipEvent> events = clip->Events();
    const double least = std::min(from, to), most = std::max(from, to);
    const bool repeats = (wrap == WrapMode::Loop || wrap == WrapMode::PingPong) && length > 0;
    const int64_t firstRound = repeats ? FloorToInt<int64_t>(least / length) : 0;
    const int64_t lastRound = repeats ? FloorToInt<int64_t>(most / length) : 0;

    for (int64_t i = 0; i <= std::min<int64_t>(lastRound - firstRound, MaxRounds); ++i) {
        const int64_t round = to >= from ? firstRound + i : lastRound - i;
        const bool isMirrored = wrap == WrapMode::PingPong && round % 2 != 0;
        for (size_t k = 0; k < events.size(); ++k) {
            const ClipEvent& event = events[(to < from) != isMirrored ? events.size() - 1 - k : k];
            // A turning point belongs to the forward round, or it would be passed twice.
            if (isMirrored && (event.time <= 0 || event.time >= length)) continue;
            const double at = static_cast<double>(round) * length + (isMirrored ? length - event.time : event.time);
            if (at >= least && at <= most && (at != from || includesStart)) Send(root, event);
        }
    }
}

}
