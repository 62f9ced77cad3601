#pragma once

#include <limits>
#include <vector>

#include "native/mixer/voice_bank.h"

namespace Mixer {

/// Ties the voices to the clock. Whoever touches them first mixes up to the present, so every command lands on the
/// sample of its moment, and the output only collects what is queued. Its owner does the locking.
///
/// A sound card's crystal never quite agrees with the clock. To keep the queue short and steady, the number of frames
/// mixed in a second is trimmed by a few parts in ten thousand: it is the sound that follows the charts' clock.
class Timeline {
public:
    explicit Timeline(VoiceBank& voices);

    /// Where the mix goes. At first it goes nowhere: voices then advance without being mixed.
    void SendNowhere();
    void SendToDevice(int rate);
    void SendToMemory(int rate);
    bool IsHeard() const { return queueLimit > 0; }

    void CatchUp();
    /// In seconds, at the last CatchUp.
    double TimeOf(const Voice& voice) const;

    /// Fills one block for the device. It allocates nothing.
    void Pull(std::span<float> stereo);
    /// All that is queued.
    std::vector<float> Take();

private:
    int64_t QueuedFrames() const { return std::ssize(queue) / 2; }
    void Route(int rate, int64_t limit);
    void MixMore(int64_t frames);
    void Pace(int64_t blockFrames);

    VoiceBank& voices;
    /// Clock times. The mix runs ahead of the present only when the device asked for more than was queued.
    double now;
    double mixedUntil;

    std::vector<float> queue;
    int64_t queueLimit = 0;

    double nominalRate = 0;
    int64_t windowFrames = 0;
    /// The least that any pull of this window left in the queue, in seconds; negative if one had to mix ahead.
    double leastSurplus = std::numeric_limits<double>::max();
};

}
