#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "native/decoder/sound_reader.h"
#include "native/mixer/source.h"
#include "runtime/system/busy.h"

namespace Mixer {

/// A sound that stays encoded in memory, with a few decoded pages ahead of its one play.
///
/// The pages are only a cache: a play that outruns them goes on in silence and stays in time. Only its first pages
/// are awaited: a play does not begin before GetReady has decoded them. Until then the source counts as Busy. Damage
/// in them silences the whole sound.
class StreamSource : public Source {
public:
    /// `reader` reads from `encoded`. GetReady decodes the first `preloadCount` pages.
    StreamSource(std::unique_ptr<const std::string> encoded, std::unique_ptr<Decoder::SoundReader> reader,
                 int32_t pageCount, int32_t preloadCount, float secondsPerPage);

    bool IsReady() const override { return isReady; }
    void GetReady() override;

    void CopyTo(int64_t first, std::span<float> stereo) override;
    bool IsAtHand(int64_t frame) override;
    void Follow(int64_t frame, bool loop) override;
    void Feed() override;
    void Prepare(int64_t frame) override;

private:
    struct Page {
        int64_t number = -1;
        /// Rises with each request, so that the page asked for longest ago is replaced first.
        uint64_t stamp = 0;
        std::vector<int16_t> samples;
    };

    /// Prepare loads this many pages, and as many slots are kept beyond the window, so Feed never undoes its work.
    static constexpr int32_t PreparedPages = 2;

    /// Loads the pages that a play from this frame needs first.
    void LoadFrom(int64_t frame);
    /// The pages from the play's position on, in the order in which it will need them.
    std::vector<int64_t> Window() const;
    Page* Find(int64_t number);
    /// False if the page is damaged; it then holds silence from the damage on.
    bool Load(int64_t number);
    /// For a sound damaged in its first pages: the decoder, which may fault on such a file, is not used again, and
    /// the play goes on in silence.
    void GiveUp();

    std::unique_ptr<const std::string> encoded;
    std::unique_ptr<Decoder::SoundReader> reader;
    int32_t windowSize;
    int32_t preloadCount;
    int64_t pageFrames;
    int64_t pageTotal;
    std::atomic<int64_t> playFrame = 0;
    std::atomic<bool> isLooping = false;

    /// Held by GetReady for all its work, so that a second caller waits until the source is ready.
    std::mutex readyMutex;
    std::atomic<bool> isReady = false;
    Busy hold;
    /// Guards `jumpFrame`, and `isReady` becoming true.
    std::mutex jumpMutex;
    /// Where a jump before the source was ready asked to start, or -1.
    int64_t jumpFrame = -1;

    /// Held while decoding. Guards the reader, `spare`, the stamps and `isGivenUp`.
    std::mutex decodeMutex;
    bool isGivenUp = false;
    std::vector<int16_t> spare;
    uint64_t lastStamp = 0;

    /// Held only to copy from a page or swap one in, as the audio callback waits for it.
    std::mutex pageMutex;
    std::vector<Page> pages;
};

}
