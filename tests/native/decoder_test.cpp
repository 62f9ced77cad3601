/*
 * Checks the two routes from sound bytes to samples, the mindec calls with their ids and the vorl
 * loaders for whole and streamed buffers, with good, damaged, shortened and falsely labelled
 * input. Helpers build a small WAVE or edit Ogg pages and mend their checksums, so that an edit is
 * judged for its content and not dropped with its page. Most Ogg input is a tone that the fixture
 * writes to a file and reads back. The last test forks children with bounded memory, so that
 * running out of it cannot harm the test process.
 */
#include <random>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "audio/mindec.h"
#include "native/mixer/vorl.h"
#include "runtime/system/address_space.h"
#include "runtime/system/file.h"
#include "runtime/system/program_folder.h"
#include "tests/support/sound_test.h"

namespace mindec = MiniDecoder::mindec;

namespace {

template <class T>
void Put(std::string& bytes, size_t at, T value) {
    // Copies the value in the machine's own byte order, which fits WAVE and Ogg fields on a
    // little-endian machine. The string must already reach to at + sizeof value, as nothing here
    // makes it longer.
    std::memcpy(&bytes[at], &value, sizeof value);
}

std::string Wave(uint16_t channels, const std::vector<int16_t>& samples) {
    // The header is 44 bytes, with dots where numbers go. Those not overwritten below, such as the
    // RIFF size at 4 and the byte rate at 28, stay dots, so a reader that checked them would
    // refuse these files. Three samples give a data size of 6 and 50 bytes in all.
    std::string bytes = "RIFF....WAVEfmt ....................data....";
    Put<uint32_t>(bytes, 16, 16);
    Put<uint16_t>(bytes, 20, 1);
    Put<uint16_t>(bytes, 22, channels);
    Put<uint32_t>(bytes, 24, 8000);
    Put<uint16_t>(bytes, 34, 16);
    Put<uint32_t>(bytes, 40, samples.size() * 2);
    return bytes.append(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
}

/// Mends the checksum of the Ogg page that holds this byte, so that a change to it reaches the decoder.
void Reseal(std::string& ogg, size_t changed) {
    constexpr size_t ChecksumAt = 22;
    // Searches backwards from the changed byte. If the change broke the first page's own marker,
    // no page is found and the bytes stay as they are.
    const size_t page = ogg.rfind("OggS", changed);
    if (page == ogg.npos) return;
    // On the last page the search for a next marker gives npos, which min turns into the end of
    // the data.
    const size_t end = std::min(ogg.find("OggS", page + 1), ogg.size());
    // The checksum covers its own field as zeros, so the old value has to go before the sum is
    // taken.
    Put<uint32_t>(ogg, page + ChecksumAt, 0);
    uint32_t sum = 0;
    for (size_t i = page; i < end; ++i) {
        // Ogg's CRC starts at 0, takes each byte from its top bit down and is not inverted at the
        // end. The CRC-32 of zip files shares the polynomial but not these rules, so a ready-made
        // one would not do.
        sum ^= uint32_t(uint8_t(ogg[i])) << 24;
        for (int bit = 0; bit < 8; ++bit) sum = sum << 1 ^ (sum >> 31 ? 0x04C11DB7 : 0);
    }
    Put(ogg, page + ChecksumAt, sum);
}

/// The whole pages that lie within the first `size` bytes, the last of them marked as the stream's end.
std::string EndedWithin(const std::string& ogg, size_t size) {
    constexpr size_t FlagsAt = 5;
    constexpr char EndOfStream = 0x04;
    constexpr size_t GranuleAt = 6;
    // Drops the last page that starts at or before size, even if it would have fitted, since what
    // follows its start may be cut.
    std::string pages = ogg.substr(0, ogg.rfind("OggS", size));
    // A page on which no packet ends tells no position to end at.
    while (pages.compare(pages.rfind("OggS") + GranuleAt, 8, std::string(8, '\xFF')) == 0) {
        // Takes off the last page, and the loop then looks at the one before it. At least one page
        // must carry a position, or the search runs out of pages.
        pages.resize(pages.rfind("OggS"));
    }
    const size_t last = pages.rfind("OggS");
    // Sets the one bit and keeps the page's other flags. The checksum covers the flags too, so
    // Reseal has to come after this.
    pages[last + FlagsAt] |= EndOfStream;
    Reseal(pages, last);
    return pages;
}

std::string ClaimingLength(std::string ogg, int64_t frames) {
    // The position in the last page's header is what gives an Ogg Vorbis stream its length, so
    // changing these eight bytes changes the claimed length and leaves the audio alone.
    const size_t position = ogg.rfind("OggS") + 6;
    Put(ogg, position, frames);
    Reseal(ogg, position);
    return ogg;
}

class DecoderTest : public SoundTest {
protected:
    std::string ToneBytes(double seconds) {
        WriteTone("tone.a", seconds);
        return File::ReadAll(folder.Path() / "tone.a");
    }

    static int64_t Open(const std::string& bytes, uint8_t codec = mindec::CODEC_VORBIS) {
        return mindec::open(bytes.data(), bytes.size(), codec);
    }
};

TEST_F(DecoderTest, DecodesAWholeSoundInOneReadOnAnotherThread) {
    const std::string ogg = ToneBytes(0.5);
    const int64_t id = Open(ogg);
    ASSERT_EQ(mindec::get_channel(id), 2);
    ASSERT_EQ(mindec::get_sample_rate(id), 44100);
    ASSERT_EQ(mindec::get_sample_length(id), 22050);

    // Ten frames more than the sound has, all filled with 77: the zero found at the back shows
    // that read clears what it cannot fill.
    std::vector<int16_t> pcm(2 * 22060, 77);
    uint64_t frames = 0;
    std::thread([&] {
        EXPECT_EQ(mindec::read(id, mindec::FORMAT_SIGNED_2, 22060, pcm.data(), &frames), mindec::OK);
    }).join();
    EXPECT_EQ(frames, 22050);
    EXPECT_NEAR(pcm[2 * 10000], Tone(0.5)[10000], 500);
    EXPECT_EQ(pcm.back(), 0);
    EXPECT_TRUE(mindec::is_done(id));

    float frame[2];
    ASSERT_EQ(mindec::seek_sample(id, 10000), mindec::OK);
    mindec::read(id, mindec::FORMAT_FLOAT_4, 1, frame, nullptr);
    // Exact equality: after a seek, frame 10000 must decode to the same value as it did in the one
    // long read, and the two formats differ just by the factor 32768.
    EXPECT_EQ(frame[0], pcm[2 * 10000] / 32768.0f);

    // With id still open these three make four, so the next one is refused as full.
    for (int i = 0; i < 3; ++i) EXPECT_GE(Open(ogg), 0);
    EXPECT_EQ(Open(ogg), mindec::ERROR_FULL);
    mindec::close(id);
    EXPECT_EQ(mindec::read(id, mindec::FORMAT_SIGNED_2, 1, pcm.data(), nullptr), mindec::ERROR_ID);
}

TEST_F(DecoderTest, ReadsWave) {
    const std::string wave = Wave(1, {1, -2, 300});
    std::vector<int16_t> pcm(3);
    EXPECT_EQ(mindec::read(Open(wave, mindec::CODEC_WAVE), mindec::FORMAT_SIGNED_2, 3, pcm.data(), nullptr),
              mindec::OK);
    EXPECT_EQ(pcm, (std::vector<int16_t>{1, -2, 300}));
    // Tries every shorter length from one byte up, so cuts inside the header and inside the
    // samples are both covered.
    for (size_t size = 1; size < wave.size(); ++size)
        EXPECT_LT(Open(wave.substr(0, size), mindec::CODEC_WAVE), 0) << size;
}

TEST_F(DecoderTest, RefusesWhatWouldOverrunTheCallersBuffer) {
    const std::string ogg = ToneBytes(3);
    EXPECT_EQ(Open(Wave(3, {1, 2, 3}), mindec::CODEC_WAVE), mindec::ERROR_FORMAT);
    // In 16-bit stereo a frame takes 4 bytes, so 1 << 29 frames are 2147483648 bytes, one more
    // than an int can count. One frame fewer makes 2147483644, which fits and is opened below.
    EXPECT_EQ(Open(ClaimingLength(ogg, 1 << 29)), mindec::ERROR_FORMAT);
    EXPECT_EQ(mindec::count_opened(), 0);

    const std::string largest = ClaimingLength(ogg, (1 << 29) - 1);
    EXPECT_GE(Open(largest), 0);
    // The claim is small enough to open, but the pages hold about three seconds, so decoding the
    // whole finds far less than was promised.
    EXPECT_EQ(vorl_buffer_load_from_ov_oneshot(largest.data(), int(largest.size())), Vorl::ERR_OV_FAIL);
}

TEST_F(DecoderTest, AHoleFailsTheReadAndLeavesZeros) {
    std::string ogg = EndedWithin(File::ReadAll(ProgramFolder() / "content/songs/first_step/first_step.a"), 100000);
    // The checksum is left unmended on purpose: the page no longer matches it and is dropped,
    // which makes the hole. EndedWithin has already given the shortened song a proper end, so the
    // hole is its one defect.
    ogg[50000] ^= 0x55;
    const int64_t id = Open(ogg);
    const uint64_t length = mindec::get_sample_length(id);
    std::vector<int16_t> pcm(2 * length, 77);
    uint64_t frames = 0;
    EXPECT_EQ(mindec::read(id, mindec::FORMAT_SIGNED_2, length, pcm.data(), &frames), mindec::ERROR_DATA);
    // The checks below index by frames, so a count outside this range has to stop the test here.
    ASSERT_TRUE(frames > 0 && frames < length);
    EXPECT_EQ(std::count(pcm.begin() + 2 * frames, pcm.end(), 0), 2 * (length - frames));
    EXPECT_EQ(vorl_buffer_load_from_ov_oneshot(ogg.data(), int(ogg.size())), Vorl::ERR_OV_FAIL);

    // A stream loses only the page with the hole.
    const int play = vorl_buffer_load_from_ov_streaming(ogg.data(), int(ogg.size()), nullptr, nullptr, 4, 2, 0.25f);
    // Starts half a second before the hole. The first 1.5 s heard are thrown away, so the peak is
    // measured from 1 s to 1.5 s after the hole, where the song must be sounding again.
    vorl_streaming_play(play, false, 1, float(frames) / 44100 - 0.5f);
    Listen(1.5);
    EXPECT_GT(Peak(Listen(0.5)), 0.05);
}

TEST_F(DecoderTest, ASongCutShortIsRefusedAndNotPlayedAsAShorterOne) {
    const std::string whole = ToneBytes(10);
    const int64_t full = Open(whole);
    ASSERT_GE(full, 0);
    // The cuts fall in the middle, one byte before the end, just before the last page, and after
    // the 27 bytes that begin that page's header.
    for (const size_t size : {whole.size() / 2, whole.size() - 1, whole.rfind("OggS"), whole.rfind("OggS") + 27}) {
        const std::string cut = whole.substr(0, size);
        EXPECT_LT(Open(cut), 0) << size;
        EXPECT_EQ(vorl_buffer_load_from_ov_oneshot(cut.data(), int(cut.size())), Vorl::ERR_OV_FAIL) << size;
        EXPECT_LT(vorl_buffer_load_from_ov_streaming(cut.data(), int(cut.size()), nullptr, nullptr, 4, 2, 0.25f), 0)
            << size;
    }
    // Ended where it was cut, it is a song of its own.
    const std::string ended = EndedWithin(whole, whole.size() / 2);
    const int64_t shorter = Open(ended);
    ASSERT_GE(shorter, 0);
    EXPECT_LT(mindec::get_sample_length(shorter), mindec::get_sample_length(full));
    mindec::close(shorter);
    mindec::close(full);
}

TEST_F(DecoderTest, DamagedVorbisGivesACodeOrASoundAndNeverACrash) {
    const std::string sound = ToneBytes(0.3);
    // The fixed seed makes each run damage the same bytes, so a failing round can be repeated.
    std::mt19937 random(7);
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        std::string ogg = sound;
        // The first page names the channels and the rate, so it gets more than its share.
        const size_t at = random() % (round % 3 == 0 ? 58 : ogg.size() - 30);
        // One round in five cuts the sound short; the others overwrite one byte and mend the
        // checksum, so the damage gets past the page check.
        if (round % 5 == 0) {
            ogg.resize(at);
        } else {
            ogg[at] = char(random());
            Reseal(ogg, at);
        }

        const int buffer = vorl_buffer_load_from_ov_oneshot(ogg.data(), int(ogg.size()));
        const int stream =
            vorl_buffer_load_from_ov_streaming(ogg.data(), int(ogg.size()), nullptr, nullptr, 4, 2, 0.05f);
        // Both handles are played even when loading gave an error code, so these calls must bear a
        // negative number as well.
        vorl_play(buffer, true, 1);
        vorl_streaming_play(stream, true, 1, 0.2f);
        EXPECT_LE(Peak(Listen(0.05)), 1.0001);
        // Closes this round's buffers and plays, which would otherwise pile up over 300 rounds.
        Vorl::MiniAudio::CloseAll();
        if (buffer < 0) ++refused;
        EXPECT_TRUE(buffer >= 0 || buffer == Vorl::ERR_OV_FAIL) << buffer;
    }
    // The two bounds show that the damage reached both outcomes, a refusal and a sound that still
    // loads.
    EXPECT_GT(refused, 100);
    EXPECT_LT(refused, 300);
}

// The Vorbis library writes through the null pointer of an allocation that fails while it reads a stream's headers or
// decodes. With less memory left than it may take, the sound fails as memory that ran out, in a child whose address
// space is bounded so, and the library is never entered; the song's bytes are not taken for damaged.
TEST_F(DecoderTest, WithTooLittleMemoryLeftASoundFailsAsMemoryThatRanOutAndTheLibraryIsNotEntered) {
    const std::string ogg = ToneBytes(0.3);
    // Opened before any limit is set; the children inherit it through fork, so read and seek are
    // tried on a sound that is already open.
    const int64_t whole = Open(ogg);
    ASSERT_GE(whole, 0);
    enum Outcome { RanOut = 10, Opened, Refused };
    const auto outcome = [&](const std::function<int64_t()>& call) {
        const pid_t child = fork();
        if (child == 0) {
            // Leaves 256 KiB above what the process uses at this moment. The limit is set in the
            // child alone, so the parent and the later children are not bound by it.
            const rlimit bounded{static_cast<rlim_t>(AddressSpaceBytes() + (256 << 10)), RLIM_INFINITY};
            setrlimit(RLIMIT_AS, &bounded);
            try {
                // _exit skips destructors and exit handlers, so the child does not run the test
                // program's own closing work a second time.
                _exit(call() >= 0 ? Opened : Refused);
            } catch (const std::bad_alloc&) {
                _exit(RanOut);
            }
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child killed by a signal gives a negative number. Signal 11, for instance, becomes -11
        // and cannot be mistaken for Opened, which is 11.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    };
    EXPECT_EQ(outcome([&] { return Open(ogg); }), RanOut);
    // 0.3 s at 44100 Hz are 13230 frames of two channels. The buffer is made in the parent, so it
    // takes nothing from the child's small allowance.
    std::vector<int16_t> pcm(2 * 13230);
    EXPECT_EQ(outcome([&] { return mindec::read(whole, mindec::FORMAT_SIGNED_2, 13230, pcm.data(), nullptr); }),
              RanOut);
    EXPECT_EQ(outcome([&] { return mindec::seek_sample(whole, 1000); }), RanOut);
    mindec::close(whole);
}

}
