// A downloaded sound, as the decoder library opens it from memory both as Vorbis and as a wave, reads it through in
// both sample formats, and seeks about in it as a song's preview and its play do.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "native/decoder/mindec.h"

using namespace MiniDecoder::mindec;

namespace {

/// Frames read in one call, and at most through one pass, so that a header that claims hours takes no longer.
constexpr uint64_t Chunk = 4096;
constexpr uint64_t MostFrames = 16 * Chunk;

void ReadThrough(int64_t id, uint8_t format, std::vector<char>& buffer) {
    for (uint64_t frames = 0; frames < MostFrames && !mindec_is_done(id); frames += Chunk) {
        uint64_t read = 0;
        if (mindec_read(id, format, Chunk, buffer.data(), &read) < 0 && read == 0) return;
    }
}

void Play(int64_t id) {
    const uint64_t length = mindec_get_sample_length(id);
    (void)mindec_get_sample_rate(id);
    (void)mindec_get_time_length(id);
    (void)mindec_get_codec(id);
    // Room for a chunk of floats of every channel; a stream never has more than two.
    std::vector<char> buffer(Chunk * 2 * sizeof(float));
    ReadThrough(id, FORMAT_SIGNED_2, buffer);
    for (const double at : {0.5, 0.0, 0.999, 1.0, 0.25, -0.1, 1.5}) {
        uint64_t read = 0;
        if (mindec_seek(id, at) == OK) (void)mindec_read(id, FORMAT_FLOAT_4, Chunk, buffer.data(), &read);
    }
    double at = 0;
    (void)mindec_seek_sample(id, static_cast<int64_t>(length / 3));
    (void)mindec_tell(id, &at);
    (void)mindec_tell_time(id, &at);
    (void)mindec_tell_sample(id);
    (void)mindec_seek_time(id, 1.0);
    if (mindec_seek(id, 0) == OK) ReadThrough(id, FORMAT_FLOAT_4, buffer);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool opened = [] {
        Fuzz::Setup();
        return mindec_init(4);
    }();
    (void)opened;
    for (const uint8_t codec : {CODEC_VORBIS, CODEC_WAVE}) {
        const int64_t id = mindec_open(data, size, codec);
        if (id < 0) continue;
        Play(id);
        mindec_close(id);
    }
    return 0;
}
