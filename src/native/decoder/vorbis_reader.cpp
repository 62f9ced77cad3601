#include <algorithm>
#include <bit>
#include <cstdio>
#include <new>

#include <sys/mman.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "native/decoder/sound_reader.h"

namespace Decoder {
namespace {

/// The Vorbis library does not check what it allocates: short of memory while it reads a stream's headers, or while
/// it decodes a packet, it writes through a null pointer and the program ends. So it is only called with room to
/// spare, some seven times what the heap needs to grow for one such call; without that room the call fails as memory
/// that ran out, as any other allocation of ours would, and the library is not entered. Another thread may still take
/// the room in between: this narrows the library's fault, it cannot mend it.
void RequireRoom() {
    constexpr size_t Room = size_t{1} << 20;
    void* room = mmap(nullptr, Room, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) throw std::bad_alloc();
    munmap(room, Room);
}

class VorbisReader : public SoundReader {
public:
    explicit VorbisReader(std::string_view encoded) : bytes(encoded) {}
    VorbisReader(const VorbisReader&) = delete;
    VorbisReader& operator=(const VorbisReader&) = delete;

    ~VorbisReader() override {
        if (isOpen) ov_clear(&file);
    }

    bool Open() {
        // A file cut short still opens, and plays as a shorter song.
        if (!EndsWhole(bytes)) return false;
        RequireRoom();
        isOpen = ov_open_callbacks(this, &file, nullptr, 0, {ReadBytes, SeekBytes, nullptr, TellBytes}) == 0;
        // The links of a chained file may each have their own channel count.
        if (!isOpen || ov_streams(&file) != 1) return false;
        const vorbis_info* info = ov_info(&file, 0);
        return Describe(info->channels, info->rate, ov_pcm_total(&file, 0), info->bitrate_nominal);
    }

private:
    /// Whether the bytes end with a whole page that closes its stream, as every finished encoding does.
    static bool EndsWhole(std::string_view bytes) {
        constexpr size_t HeaderSize = 27;
        constexpr uint8_t EndOfStream = 0x04;
        for (size_t at = bytes.rfind("OggS"); at != bytes.npos; at = at ? bytes.rfind("OggS", at - 1) : bytes.npos) {
            if (bytes.size() - at < HeaderSize) continue;
            const size_t segments = static_cast<uint8_t>(bytes[at + 26]);
            if (bytes.size() - at < HeaderSize + segments) continue;
            size_t size = HeaderSize + segments;
            for (size_t segment = 0; segment < segments; ++segment) {
                size += static_cast<uint8_t>(bytes[at + HeaderSize + segment]);
            }
            // Bytes that only look like a page's start, or a last page cut short.
            if (at + size != bytes.size()) continue;
            return (static_cast<uint8_t>(bytes[at + 5]) & EndOfStream) != 0;
        }
        return false;
    }

    int64_t Decode(std::span<int16_t> samples) override {
        constexpr int IsBigEndian = std::endian::native == std::endian::big;
        RequireRoom();
        // A hole is an error too: carrying on after it would shift the rest of a song against its chart.
        const long size =
            ov_read(&file, reinterpret_cast<char*>(samples.data()), static_cast<int>(samples.size_bytes()), IsBigEndian,
                    sizeof(int16_t), /*sgned=*/1, nullptr);
        return size < 0 ? size : size / (Channels() * long{sizeof(int16_t)});
    }

    bool MoveTo(int64_t frame) override {
        RequireRoom();
        return ov_pcm_seek(&file, frame) == 0;
    }

    static size_t ReadBytes(void* destination, size_t size, size_t count, void* source) {
        auto& self = *static_cast<VorbisReader*>(source);
        const size_t copied = self.bytes.copy(static_cast<char*>(destination), size * count, self.offset);
        self.offset += static_cast<int64_t>(copied);
        return copied / size;
    }

    static int SeekBytes(void* source, ogg_int64_t distance, int origin) {
        auto& self = *static_cast<VorbisReader*>(source);
        const int64_t size = std::ssize(self.bytes);
        const int64_t from = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? self.offset : size;
        if (distance < -from || distance > size - from) return -1;
        self.offset = from + distance;
        return 0;
    }

    static long TellBytes(void* source) { return static_cast<VorbisReader*>(source)->offset; }

    std::string_view bytes;
    int64_t offset = 0;
    OggVorbis_File file{};
    bool isOpen = false;
};

}

std::unique_ptr<SoundReader> SoundReader::OpenVorbis(std::string_view bytes) {
    auto reader = std::make_unique<VorbisReader>(bytes);
    if (!reader->Open()) return nullptr;
    return reader;
}

}
