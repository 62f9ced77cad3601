#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "native/mixer/vorl_records.h"

namespace Mixer {

/// The samples of one sound, by frame number.
class Source {
public:
    virtual ~Source() = default;

    const MINIAUDIO_BUFFER_INFO& Info() const { return info; }
    int64_t Length() const { return length; }
    double Rate() const { return info.frequency; }

    /// Writes left and right pairs from frame `first` on, all of which must lie inside the sound. It runs in the audio
    /// callback: it neither allocates nor decodes, and gives silence for frames that are not at hand.
    virtual void CopyTo(int64_t first, std::span<float> stereo) = 0;

    // Only a stream has work to do in these.
    /// False until GetReady has run: a play of it waits where it stands. Safe in the audio callback.
    virtual bool IsReady() const { return true; }
    /// Decodes what a play needs before it may begin. It takes milliseconds, as Feed does; a second call waits for the
    /// first, then does nothing.
    virtual void GetReady() {}
    virtual bool IsAtHand(int64_t) { return true; }
    /// Says where the play stands, so that Feed knows what comes next. Safe in the audio callback.
    virtual void Follow(int64_t, bool) {}
    /// Decodes what follows the play. This and Prepare take milliseconds: never hold the mixer's lock across them.
    virtual void Feed() {}
    /// Decodes what a play that is about to jump to this frame needs first.
    virtual void Prepare(int64_t) {}

protected:
    Source(int32_t channels, int32_t rate, int64_t length, int32_t bitrate);

    void ToStereo(const int16_t* samples, std::span<float> stereo) const;

private:
    MINIAUDIO_BUFFER_INFO info;
    int64_t length;
};

/// A sound that is decoded whole.
class BufferSource : public Source {
public:
    BufferSource(std::vector<int16_t> samples, int32_t channels, int32_t rate, int32_t bitrate);

    void CopyTo(int64_t first, std::span<float> stereo) override;

private:
    std::vector<int16_t> samples;
};

}
