/*
 * Sums the running voices into one limited stereo block and keeps interruptions from clicking.
 * Whatever interrupts a voice first goes through Cut, which renders the voice's fading end into
 * the tail; Mix then starts its block from that tail and adds the voices. Cut acts only on running
 * voices, so it has to come before the change of state, position or hold.
 */
#include "native/mixer/voice_bank.h"

#include <algorithm>
#include <cmath>

namespace Mixer {
namespace {

/// After a peak, the limiter lets go of this much gain each frame: all of it in about half a second.
constexpr float LimiterRelease = 4e-5f;

}

Voice* VoiceBank::Find(int32_t playId) {
    const auto found = std::ranges::find(voices, playId, &Voice::id);
    return found != voices.end() && found->state != Voice::State::Free ? &*found : nullptr;
}

Voice* VoiceBank::FindFree() {
    const auto found = std::ranges::find(voices, Voice::State::Free, &Voice::state);
    return found != voices.end() ? &*found : nullptr;
}

void VoiceBank::Start(Voice& voice, double frame) {
    Cut(voice);
    // A sound begins as its author made it; only a start in the middle of one needs hiding.
    if (frame > 0) voice.FadeIn();
    // MoveTo frees the voice if the frame lies past the end, so Playing has to be set before it,
    // not after.
    voice.state = Voice::State::Playing;
    voice.MoveTo(frame);
}

void VoiceBank::Seek(Voice& voice, double frame) {
    Cut(voice);
    voice.MoveTo(frame);
}

void VoiceBank::Pause(Voice& voice) {
    Cut(voice);
    voice.state = Voice::State::Paused;
}

void VoiceBank::Stop(Voice& voice) {
    Cut(voice);
    voice.state = Voice::State::Free;
}

void VoiceBank::Hold(bool hold) {
    if (hold) {
        for (Voice& voice : voices) Cut(voice);
    }
    isHeld = hold;
}

void VoiceBank::Mix(std::span<float> stereo) {
    const size_t fromTail = std::min(stereo.size(), tail.size());
    std::fill(std::copy_n(tail.begin(), fromTail, stereo.begin()), stereo.end(), 0.0f);
    // After a block of 100 frames, the remaining 312 floats move to the front and the last 200
    // become silence.
    std::fill(std::shift_left(tail.begin(), tail.end(), fromTail), tail.end(), 0.0f);

    for (Voice& voice : voices) {
        if (IsRunning(voice)) voice.Mix(stereo, rate, masterVolume);
    }
    Limit(stereo);
}

void VoiceBank::Skip(int64_t frames) {
    tail.fill(0);
    for (Voice& voice : voices) {
        if (IsRunning(voice)) voice.Skip(frames, rate);
    }
}

void VoiceBank::Cut(Voice& voice) {
    if (!IsRunning(voice)) return;
    // The fade starts from the current gain, which FadeIn resets to zero, so the order matters.
    voice.MixFadeOut(tail, rate);
    voice.FadeIn();
}

void VoiceBank::Limit(std::span<float> stereo) {
    for (size_t i = 0; i < stereo.size(); i += 2) {
        const float peak = std::max(std::abs(stereo[i]), std::abs(stereo[i + 1]));
        limiterGain = std::min(limiterGain + LimiterRelease, 1.0f);
        // A peak of 2 halves the gain at once, for both channels alike. The gain never exceeds 1,
        // so this divides only by peaks above 1.
        if (peak * limiterGain > 1) limiterGain = 1 / peak;
        stereo[i] *= limiterGain;
        stereo[i + 1] *= limiterGain;
    }
}

}
