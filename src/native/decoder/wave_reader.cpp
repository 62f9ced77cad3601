/*
 * Reads 16-bit PCM straight out of a RIFF/WAVE file in memory. Open finds the format and data
 * chunks, checks them and passes the sound's shape to Describe; Decode then works out its byte
 * offset from the base class's position, so a seek has nothing to move here. The samples stay a
 * view into the caller's bytes.
 */
#include <optional>

#include "native/decoder/sound_reader.h"

namespace Decoder {
namespace {

constexpr size_t FileHeaderSize = 12;
constexpr size_t ChunkHeaderSize = 8;
constexpr size_t FormatSize = 16;
constexpr int64_t PcmEncoding = 1;

int64_t LittleEndian(std::string_view bytes, size_t at, size_t size) {
    int64_t value = 0;
    // Goes from the last byte down: the bytes 0x44 0xAC give 0xAC44, or 44100.
    for (size_t i = size; i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

std::optional<std::string_view> FindChunk(std::string_view file, std::string_view name) {
    for (size_t at = FileHeaderSize; at + ChunkHeaderSize <= file.size();) {
        const size_t size = LittleEndian(file, at + 4, 4);
        // A size that runs past the end stops the search, so a chunk that is returned lies whole
        // inside the file.
        if (size > file.size() - at - ChunkHeaderSize) break;
        if (file.substr(at, 4) == name) return file.substr(at + ChunkHeaderSize, size);
        // Chunks start at even offsets: one of 5 bytes is followed by a padding byte.
        at += ChunkHeaderSize + size + size % 2;
    }
    return std::nullopt;
}

class WaveReader : public SoundReader {
public:
    bool Open(std::string_view file) {
        if (file.size() < FileHeaderSize || !file.starts_with("RIFF") || file.substr(8, 4) != "WAVE") return false;
        const auto format = FindChunk(file, "fmt ");
        const auto data = FindChunk(file, "data");
        if (!format || !data || format->size() < FormatSize) return false;

        const int64_t encoding = LittleEndian(*format, 0, 2);
        const int64_t channelCount = LittleEndian(*format, 2, 2);
        const int64_t framesPerSecond = LittleEndian(*format, 4, 4);
        const int64_t bits = LittleEndian(*format, 14, 2);
        if (encoding != PcmEncoding || bits != 16 || channelCount == 0) return false;
        pcm = *data;
        // A part of a frame at the end is dropped: 10 bytes in stereo make 2 frames.
        return Describe(channelCount, framesPerSecond, std::ssize(pcm) / (2 * channelCount),
                        framesPerSecond * channelCount * bits);
    }

private:
    int64_t Decode(std::span<int16_t> samples) override {
        size_t at = Position() * Channels() * 2;
        for (int16_t& sample : samples) {
            sample = static_cast<int16_t>(LittleEndian(pcm, at, 2));
            at += 2;
        }
        return std::ssize(samples) / Channels();
    }

    bool MoveTo(int64_t) override { return true; }

    std::string_view pcm;
};

}

std::unique_ptr<SoundReader> SoundReader::OpenWave(std::string_view bytes) {
    auto reader = std::make_unique<WaveReader>();
    if (!reader->Open(bytes)) return nullptr;
    return reader;
}

}
