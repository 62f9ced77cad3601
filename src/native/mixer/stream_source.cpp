/*
 * Plays a sound from a few decoded pages, kept in slots that are found by page number. GetReady
 * decodes the first pages and serves jumps that came early; Follow notes where the play stands,
 * Feed decodes the window ahead of it, Prepare decodes for a jump, and CopyTo only copies. A
 * slot's number and samples change only with both decodeMutex and pageMutex held, so either one is
 * enough to read them, and CopyTo does not wait for decoding.
 */
#include "native/mixer/stream_source.h"

#include <algorithm>
#include <new>
#include <utility>

namespace Mixer {
namespace {

constexpr double MinPageFrames = 256;
constexpr double MaxPageFrames = 1 << 18;

}

// The page count rounds up: 1000 frames in pages of 256 make 4 pages, the last with 232 frames.
StreamSource::StreamSource(std::unique_ptr<const std::string> bytes, std::unique_ptr<Decoder::SoundReader> opened,
                           int32_t pageCount, int32_t firstPageCount, float secondsPerPage)
    : Source(opened->Channels(), opened->Rate(), opened->Length(), opened->Bitrate()),
      encoded(std::move(bytes)),
      reader(std::move(opened)),
      windowSize(pageCount),
      preloadCount(firstPageCount),
      pageFrames(static_cast<int64_t>(std::clamp(secondsPerPage * Rate(), MinPageFrames, MaxPageFrames))),
      pageTotal((Length() + pageFrames - 1) / pageFrames),
      pages(pageCount + PreparedPages) {}

void StreamSource::GetReady() {
    std::scoped_lock readying(readyMutex);
    if (isReady) return;
    try {
        for (int64_t number = 0; number < std::min<int64_t>({preloadCount, windowSize, pageTotal}); ++number) {
            if (!Load(number)) {
                GiveUp();
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        // No memory for its first pages: it is ready all the same, and the feeding decodes what it can later.
    }
    // Another jump may arrive while one is being loaded, so this repeats until none is left.
    // `isReady` turns true under the lock that Prepare checks it with, so no jump is lost in
    // between.
    for (;;) {
        int64_t frame = -1;
        {
            std::scoped_lock lock(jumpMutex);
            frame = std::exchange(jumpFrame, -1);
            if (frame < 0) {
                isReady = true;
                break;
            }
        }
        try {
            LoadFrom(frame);
        } catch (const std::bad_alloc&) {
        }
    }
    hold.Release();
}

void StreamSource::CopyTo(int64_t first, std::span<float> stereo) {
    std::scoped_lock lock(pageMutex);
    while (!stereo.empty()) {
        // A block may cross pages: with pages of 256, 100 frames from frame 200 take 56 from page
        // 0 and 44 from page 1.
        const int64_t offset = first % pageFrames;
        const int64_t frames = std::min<int64_t>(std::ssize(stereo) / 2, pageFrames - offset);
        if (const Page* page = Find(first / pageFrames)) {
            ToStereo(&page->samples[offset * Info().channelCount], stereo.first(2 * frames));
        } else {
            std::ranges::fill(stereo.first(2 * frames), 0.0f);
        }
        first += frames;
        stereo = stereo.subspan(2 * frames);
    }
}

bool StreamSource::IsAtHand(int64_t frame) {
    std::scoped_lock lock(pageMutex);
    return Find(frame / pageFrames) != nullptr;
}

void StreamSource::Follow(int64_t frame, bool loop) {
    playFrame = frame;
    isLooping = loop;
}

void StreamSource::Feed() {
    for (const int64_t number : Window()) {
        if (!IsAtHand(number * pageFrames)) Load(number);
    }
}

void StreamSource::Prepare(int64_t frame) {
    {
        // Before it is ready, GetReady does this too: the thread that asks need not wait for the decoding.
        std::scoped_lock lock(jumpMutex);
        if (!isReady) {
            jumpFrame = frame;
            return;
        }
    }
    LoadFrom(frame);
}

void StreamSource::LoadFrom(int64_t frame) {
    for (int32_t i = 0; i < PreparedPages; ++i) Load((frame / pageFrames + i) % pageTotal);
}

std::vector<int64_t> StreamSource::Window() const {
    // Interpolation looks one frame back.
    const int64_t first = std::max<int64_t>(playFrame - 1, 0) / pageFrames;
    // Of 10 pages, with a window of 4 and the play in page 8, a loop needs 8, 9, 0 and 1, and a
    // single run only 8 and 9.
    const int64_t count = std::min<int64_t>(windowSize, isLooping ? pageTotal : pageTotal - first);
    std::vector<int64_t> numbers;
    for (int64_t i = 0; i < count; ++i) numbers.push_back((first + i) % pageTotal);
    return numbers;
}

StreamSource::Page* StreamSource::Find(int64_t number) {
    const auto found = std::ranges::find(pages, number, &Page::number);
    return found == pages.end() ? nullptr : &*found;
}

void StreamSource::GiveUp() {
    std::scoped_lock decoding(decodeMutex);
    isGivenUp = true;
    std::scoped_lock swapping(pageMutex);
    // With no page to find, CopyTo writes silence.
    for (Page& page : pages) page.number = -1;
}

bool StreamSource::Load(int64_t number) {
    std::scoped_lock decoding(decodeMutex);
    if (isGivenUp) return false;
    if (Page* page = Find(number)) {
        page->stamp = ++lastStamp;
        return true;
    }

    const int64_t frames = std::min(pageFrames, Length() - number * pageFrames);
    // Zeroed first, so that a short read leaves silence after it. Decoding goes into `spare`
    // without pageMutex, and the audio callback waits only for the swap below.
    spare.assign(frames * Info().channelCount, 0);
    const bool isWhole = reader->Seek(number * pageFrames) && reader->Read(spare) == frames;

    const std::vector<int64_t> window = Window();
    // Pages outside the window count 0 and go first, the oldest stamp among them before the
    // others. There are more slots than the window has pages, so one outside it is found.
    Page& replaced = *std::ranges::min_element(
        pages, {}, [&](const Page& page) { return std::pair(std::ranges::count(window, page.number), page.stamp); });
    std::scoped_lock swapping(pageMutex);
    replaced.number = number;
    replaced.stamp = ++lastStamp;
    // The replaced page's memory becomes the next `spare`, which saves allocations.
    replaced.samples.swap(spare);
    return isWhole;
}

}
