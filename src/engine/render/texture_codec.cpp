#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <SDL_image.h>
#include <zlib.h>

#include "engine/render/texture.h"
#include "engine/render/fenced_drawing.h"
#include "engine/render/surface_rows.h"
#include "engine/render/svg_size.h"
#include "runtime/system/thread_pool.h"

namespace Engine {

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

Stream Read(const void* data, size_t size) {
    const bool fits = size > 0 && size <= std::numeric_limits<int>::max();
    return {fits ? SDL_RWFromConstMem(data, static_cast<int>(size)) : nullptr, SDL_RWclose};
}

PixelBuffer ToPixels(SDL_Surface* decoded) {
    const Surface source(decoded, SDL_FreeSurface);
    if (!source || !Texture::IsReadableSize(source->w, source->h)) return {};
    PixelBuffer pixels{
        source->w, source->h, std::vector<uint8_t>(static_cast<size_t>(source->w) * source->h * sizeof(Color32)), {}};
    if (!SurfaceRows::CopyRgba(source.get(), pixels.bytes.data())) return {};
    return pixels;
}

uint32_t BigAt(std::string_view bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

using Size = std::pair<int64_t, int64_t>;

/// The IHDR chunk, which a PNG must begin with.
std::optional<Size> PngSize(std::string_view bytes) {
    if (bytes.size() < 24 || bytes.substr(0, 8) != std::string_view("\x89PNG\r\n\x1A\n", 8) ||
        bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    return Size{BigAt(bytes, 16, 4), BigAt(bytes, 20, 4)};
}

/// The segments of a JPEG in their order, each scan's coded data stepped over: what a decoder reads, without decoding.
class JpegSegments {
public:
    struct Segment {
        uint8_t marker = 0;
        /// What follows its length, cut short where the file ends.
        std::string_view payload;
    };

    explicit JpegSegments(std::string_view bytes) : bytes(bytes) {
        isJpeg = bytes.size() >= 4 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xD8;
    }

    /// Nothing once the file ends or stops making sense. EOI comes with no payload, and SOS with its scan's header.
    std::optional<Segment> Next() {
        if (!isJpeg) return std::nullopt;
        while (at + 4 <= bytes.size()) {
            if (static_cast<uint8_t>(bytes[at]) != 0xFF) return std::nullopt;
            const uint8_t marker = static_cast<uint8_t>(bytes[at + 1]);
            if (marker == 0xFF) {
                ++at; // fill
                continue;
            }
            if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                at += 2;
                continue;
            }
            if (marker == 0xD9) {
                isJpeg = false;
                return Segment{marker, {}};
            }
            const size_t length = BigAt(bytes, at + 2, 2);
            if (length < 2) return std::nullopt;
            const Segment segment{marker, bytes.substr(at + 4, length - 2)};
            at += 2 + length;
            if (marker == 0xDA) SkipCodedData();
            return segment;
        }
        return std::nullopt;
    }

private:
    /// Up to the next marker that is neither a stuffed byte nor a restart.
    void SkipCodedData() {
        while (at + 1 < bytes.size()) {
            const size_t mark = bytes.find('\xFF', at);
            if (mark == std::string_view::npos || mark + 1 >= bytes.size()) break;
            const uint8_t next = static_cast<uint8_t>(bytes[mark + 1]);
            if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) {
                at = mark;
                return;
            }
            at = next == 0xFF ? mark + 1 : mark + 2;
        }
        at = bytes.size();
    }

    std::string_view bytes;
    size_t at = 2;
    bool isJpeg = false;
};

bool IsJpegFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

/// The first frame header, walking the segments that come before it; none before the scan starts means no size.
std::optional<Size> JpegSize(std::string_view bytes) {
    JpegSegments segments(bytes);
    while (const auto segment = segments.Next()) {
        if (segment->marker == 0xD9 || segment->marker == 0xDA) return std::nullopt;
        if (IsJpegFrame(segment->marker)) {
            if (segment->payload.size() < 5) return std::nullopt;
            return Size{BigAt(segment->payload, 3, 2), BigAt(segment->payload, 1, 2)};
        }
    }
    return std::nullopt;
}

/// How many times a JPEG's scans may walk its blocks. The decoder walks every block of a scan's components once a
/// scan, whatever the scan holds, so that a few bytes of empty scans can keep it busy for minutes. Ordinary encoders
/// walk a picture four to ten times; an empty walk of the largest picture costs the decoder some 30 ms.
constexpr int64_t MostJpegWalks = 16;

/// Whether the JPEG's scans walk its blocks no more than MostJpegWalks times, counted before a block is decoded; one
/// that the decoder would refuse anyway, such as a scan of a component that its frame lacks, is refused here.
bool IsJpegWithinWork(std::string_view bytes) {
    struct Component {
        uint8_t id;
        int64_t blocks;
    };
    std::vector<Component> components;
    int64_t blocks = 0, walked = 0;
    JpegSegments segments(bytes);
    while (const auto segment = segments.Next()) {
        const std::string_view payload = segment->payload;
        if (IsJpegFrame(segment->marker)) {
            if (!components.empty() || payload.size() < 6) return false;
            const int64_t height = BigAt(payload, 1, 2), width = BigAt(payload, 3, 2);
            const size_t count = static_cast<uint8_t>(payload[5]);
            if (count == 0 || payload.size() < 6 + 3 * count) return false;
            int widest = 1, tallest = 1;
            for (size_t i = 0; i < count; ++i) {
                const uint8_t sampling = static_cast<uint8_t>(payload[7 + 3 * i]);
                if (sampling >> 4 < 1 || sampling >> 4 > 4 || (sampling & 15) < 1 || (sampling & 15) > 4) return false;
                widest = std::max(widest, sampling >> 4);
                tallest = std::max(tallest, sampling & 15);
            }
            // Counted in whole units of the interleaved scans, which cover each component's blocks and a margin.
            const int64_t units =
                (width + 8 * widest - 1) / (8 * widest) * ((height + 8 * tallest - 1) / (8 * tallest));
            for (size_t i = 0; i < count; ++i) {
                const uint8_t sampling = static_cast<uint8_t>(payload[7 + 3 * i]);
                components.push_back(
                    {static_cast<uint8_t>(payload[6 + 3 * i]), units * (sampling >> 4) * (sampling & 15)});
                blocks += components.back().blocks;
            }
        } else if (segment->marker == 0xDA) {
            const size_t count = payload.empty() ? 0 : static_cast<uint8_t>(payload[0]);
            if (components.empty() || count == 0 || payload.size() < 1 + 2 * count) return false;
            for (size_t i = 0; i < count; ++i) {
                const auto component =
                    std::ranges::find(components, static_cast<uint8_t>(payload[1 + 2 * i]), &Component::id);
                if (component == components.end()) return false;
                walked += component->blocks;
            }
            if (walked > MostJpegWalks * blocks) return false;
        }
    }
    return true;
}

/// The compressed texts that a PNG may carry. The decoder inflates each of them, up to 8 MB apiece and a thousand in
/// all, though no picture is drawn from them: some 30 ms each, so that 9 MB of them would take half a minute. Ordinary
/// encoders write a handful, or none.
constexpr int MostPngPackedTexts = 16;

/// What the compressed texts and the colour profile of a PNG may inflate to in all, or as much as its image data where
/// that is more. The decoder inflates them before the first row, though it draws nothing from them; an ordinary
/// encoder's notes and profile are a few kilobytes.
constexpr uint64_t MostPngPackedNoteBytes = 1 << 20;

/// What a PNG's image data may inflate to past the rows that its header declares. The decoder inflates whatever
/// follows the last row, to the stream's end, though it draws none of it: 12 MB of zeros there inflate to 12 GB and
/// hold it for half a minute. A careless encoder may leave a few bytes; a costly picture needs megabytes.
constexpr uint64_t PngImageSlackBytes = 1024;

/// The bytes that a PNG's image data inflates to when it holds exactly the picture that its header declares: every row
/// of every pass of the interlace, each behind its filter byte. Nothing for a header that no decoder takes.
std::optional<uint64_t> PngImageBytes(std::string_view header) {
    if (header.size() != 13) return std::nullopt;
    const uint64_t width = BigAt(header, 0, 4), height = BigAt(header, 4, 4);
    const int depth = static_cast<uint8_t>(header[8]), colour = static_cast<uint8_t>(header[9]);
    const int interlace = static_cast<uint8_t>(header[12]);
    int channels = 0;
    switch (colour) {
        case 0: channels = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16 ? 1 : 0; break;
        case 3: channels = depth == 1 || depth == 2 || depth == 4 || depth == 8 ? 1 : 0; break;
        case 2: channels = depth == 8 || depth == 16 ? 3 : 0; break;
        case 4: channels = depth == 8 || depth == 16 ? 2 : 0; break;
        case 6: channels = depth == 8 || depth == 16 ? 4 : 0; break;
        default: break;
    }
    if (channels == 0 || interlace > 1) return std::nullopt;
    const auto rows = [&](uint64_t columns, uint64_t count) {
        return columns == 0 || count == 0 ? 0 : count * (1 + (columns * channels * depth + 7) / 8);
    };
    if (interlace == 0) return rows(width, height);
    // The seven passes of the interlace, each a picture of its own: where each starts, and its step, across and down.
    constexpr int firstColumn[] = {0, 4, 0, 2, 0, 1, 0}, columnStep[] = {8, 8, 4, 4, 2, 2, 1};
    constexpr int firstRow[] = {0, 0, 4, 0, 2, 0, 1}, rowStep[] = {8, 8, 8, 4, 4, 2, 2};
    uint64_t total = 0;
    for (int pass = 0; pass < 7; ++pass) {
        const auto count = [](uint64_t size, int first, int step) {
            return size > static_cast<uint64_t>(first) ? (size - first + step - 1) / step : 0;
        };
        total += rows(count(width, firstColumn[pass], columnStep[pass]), count(height, firstRow[pass], rowStep[pass]));
    }
    return total;
}

/// A zlib stream inflated only to count the bytes that it holds, up to a bound: what it costs is what it is allowed.
class InflatedCount {
public:
    explicit InflatedCount(uint64_t most) : most(most) { isBroken = inflateInit(&stream) != Z_OK; }
    ~InflatedCount() { inflateEnd(&stream); }
    InflatedCount(const InflatedCount&) = delete;
    InflatedCount& operator=(const InflatedCount&) = delete;

    /// The stream's next piece; whatever follows its end is left unread, as it is once it proves broken. False once
    /// the stream holds more than its bound.
    bool Feed(std::string_view piece) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        stream.avail_in = static_cast<uInt>(piece.size());
        while (!isBroken && !isEnded && (stream.avail_in > 0 || stream.avail_out == 0)) {
            stream.next_out = scratch;
            stream.avail_out = sizeof scratch;
            const int result = inflate(&stream, Z_NO_FLUSH);
            if (Count() > most) return false;
            isEnded = result == Z_STREAM_END;
            // Out of input, it asks for more; anything else that is not progress is a broken stream.
            if (result == Z_BUF_ERROR && stream.avail_in == 0) break;
            isBroken = result != Z_OK && !isEnded;
        }
        return true;
    }

    /// Whether the stream has ended whole.
    bool IsEnded() const { return isEnded; }
    uint64_t Count() const { return stream.total_out; }

private:
    z_stream stream{};
    uint64_t most;
    bool isEnded = false, isBroken = false;
    Bytef scratch[16 * 1024];
};

/// The compressed part of a PNG's note or colour profile, empty where the decoder would not inflate it; nothing for a
/// chunk that is stored plain.
std::optional<std::string_view> PngPackedNote(std::string_view type, std::string_view data) {
    const size_t keywordEnd = data.find('\0');
    const bool hasMethod = keywordEnd != std::string_view::npos && keywordEnd + 1 < data.size();
    if (type == "zTXt" || type == "iCCP") {
        // Deflate is the only compression method.
        if (!hasMethod || data[keywordEnd + 1] != 0) return std::string_view();
        return data.substr(keywordEnd + 2);
    }
    // An international text is compressed when the byte after its keyword says so, and gives its compression method,
    // its language and its translated keyword before the text.
    if (type != "iTXt" || !hasMethod || data[keywordEnd + 1] == 0) return std::nullopt;
    const size_t languageEnd = data.find('\0', keywordEnd + 3);
    const size_t translatedEnd = languageEnd == std::string_view::npos ? languageEnd : data.find('\0', languageEnd + 1);
    if (keywordEnd + 2 >= data.size() || data[keywordEnd + 2] != 0 || translatedEnd == std::string_view::npos) {
        return std::string_view();
    }
    return data.substr(translatedEnd + 1);
}

/// Whether the PNG's chunks cost the decoder no more than its pixels do, counted before a pixel is decoded: its image
/// data inflates to the rows that its header declares and no further, and its notes and colour profile to a bound. Its
/// chunks must also lie whole within the file: the decoder, reading from memory, takes a chunk cut short at the file's
/// end for one with a broken checksum and reads on from the same place, a warning a time, for ever. The end chunk may
/// be missing or cut short, as decoders take it, where the image data is complete: the decoder stops at the last row
/// and never reads it.
bool IsPngWithinWork(std::string_view bytes) {
    if (bytes.size() < 8 + 12 + 13 || BigAt(bytes, 8, 4) != 13 || bytes.substr(12, 4) != "IHDR") return false;
    const std::optional<uint64_t> imageBytes = PngImageBytes(bytes.substr(16, 13));
    if (!imageBytes) return false;
    InflatedCount image(*imageBytes + PngImageSlackBytes);
    const uint64_t mostNoteBytes = std::max(*imageBytes, MostPngPackedNoteBytes);
    uint64_t noteBytes = 0;
    int packedTexts = 0;
    bool hasProfile = false;
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const size_t length = BigAt(bytes, at, 4);
        if (length > bytes.size() - at - 12) return false;
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "IEND") break;
        const std::string_view data = bytes.substr(at + 8, length);
        const std::optional<std::string_view> packed = type == "IDAT" ? std::nullopt : PngPackedNote(type, data);
        if (type == "IDAT" && !image.Feed(data)) return false;
        if (packed && type != "iCCP" && ++packedTexts > MostPngPackedTexts) return false;
        // The decoder reads one colour profile and steps over any other.
        if (packed && !(type == "iCCP" && std::exchange(hasProfile, true))) {
            InflatedCount note(mostNoteBytes - noteBytes);
            if (!note.Feed(*packed)) return false;
            noteBytes += note.Count();
        }
        at += 12 + length;
    }
    // Past the last whole chunk the file ends, or its end chunk stands, whole or cut anywhere in its twelve bytes;
    // anything else is a chunk cut short. An end chunk holds nothing, so its length is four zeros.
    const std::string_view rest = bytes.substr(at);
    const std::string_view endChunk("\0\0\0\0IEND", 8);
    const bool isWhole = rest.size() >= 12 ? rest.substr(4, 4) == "IEND"
                                           : rest.substr(0, 8) == endChunk.substr(0, std::min<size_t>(rest.size(), 8));
    return isWhole && image.IsEnded() && image.Count() >= *imageBytes;
}

/// Rows of a picture's blocks: about this much each, so that a large picture is shared out evenly and its clear
/// stretches make whole blocks.
constexpr size_t DeflateBlockBytes = 128 * 1024;

/// The workers that may join the main thread on one picture: as many as the cores can spare, since the frame that
/// writes it waits for them.
int HelperCount() {
    static const int count = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 2, 2, 6);
    return count;
}

ThreadPool& Helpers() {
    static ThreadPool& helpers = *new ThreadPool(HelperCount(), "picture writing");
    return helpers;
}

bool IsClear(const uint8_t* bytes, size_t size) {
    return size == 0 || (bytes[0] == 0 && !std::memcmp(bytes, bytes + 1, size - 1));
}

struct DeflatedBlock {
    std::string packed;
    uLong adler = 0;
    uLong crc = 0;
    size_t rowBytes = 0;
    bool ok = false;
};

/// A picture's rows, top first, each behind the filter byte "none", deflated at the fastest level in blocks of whole
/// rows. Each block is a raw deflate stream of its own, ended on a byte boundary by a sync flush and the last one
/// finished, so that the blocks can be made on several threads at once and joined in their order. A block is made
/// from its rows alone, so every whole block of clear rows but the last comes out the same: it is deflated once.
/// Whoever calls Work takes blocks until none are left; the pixels are read only while some block is still to be
/// taken.
class Deflating {
public:
    Deflating(const uint8_t* pixels, size_t pitch, int height)
        : pixels(pixels),
          pitch(pitch),
          height(height),
          rowsPerBlock(static_cast<int>(std::max<size_t>(1, DeflateBlockBytes / (pitch + 1)))),
          blocks((height + rowsPerBlock - 1) / rowsPerBlock),
          done(blocks) {}

    int Blocks() const { return blocks; }

    void Work() {
        z_stream stream{};
        bool open = false;
        std::vector<uint8_t> rows, scratch;
        for (int block = next++; block < blocks; block = next++) {
            try {
                Make(block, stream, open, rows, scratch);
            } catch (const std::exception&) {
                done[block].ok = false; // out of memory: the picture is not written
            }
            const std::lock_guard lock(mutex);
            if (++finished == blocks) finishedSignal.notify_all();
        }
        if (open) deflateEnd(&stream);
    }

    void WaitUntilDone() {
        std::unique_lock lock(mutex);
        finishedSignal.wait(lock, [this] { return finished == blocks; });
    }

    /// Once WaitUntilDone has returned.
    const std::vector<DeflatedBlock>& Done() const { return done; }

private:
    void Make(int block, z_stream& stream, bool& open, std::vector<uint8_t>& rows, std::vector<uint8_t>& scratch) {
        const int first = block * rowsPerBlock;
        const int last = std::min(height, first + rowsPerBlock);
        // The texture keeps its bottom row first, so the block's rows lie together, upside down.
        const uint8_t* bottom = pixels + static_cast<size_t>(height - last) * pitch;
        const bool isClear = last < height && IsClear(bottom, static_cast<size_t>(last - first) * pitch);
        if (isClear) {
            const std::lock_guard lock(mutex);
            if (clear) {
                done[block] = *clear;
                return;
            }
        }
        rows.resize(static_cast<size_t>(last - first) * (pitch + 1));
        for (int row = first; row < last; ++row) {
            uint8_t* out = &rows[(row - first) * (pitch + 1)];
            out[0] = 0;
            std::memcpy(out + 1, pixels + static_cast<size_t>(height - 1 - row) * pitch, pitch);
        }
        Deflate(rows, last == height, stream, open, scratch, done[block]);
        if (isClear && done[block].ok) {
            const std::lock_guard lock(mutex);
            if (!clear) clear = done[block];
        }
    }

    /// `scratch` holds the output until its size is known, so that each block keeps no more than its own.
    static void Deflate(const std::vector<uint8_t>& rows, bool isLast, z_stream& stream, bool& open,
                        std::vector<uint8_t>& scratch, DeflatedBlock& out) {
        if (!open) {
            if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
            open = true;
        } else if (deflateReset(&stream) != Z_OK) {
            return;
        }
        // A sync flush adds an empty stored block, which the bound leaves out.
        const size_t bound = deflateBound(&stream, static_cast<uLong>(rows.size())) + 16;
        if (scratch.size() < bound) scratch.resize(bound);
        stream.next_in = const_cast<Bytef*>(rows.data());
        stream.avail_in = static_cast<uInt>(rows.size());
        while (true) {
            stream.next_out = scratch.data() + stream.total_out;
            stream.avail_out = static_cast<uInt>(scratch.size() - stream.total_out);
            const int result = deflate(&stream, isLast ? Z_FINISH : Z_SYNC_FLUSH);
            if (result == Z_STREAM_END || (!isLast && result == Z_OK && stream.avail_out > 0)) break;
            if (result != Z_OK && result != Z_BUF_ERROR) return;
            scratch.resize(scratch.size() * 2);
        }
        out.packed.assign(reinterpret_cast<const char*>(scratch.data()), stream.total_out);
        out.adler = adler32(adler32(0, nullptr, 0), rows.data(), static_cast<uInt>(rows.size()));
        out.crc = crc32(crc32(0, nullptr, 0), scratch.data(), static_cast<uInt>(stream.total_out));
        out.rowBytes = rows.size();
        out.ok = true;
    }

    const uint8_t* const pixels;
    const size_t pitch;
    const int height;
    const int rowsPerBlock;
    const int blocks;
    std::atomic<int> next = 0;
    std::vector<DeflatedBlock> done;
    std::mutex mutex;
    std::condition_variable finishedSignal;
    int finished = 0;
    /// The first whole block of clear rows, once made.
    std::optional<DeflatedBlock> clear;
};

/// PNG numbers are big-endian.
void Big(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
}

void Chunk(std::string& file, const char (&type)[5], std::string_view data) {
    Big(file, static_cast<uint32_t>(data.size()));
    const size_t start = file.size();
    file.append(type, 4);
    file.append(data);
    Big(file, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(file.data() + start),
                                          static_cast<uInt>(file.size() - start))));
}

}

Ref<Texture> Texture::LoadResource(std::string_view path) {
    const auto file = Resources::Read(path, {".png", ".jpg", ".svg"});
    if (!file) return nullptr;
    const bool isSvg = file->extension == ".svg";
    bool isMachineShort = false;
    Ref<Texture> texture =
        !isSvg               ? Decode(file->bytes)
        : file->isDownloaded ? FromPixels(FencedDrawing::Draw(file->bytes, 0, file->drawingBudget, &isMachineShort))
                             : FromSvg(file->bytes);
    // As in the atlas: a drawing that the machine could not draw just now is not held against its file.
    if (!texture && isMachineShort) {
        throw MachineShortException(file->name + ": the machine had no process or memory to draw it just now");
    }
    if (!texture) throw LoadException(file->name + ": the picture cannot be read");
    return texture;
}

bool Texture::IsReadableSize(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width <= MaxSize && height <= MaxSize && width * height <= MaxPicturePixels;
}

std::optional<std::pair<int64_t, int64_t>> Texture::DeclaredSize(std::string_view bytes) {
    if (auto size = PngSize(bytes)) return size;
    if (auto size = JpegSize(bytes)) return size;
    return SvgSize(bytes);
}

Ref<Texture> Texture::Decode(std::string_view bytes) { return FromPixels(DecodePixels(bytes)); }

PixelBuffer Texture::DecodePixels(std::string_view bytes) {
    const Stream stream = Read(bytes.data(), bytes.size());
    if (!stream) return {};
    // The decoder allocates all of the declared size at once, whatever the file holds.
    const auto size = DeclaredSize(bytes);
    if (!size || !IsReadableSize(size->first, size->second)) return {};
    // Downloaded bytes never reach the library's many other decoders.
    // What a picture costs the decoder beyond its pixels is bounded first, as its size is.
    if (IMG_isPNG(stream.get())) {
        return IsPngWithinWork(bytes) ? ToPixels(IMG_LoadPNG_RW(stream.get())) : PixelBuffer{};
    }
    if (IMG_isJPG(stream.get())) {
        return IsJpegWithinWork(bytes) ? ToPixels(IMG_LoadJPG_RW(stream.get())) : PixelBuffer{};
    }
    return {};
}

Ref<Texture> Texture::FromSvg(std::string_view svg, int width) { return FromPixels(DrawSvg(svg, width)); }

std::optional<std::pair<int, int>> Texture::DrawnSvgSize(std::string_view svg, int width) {
    const auto size = SvgSize(svg);
    if (!size || width < 0) return std::nullopt;
    // Drawn at `width`, it keeps its shape.
    const int64_t drawnWidth = width > 0 ? width : size->first;
    const int64_t drawnHeight =
        width > 0 ? static_cast<int64_t>(std::min(std::ceil(static_cast<double>(size->second) * width / size->first), 1e12))
                  : size->second;
    if (!IsReadableSize(drawnWidth, drawnHeight)) return std::nullopt;
    return std::pair{static_cast<int>(drawnWidth), static_cast<int>(drawnHeight)};
}

PixelBuffer Texture::DrawSvg(std::string_view svg, int width) {
    const auto size = DrawnSvgSize(svg, width);
    return size ? ToPixels(SurfaceRows::DrawSvg(svg, size->first, size->second)) : PixelBuffer{};
}

Ref<Texture> Texture::FromPixels(PixelBuffer pixels) {
    if (pixels.IsEmpty()) return nullptr;
    // Made one pixel large and then given the buffer, so that no second picture's worth is cleared and dropped.
    auto texture = MakeRef<Texture>(1, 1);
    texture->width = pixels.width;
    texture->height = pixels.height;
    if (pixels.width < 1 || pixels.height < 1 || pixels.width > MaxSize || pixels.height > MaxSize ||
        pixels.bytes.size() != texture->OffsetOf(0, pixels.height)) {
        throw ArgumentException("The pixels do not fill their texture");
    }
    texture->bytes = std::move(pixels.bytes);
    texture->isClearOutside = pixels.wholeWidth > 0;
    texture->MarkChanged({0, 0, texture->width, texture->height});
    return texture;
}

std::string Texture::EncodeToPng() const {
    RequireColors();
    const size_t pitch = static_cast<size_t>(width) * sizeof(Color32);
    const auto packed = std::make_shared<Deflating>(bytes.data(), pitch, height);
    // Those who join while blocks are left take them one by one; the main thread works too, so that busy workers only
    // make it slower, never stuck.
    const int helpers = std::min(packed->Blocks() - 1, HelperCount());
    for (int i = 0; i < helpers; ++i) Helpers().Run([packed] { packed->Work(); });
    packed->Work();
    packed->WaitUntilDone();

    // A zlib stream at the fastest level: its header, the blocks in order, and the checksum of all rows.
    uLong adler = adler32(0, nullptr, 0);
    size_t total = 0;
    for (const DeflatedBlock& block : packed->Done()) {
        if (!block.ok) throw IOException("The picture could not be compressed");
        adler = adler32_combine(adler, block.adler, static_cast<z_off_t>(block.rowBytes));
        total += block.packed.size();
    }
    std::string header;
    Big(header, static_cast<uint32_t>(width));
    Big(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits a channel, RGBA, deflate, no filter method, no interlace

    std::string file("\x89PNG\r\n\x1A\n", 8);
    file.reserve(8 + 25 + 12 + 2 + total + 4 + 12);
    Chunk(file, "IHDR", header);
    Big(file, static_cast<uint32_t>(2 + total + 4));
    const size_t start = file.size();
    file.append("IDAT\x78\x01", 6);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(file.data() + start), 6);
    for (const DeflatedBlock& block : packed->Done()) {
        file.append(block.packed);
        crc = crc32_combine(crc, block.crc, static_cast<z_off_t>(block.packed.size()));
    }
    const size_t trailer = file.size();
    Big(file, static_cast<uint32_t>(adler));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(file.data() + trailer), 4);
    Big(file, static_cast<uint32_t>(crc));
    Chunk(file, "IEND", {});
    return file;
}

}
