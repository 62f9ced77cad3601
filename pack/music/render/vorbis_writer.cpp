/*
 * Encodes stereo frames through libsndfile in bounded pieces, and turns a failure to open, write
 * or close into an exception that names the file.
 */
#include "pack/music/render/vorbis_writer.h"

#include <memory>
#include <stdexcept>

#include <sndfile.h>

namespace Pack::Music {

void WriteVorbis(const Audio& audio, const std::filesystem::path& file) {
    // The encoder keeps a whole call's frames on the stack.
    constexpr size_t FramesPerCall = 4096;

    SF_INFO format{.samplerate = SampleRate, .channels = 2, .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS};
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> output(sf_open(file.c_str(), SFM_WRITE, &format), sf_close);
    const auto fail = [&] {
        throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(output.get()));
    };
    if (!output) fail();
    double quality = 0.5;
    sf_command(output.get(), SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    for (size_t start = 0; start < audio.size(); start += FramesPerCall) {
        const auto count = static_cast<sf_count_t>(std::min(FramesPerCall, audio.size() - start));
        // The count is in frames, not floats; a short write counts as a failure.
        if (sf_writef_float(output.get(), &audio[start].left, count) != count) fail();
    }
    // Closing writes out what the encoder still holds, so its result matters. The release keeps
    // the pointer from closing a second time.
    if (sf_close(output.release()) != 0) fail();
}

}
