#include "engine/render/texture.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <gmock/gmock.h>
#include <zlib.h>

#include "engine/assets/bundle.h"
#include "engine/render/material.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_packer.h"
#include "runtime/format.h"
#include "tests/support/engine_test.h"

using namespace Engine;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

constexpr Color32 Red(255, 0, 0), Faint(10, 20, 30, 40);

using SpriteTest = EngineTest;

/// The largest block that SDL and its decoders are asked for while `run` runs. One past `refused` is refused, as a
/// phone's allocator would, so that asking is all that it costs.
size_t LargestAskedOfSdl(const std::function<void()>& run, size_t refused) {
    static SDL_malloc_func mallocOf;
    static SDL_calloc_func callocOf;
    static SDL_realloc_func reallocOf;
    static SDL_free_func freeOf;
    static std::atomic<size_t> largest, limit;
    SDL_GetMemoryFunctions(&mallocOf, &callocOf, &reallocOf, &freeOf);
    largest = 0;
    limit = refused;
    static constexpr auto ask = [](size_t size) {
        for (size_t seen = largest; seen < size && !largest.compare_exchange_weak(seen, size);) {}
        return size <= limit;
    };
    // The same allocator behind them, so that what was taken before is given back as ever.
    SDL_SetMemoryFunctions([](size_t size) { return ask(size) ? mallocOf(size) : nullptr; },
                           [](size_t count, size_t size) {
                               return ask(count * size) ? callocOf(count, size) : nullptr;
                           },
                           [](void* block, size_t size) { return ask(size) ? reallocOf(block, size) : nullptr; },
                           [](void* block) { freeOf(block); });
    run();
    SDL_SetMemoryFunctions(mallocOf, callocOf, reallocOf, freeOf);
    return largest;
}

/// A JPEG of a flat grey picture, written the way an encoder writes one: every block's coefficients are zero but for
/// a touch of its DC refinements, each coded in one-bit symbols, so that any scan script can be written in a few lines.
struct JpegScan {
    std::vector<int> components;
    int ss = 0, se = 0, ah = 0, al = 0;
    /// An empty scan gives the decoder its header and nothing to read, which it fills in with zeros.
    bool isCoded = true;
};

std::string Big(uint32_t value, int count) {
    std::string out;
    for (int shift = (count - 1) * 8; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
    return out;
}

std::string Segment(uint8_t marker, const std::string& payload) {
    return std::string{'\xFF', static_cast<char>(marker)} + Big(payload.size() + 2, 2) + payload;
}

struct JpegFrame {
    int width = 64, height = 64;
    /// Horizontal and vertical sampling of each component, as its frame header writes it.
    std::vector<uint8_t> sampling{0x11};
    uint8_t marker = 0xC2;
    /// In units of the scan; 0 for none.
    int restartInterval = 0;
};

std::string Jpeg(const JpegFrame& frame, const std::vector<JpegScan>& scans) {
    std::string file = "\xFF\xD8" + Segment(0xDB, std::string(1, '\0') + std::string(64, '\x01'));
    std::string header = "\x08" + Big(frame.height, 2) + Big(frame.width, 2) + static_cast<char>(frame.sampling.size());
    for (size_t i = 0; i < frame.sampling.size(); ++i)
        header += std::string{static_cast<char>(i + 1), static_cast<char>(frame.sampling[i]), 0};
    file += Segment(frame.marker, header);
    // One symbol a table, coded as a single 0 bit: a DC difference of 0, and an end of block.
    const std::string one = std::string(1, '\x01') + std::string(15, '\0') + std::string(1, '\0');
    file += Segment(0xC4, std::string(1, '\0') + one) + Segment(0xC4, "\x10" + one);
    if (frame.restartInterval > 0) file += Segment(0xDD, Big(frame.restartInterval, 2));
    int widest = 1, tallest = 1;
    for (const uint8_t sampling : frame.sampling) {
        widest = std::max(widest, sampling >> 4);
        tallest = std::max(tallest, sampling & 15);
    }
    for (const JpegScan& scan : scans) {
        std::string scanHeader(1, static_cast<char>(scan.components.size()));
        for (const int component : scan.components) scanHeader += std::string{static_cast<char>(component + 1), 0};
        scanHeader += std::string{static_cast<char>(scan.ss), static_cast<char>(scan.se),
                                  static_cast<char>(scan.ah << 4 | scan.al)};
        file += Segment(0xDA, scanHeader);
        if (!scan.isCoded) continue;
        // A scan of several components goes through whole units; a scan of one, through that component's own blocks.
        int units, blocksPerUnit = 0;
        if (scan.components.size() > 1) {
            units = (frame.width + 8 * widest - 1) / (8 * widest) * ((frame.height + 8 * tallest - 1) / (8 * tallest));
            for (const int component : scan.components)
                blocksPerUnit += (frame.sampling[component] >> 4) * (frame.sampling[component] & 15);
        } else {
            const uint8_t sampling = frame.sampling[scan.components[0]];
            const int width = (frame.width * (sampling >> 4) + widest - 1) / widest;
            const int height = (frame.height * (sampling & 15) + tallest - 1) / tallest;
            units = (width + 7) / 8 * ((height + 7) / 8);
            blocksPerUnit = 1;
        }
        const bool isSequential = frame.marker == 0xC0 || frame.marker == 0xC1;
        const int bitsPerBlock = isSequential ? 2 : 1;
        const char bit = scan.ss == 0 && scan.ah > 0 ? 1 : 0; // a DC refinement is a bare bit: ones make stuffed bytes
        std::string coded;
        uint32_t pending = 0;
        int pendingBits = 0;
        const auto flush = [&](bool pad) {
            while (pendingBits >= 8 || (pad && pendingBits > 0)) {
                if (pendingBits < 8) {
                    pending = pending << (8 - pendingBits) | ((1u << (8 - pendingBits)) - 1);
                    pendingBits = 8;
                }
                const char byte = static_cast<char>(pending >> (pendingBits - 8) & 0xFF);
                pendingBits -= 8;
                coded += byte;
                if (byte == '\xFF') coded += '\0';
            }
        };
        for (int unit = 0; unit < units; ++unit) {
            if (frame.restartInterval > 0 && unit > 0 && unit % frame.restartInterval == 0) {
                flush(true);
                coded += std::string{'\xFF', static_cast<char>(0xD0 + (unit / frame.restartInterval - 1) % 8)};
            }
            for (int block = 0; block < blocksPerUnit * bitsPerBlock; ++block) {
                pending = pending << 1 | bit;
                ++pendingBits;
                flush(false);
            }
        }
        flush(true);
        file += coded;
    }
    return file + "\xFF\xD9";
}

/// The scans that an ordinary encoder writes for a progressive picture, of one component or of three.
std::vector<JpegScan> ProgressiveScript(int components) {
    if (components == 1) {
        return {{{0}, 0, 0, 0, 1},  {{0}, 1, 5, 0, 2}, {{0}, 6, 63, 0, 2},
                {{0}, 1, 63, 2, 1}, {{0}, 0, 0, 1, 0}, {{0}, 1, 63, 1, 0}};
    }
    return {{{0, 1, 2}, 0, 0, 0, 1}, {{0}, 1, 5, 0, 2},  {{2}, 1, 63, 0, 1},      {{1}, 1, 63, 0, 1},
            {{0}, 6, 63, 0, 2},      {{0}, 1, 63, 2, 1}, {{0, 1, 2}, 0, 0, 1, 0}, {{2}, 1, 63, 1, 0},
            {{1}, 1, 63, 1, 0},      {{0}, 1, 63, 1, 0}};
}

std::string PngChunk(const std::string& type, const std::string& data) {
    const std::string typed = type + data;
    return Big(data.size(), 4) + typed + Big(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size()), 4);
}

/// A small picture with `extra` chunks before its pixels.
std::string PngWith(const std::string& extra) {
    const std::string png = Texture(4, 4).EncodeToPng();
    const size_t pixels = 8 + 25; // after the signature and the header
    return png.substr(0, pixels) + extra + png.substr(pixels);
}

/// How a PNG lays out its pixels, as its header says.
struct PngLayout {
    int width = 64, height = 64, depth = 8;
    /// 0 grey, 2 colour, 4 grey and alpha, 6 colour and alpha.
    int colour = 6;
    bool isInterlaced = false;
};

/// A PNG whose image data is `rows`, deflated as one stream into one chunk, then `after` in place of its end chunk.
std::string Png(const PngLayout& layout, const std::string& rows, const std::string& after = PngChunk("IEND", "")) {
    std::string packed(compressBound(rows.size()), '\0');
    uLongf size = packed.size();
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()), rows.size());
    packed.resize(size);
    const std::string header = Big(layout.width, 4) + Big(layout.height, 4) + static_cast<char>(layout.depth) +
                               static_cast<char>(layout.colour) + std::string(2, '\0') +
                               static_cast<char>(layout.isInterlaced);
    return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", packed) + after;
}

std::string Repeated(const std::string& part, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += part;
    return out;
}

}

TEST(Texture, StartsClearWhateverItsMemoryHeldBefore) {
    // Small ones come from the allocator, large ones are mapped; each kind is made again where one was written.
    for (const int side : {8, 1024}) {
        SCOPED_TRACE(side);
        for (int round = 0; round < 2; ++round) {
            auto texture = MakeRef<Texture>(side, side);
            const std::span<const uint8_t> bytes = texture->Bytes();
            ASSERT_EQ(bytes.size(), static_cast<size_t>(side) * side * 4);
            EXPECT_TRUE(std::ranges::all_of(bytes, [](uint8_t byte) { return byte == 0; }));
            texture->SetPixels({0, 0, side, 1}, std::vector<Color32>(side, Red));
            texture->SetPixel(side - 1, side - 1, Faint);
            EXPECT_EQ(texture->GetPixel(side - 1, side - 1), Faint);
            texture->Destroy();
        }
    }
}

TEST(Texture, SurvivesPngAndRefusesOtherBytes) {
    Texture texture(3, 2);
    texture.SetPixel(2, 0, Faint);
    const std::string png = texture.EncodeToPng();
    EXPECT_EQ(Texture::Decode(png)->GetPixels({0, 0, 3, 2}), texture.GetPixels({0, 0, 3, 2}));

    EXPECT_FALSE(Texture::Decode(""));
    EXPECT_FALSE(Texture::Decode(png.substr(0, 40)));
    EXPECT_FALSE(Texture::Decode(R"(<svg width="4" height="4"/>)"));
    EXPECT_THROW(texture.GetPixels({2, 0, 2, 1}), ArgumentOutOfRangeException);
    EXPECT_THROW(texture.SetPixel(0, -1, Red), ArgumentOutOfRangeException);
}

TEST(Texture, ReadsTheDeclaredSizeWithoutDecoding) {
    const auto big = [](uint32_t value, int count) {
        std::string out;
        for (int shift = (count - 1) * 8; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
        return out;
    };
    // Headers alone: what follows them is never read.
    const std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + big(13, 4) + "IHDR" + big(30000, 4) + big(20000, 4);
    const std::string jfif = "\xFF\xE0" + big(16, 2) + std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
    const auto jpeg = [&](const std::string& before, char frame) {
        return "\xFF\xD8" + before + "\xFF" + frame + big(17, 2) + "\x08" + big(1080, 2) + big(1920, 2) + "\x03";
    };
    using Size = std::pair<int64_t, int64_t>;
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<Size> size;
    };
    const Case cases[] = {
        {"png", png, Size{30000, 20000}},
        {"png cut in its header", png.substr(0, 20), std::nullopt},
        {"baseline jpeg", jpeg(jfif, '\xC0'), Size{1920, 1080}},
        {"progressive jpeg after fill bytes", jpeg(jfif + "\xFF\xFF", '\xC2'), Size{1920, 1080}},
        {"jpeg whose tables come first", jpeg("\xFF\xC4" + big(2, 2), '\xC1'), Size{1920, 1080}},
        {"jpeg with no frame before its scan", "\xFF\xD8" + jfif + "\xFF\xDA" + big(2, 2), std::nullopt},
        {"svg", R"(<?xml version="1.0"?><svg xmlns="x" stroke-width="3" width="96" height="40.5"/>)", Size{96, 41}},
        {"svg in other units", R"(<svg width="1in" height='2.54cm'>)", Size{96, 96}},
        {"svg of a viewBox", R"(<svg width="100%" viewBox="0,0 30000 30000">)", Size{30000, 30000}},
        {"svg of no size", R"(<svg><rect width="10" height="10"/></svg>)", std::nullopt},
        {"text", "not what was drawn here", std::nullopt},
    };
    for (const Case& test : cases) EXPECT_EQ(Texture::DeclaredSize(test.bytes), test.size) << test.name;
}

TEST(Texture, RefusesPicturesPastTheBoundBeforeDecodingThem) {
    // Within the longest side, but more pixels than a picture may have.
    EXPECT_FALSE(Texture::IsReadableSize(6000, 3000));
    EXPECT_TRUE(Texture::IsReadableSize(8192, 9));
    const std::string wide = Texture(6000, 3000).EncodeToPng();
    EXPECT_TRUE(Texture::DecodePixels(wide).IsEmpty());
    EXPECT_TRUE(Texture(4096, 4096).EncodeToPng().size() > 0 && Texture::Decode(Texture(4096, 4096).EncodeToPng()));

    // A picture that claims 30000 by 30000 pixels, under a header whose checksum holds, is refused on its header: the
    // decoder is never asked for the gigabytes of its pixels, nor even for a picture's worth within the bound.
    std::string huge = Texture(2, 2).EncodeToPng();
    huge.replace(16, 8, std::string("\0\0\x75\x30\0\0\x75\x30", 8));
    const uLong checksum = crc32(0, reinterpret_cast<const Bytef*>(&huge[12]), 17);
    for (int at = 0; at < 4; ++at) huge[29 + at] = static_cast<char>(checksum >> (24 - 8 * at) & 0xFF);
    const size_t asked = LargestAskedOfSdl([&] { EXPECT_TRUE(Texture::DecodePixels(huge).IsEmpty()); }, 1 << 28);
    EXPECT_LT(asked, size_t{Texture::MaxPicturePixels} * 4);

    const std::string drawing = R"(<svg width="5000" height="4000"><rect width="10" height="10"/></svg>)";
    EXPECT_TRUE(Texture::DrawSvg(drawing).IsEmpty());
    EXPECT_EQ(Texture::DrawSvg(drawing, 400).height, 320);
    EXPECT_TRUE(Texture::DrawSvg(R"(<svg width="10" height="10"/>)", 8000).IsEmpty());

    // A few hundred bytes that a careless reader takes for 16 by 16 pixels, and that the library draws at 16000 by
    // 16000, a gigabyte: each is refused, or drawn as small as asked, before the library is asked for its pixels.
    const char* const lies[] = {
        R"(<!-- <svg width="16" height="16"> --><svg width="16000" height="16000"/>)",
        R"(<svg width="16" height="16" width="16000" height="16000"/>)",
        R"(<svg width="16" height="16"><svg width="16000" height="16000"/></svg>)",
        R"(<svg font-size="1000" width="16em" height="16em" viewBox="0 0 16 16"/>)",
    };
    for (const char* svg : lies) {
        const size_t asked = LargestAskedOfSdl(
            [&] {
                EXPECT_TRUE(Texture::DrawSvg(svg).IsEmpty()) << svg;
                const PixelBuffer small = Texture::DrawSvg(svg, 16);
                EXPECT_LE(small.width * small.height, 16 * 16) << svg;
            },
            1 << 28);
        EXPECT_LT(asked, size_t{1} << 20) << svg;
    }
}

TEST(Texture, RefusesPicturesThatWouldKeepItsDecoderBusy) {
    const auto empty = [](JpegScan scan, int count) {
        scan.isCoded = false;
        return std::vector<JpegScan>(count, scan);
    };
    const auto plus = [](std::vector<JpegScan> first, const std::vector<JpegScan>& then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    };
    // The DC in eight steps, then the first `bands` AC coefficients one a scan and the rest in one.
    const auto walks = [](int bands) {
        std::vector<JpegScan> scans{{{0}, 0, 0, 0, 7}};
        for (int al = 7; al > 0; --al) scans.push_back({{0}, 0, 0, al, al - 1});
        for (int band = 1; band <= bands; ++band) scans.push_back({{0}, band, band, 0, 0});
        scans.push_back({{0}, bands + 1, 63, 0, 0});
        return scans;
    };
    const JpegFrame largest{.width = 4096, .height = 4096};
    const JpegFrame largestInColour{.width = 4096, .height = 4096, .sampling = {0x11, 0x11, 0x11}};
    const JpegFrame photo{.width = 1000, .height = 750, .sampling = {0x22, 0x11, 0x11}};
    const JpegFrame small{};
    const auto packed = [](const std::string& text) {
        std::string out(compressBound(text.size()), '\0');
        uLongf size = out.size();
        compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()), text.size());
        return out.substr(0, size);
    };
    const auto zText = [&](int count) {
        return Repeated(PngChunk("zTXt", std::string("Comment\0\0", 9) + packed("notes")), count);
    };
    const auto longNote = [&](int bytes) {
        return PngChunk("zTXt", std::string("Comment\0\0", 9) + packed(std::string(bytes, 'n')));
    };
    // Keyword, compressed, deflate, no language, no translated keyword.
    const std::string packedMetadata = std::string("XML:com.adobe.xmp\0\x01\0\0\0", 22) + packed("<x:xmpmeta/>");
    struct Case {
        std::string name;
        std::string bytes;
        bool isDecoded;
        /// A picture that it must decode as.
        std::string whole = {};
    };
    std::vector<Case> cases = {
        {"baseline photo", Jpeg({.width = 1000, .height = 750, .sampling = {0x22, 0x11, 0x11}, .marker = 0xC0},
                                {{{0, 1, 2}, 0, 63, 0, 0}}), true},
        {"progressive photo", Jpeg(photo, ProgressiveScript(3)), true},
        {"progressive photo with restarts", Jpeg({.width = 1000, .height = 750, .sampling = {0x22, 0x11, 0x11}, .restartInterval = 3}, ProgressiveScript(3)), true},
        {"progressive grey picture at the largest size", Jpeg(largest, ProgressiveScript(1)), true},
        {"progressive picture in colour at the largest size", Jpeg(largestInColour, ProgressiveScript(3)), true},
        {"sixteen walks, each coefficient sent in its own band", Jpeg(small, walks(7)), true},
        {"seventeen walks", Jpeg(small, walks(8)), false},
        {"a thousand empty refinements", Jpeg(largest, plus({{{0}, 0, 0, 0, 1}}, empty({{0}, 1, 63, 1, 0}, 1000))), false},
        {"empty scans of every component, arithmetic coded",
         Jpeg({.width = 4096, .height = 4096, .sampling = {0x11, 0x11, 0x11}, .marker = 0xCA}, empty({{0, 1, 2}, 0, 0, 0, 0}, 300)), false},
        {"empty scans restarting at every block, arithmetic coded",
         Jpeg({.width = 4096, .height = 4096, .marker = 0xCA, .restartInterval = 1}, plus({{{0}, 0, 0, 0, 1}}, empty({{0}, 1, 63, 1, 0}, 300))), false},
        {"a sequential picture scanned over and over",
         Jpeg({.width = 4096, .height = 4096, .sampling = {0x11, 0x11, 0x11}, .marker = 0xC9},
              plus(plus(empty({{0}, 0, 63, 0, 0}, 100), empty({{1}, 0, 63, 0, 0}, 100)), empty({{2}, 0, 63, 0, 0}, 100))), false},
        {"a scan of a component that the frame lacks", Jpeg(small, {{{0}, 0, 0, 0, 1}, {{3}, 1, 63, 0, 0, false}}), false},
        {"picture with notes", PngWith(zText(3) + PngChunk("iTXt", packedMetadata)), true},
        {"picture with sixteen packed notes", PngWith(zText(16)), true},
        {"picture with plain notes", PngWith(Repeated(PngChunk("iTXt", std::string("Comment\0\0\0\0\0x", 13)), 40)), true},
        {"picture with seventeen packed notes", PngWith(zText(17)), false},
        {"picture with a thousand packed notes after its pixels",
         [&] {
             const std::string png = PngWith("");
             return png.substr(0, png.size() - 12) + zText(1000) + png.substr(png.size() - 12);
         }(), false},
        {"picture cut short inside a note",
         [&] {
             const std::string png = PngWith("");
             return png.substr(0, png.find("IDAT") - 4) + PngChunk("zTXt", std::string(128, 'n')).substr(0, 60);
         }(), false},
        {"picture whole but for its end chunk",
         [&] { const std::string png = PngWith(""); return png.substr(0, png.size() - 12); }(), true},
        {"picture with a note after its pixels cut short",
         [&] {
             const std::string png = PngWith("");
             return png.substr(0, png.size() - 12) + PngChunk("tEXt", std::string("Comment\0notes", 13)).substr(0, 10);
         }(), false},
        {"picture with a note after its pixels cut short within its length",
         [&] {
             const std::string png = PngWith("");
             return png.substr(0, png.size() - 12) + std::string("\0\0\0\x05", 4);
         }(), false},
        {"picture with notes that inflate to a megabyte in all",
         PngWith(Repeated(longNote(200'000), 5)), true},
        {"picture with notes that inflate past a megabyte in all",
         PngWith(Repeated(longNote(200'000), 6)), false},
        {"picture with an international note that inflates past a megabyte",
         PngWith(PngChunk("iTXt", std::string("Comment\0\x01\0en\0\0", 14) + packed(std::string(2 << 20, 'n')))),
         false},
        {"picture with a colour profile that inflates past a megabyte",
         PngWith(PngChunk("iCCP", std::string("icc\0\0", 5) + packed(std::string(2 << 20, '\0')))), false},
    };
    // Each layout's image data holds this many bytes: its rows, of every pass of an interlaced one, each behind its
    // filter byte. The decoder takes a few stray bytes past them, but inflates all that follows.
    struct Layout {
        const char* name;
        PngLayout layout;
        size_t bytes;
    };
    const Layout layouts[] = {
        {"64 by 64 in colour", {}, 64 * (1 + 64 * 4)},
        {"64 by 64 in colour, interlaced", {.isInterlaced = true},
         8 * 33 + 8 * 33 + 8 * 65 + 16 * 65 + 16 * 129 + 32 * 129 + 32 * 257},
        {"3 by 3 in colour, interlaced", {.width = 3, .height = 3, .isInterlaced = true}, 42},
        {"5 by 1 in one bit of grey", {.width = 5, .height = 1, .depth = 1, .colour = 0}, 2},
        {"2 by 2 in 16-bit colour", {.width = 2, .height = 2, .depth = 16, .colour = 2}, 2 * (1 + 2 * 6)},
        {"9 by 9 in 16-bit grey and alpha, interlaced",
         {.width = 9, .height = 9, .depth = 16, .colour = 4, .isInterlaced = true}, 343},
    };
    // Cut anywhere in its end chunk, a picture whose image data is whole is taken as one without it.
    Texture painted(5, 3);
    for (int x = 0; x < 5; ++x) painted.SetPixel(x, x % 3, Color32(40 * x, 255, 0, 128));
    const std::string paintedPng = painted.EncodeToPng();
    for (const int left : {0, 1, 4, 6, 8, 9, 10, 11}) {
        cases.push_back({Format("picture whose end chunk is cut to {0} bytes", left),
                         paintedPng.substr(0, paintedPng.size() - 12 + left), true, paintedPng});
    }
    for (const Layout& test : layouts) {
        const std::string name = test.name;
        const std::string end = PngChunk("IEND", "");
        cases.push_back({name, Png(test.layout, std::string(test.bytes, '\0')), true});
        cases.push_back({name + " without its end chunk", Png(test.layout, std::string(test.bytes, '\0'), ""), true});
        cases.push_back({name + ", its end chunk's checksum two bytes short",
                         Png(test.layout, std::string(test.bytes, '\0'), end.substr(0, 10)), true});
        cases.push_back({name + ", its end chunk's checksum gone",
                         Png(test.layout, std::string(test.bytes, '\0'), end.substr(0, 8)), true});
        cases.push_back({name + ", a byte short and its end chunk's checksum two bytes short",
                         Png(test.layout, std::string(test.bytes - 1, '\0'), end.substr(0, 10)), false});
        cases.push_back(
            {name + ", a few stray bytes past its rows", Png(test.layout, std::string(test.bytes + 100, '\0')), true});
        cases.push_back({name + ", 4 MB of zeros past its rows",
                         Png(test.layout, std::string(test.bytes + (4 << 20), '\0')), false});
        cases.push_back({name + ", a byte short", Png(test.layout, std::string(test.bytes - 1, '\0')), false});
        cases.push_back({name + ", a byte short and without its end chunk",
                         Png(test.layout, std::string(test.bytes - 1, '\0'), ""), false});
    }
    for (const Case& test : cases) {
        const PixelBuffer pixels = Texture::DecodePixels(test.bytes);
        EXPECT_EQ(!pixels.IsEmpty(), test.isDecoded) << test.name;
        if (!test.isDecoded || pixels.IsEmpty()) continue;
        const std::pair<int64_t, int64_t> decoded{pixels.width, pixels.height};
        EXPECT_EQ(decoded, Texture::DeclaredSize(test.bytes)) << test.name;
        if (!test.whole.empty()) EXPECT_TRUE(pixels.bytes == Texture::DecodePixels(test.whole).bytes) << test.name;
    }
}

TEST(Texture, ScalesAPictureDownToTheSideItIsShownAtOnly) {
    const auto picture = [](int width, int height, auto color) {
        PixelBuffer pixels{.width = width, .height = height};
        pixels.bytes.resize(static_cast<size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Color32 c = color(x, y);
                std::memcpy(&pixels.bytes[(static_cast<size_t>(y) * width + x) * 4], &c, 4);
            }
        }
        return pixels;
    };
    const auto at = [](const PixelBuffer& pixels, int x, int y) {
        Color32 c;
        std::memcpy(&c, &pixels.bytes[(static_cast<size_t>(y) * pixels.width + x) * 4], 4);
        return c;
    };

    // One that fits is given back byte for byte, whatever its content.
    const PixelBuffer honest = picture(256, 200, [](int x, int y) { return Color32(x, y, x ^ y, (x * y) & 0xFF); });
    for (const int side : {0, 256, 512}) {
        EXPECT_EQ(Texture::ScaledToFit(honest, side).bytes, honest.bytes) << side;
    }

    // A larger one keeps its shape, and its colours: a pixel that half covers red and half clear is half as opaque
    // and just as red, and never darker.
    struct Case {
        int width, height, side, scaledWidth, scaledHeight;
    };
    for (const Case& c : {Case{2048, 1024, 512, 512, 256}, Case{1000, 3000, 300, 100, 300}, Case{4096, 1, 64, 64, 1}}) {
        const PixelBuffer stripes = picture(c.width, c.height, [](int x, int) {
            return x % 2 ? Red : Color32(0, 0, 0, 0);
        });
        const PixelBuffer scaled = Texture::ScaledToFit(stripes, c.side);
        ASSERT_EQ(std::pair(scaled.width, scaled.height), std::pair(c.scaledWidth, c.scaledHeight)) << c.width;
        ASSERT_EQ(scaled.bytes.size(), size_t(c.scaledWidth) * c.scaledHeight * 4);
        for (const auto& [x, y] : {std::pair(0, 0), std::pair(c.scaledWidth - 1, c.scaledHeight - 1)}) {
            EXPECT_EQ(at(scaled, x, y), Color32(255, 0, 0, 128)) << c.width << " at " << x << "," << y;
        }
    }

    // Two halves of a picture stay apart.
    const PixelBuffer halves = picture(1024, 1024, [](int x, int) { return x < 512 ? Red : Faint; });
    const PixelBuffer scaled = Texture::ScaledToFit(halves, 64);
    EXPECT_EQ(at(scaled, 0, 10), Red);
    EXPECT_EQ(at(scaled, 63, 10), Faint);
}

TEST(Texture, WritesPngsThatAnyReaderTakesBackWhole) {
    // Large pictures are deflated in blocks of rows. Bands of clear rows make whole clear blocks among painted ones,
    // and at the bottom, which is written last, a last block that is clear too.
    struct Case {
        int width, height;
    };
    for (const Case test : {Case{1, 1}, Case{7, 5}, Case{301, 700}, Case{1001, 256}, Case{8192, 9}}) {
        Texture texture(test.width, test.height);
        std::vector<Color32> row(test.width);
        for (int y = 0; y < test.height; ++y) {
            if (y / 150 % 2 == 0) continue;
            for (int x = 0; x < test.width; ++x)
                row[x] = Color32(static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 3),
                                 static_cast<uint8_t>(x ^ y), x % 5 == 0 ? 0 : 255);
            texture.SetPixels({0, y, test.width, 1}, row);
        }
        const std::string png = texture.EncodeToPng();
        const std::string size = std::to_string(test.width) + "x" + std::to_string(test.height);
        const Ref<Texture> decoded = Texture::Decode(png);
        ASSERT_TRUE(decoded) << size;
        EXPECT_EQ(decoded->GetPixels({0, 0, test.width, test.height}),
                  texture.GetPixels({0, 0, test.width, test.height}))
            << size;

        // Every chunk's CRC, and zlib's own reading of the joined stream, which checks its Adler-32.
        std::string idat;
        const auto number = [&png](size_t at) {
            return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
                   uint32_t(uint8_t(png[at + 2])) << 8 | uint8_t(png[at + 3]);
        };
        for (size_t at = 8; at < png.size();) {
            const uint32_t length = number(at);
            ASSERT_LE(at + 12 + length, png.size()) << size;
            EXPECT_EQ(number(at + 8 + length), crc32(0, reinterpret_cast<const Bytef*>(&png[at + 4]), length + 4))
                << size << " " << png.substr(at + 4, 4);
            if (png.substr(at + 4, 4) == "IDAT") idat += png.substr(at + 8, length);
            at += 12 + length;
        }
        const size_t pitch = static_cast<size_t>(test.width) * 4 + 1;
        std::vector<uint8_t> rows(pitch * test.height + 1);
        uLongf rowsSize = rows.size();
        ASSERT_EQ(uncompress(rows.data(), &rowsSize, reinterpret_cast<const Bytef*>(idat.data()), idat.size()), Z_OK)
            << size;
        ASSERT_EQ(rowsSize, pitch * test.height) << size;
        const std::span<const uint8_t> pixels = texture.Bytes();
        for (int y = 0; y < test.height; ++y) {
            ASSERT_EQ(rows[y * pitch], 0) << size;
            ASSERT_TRUE(std::equal(&rows[y * pitch + 1], &rows[(y + 1) * pitch],
                                   &pixels[static_cast<size_t>(test.height - 1 - y) * (pitch - 1)]))
                << size << " row " << y;
        }
    }
}

TEST(Texture, PacksPicturesInTheirOrderOrNotAtAll) {
    const List<Ref<Texture>> pictures{MakeRef<Texture>(40, 10), nullptr, MakeRef<Texture>(40, 40)};
    pictures[0]->SetPixel(0, 0, Red);
    pictures[2]->SetPixel(0, 0, Faint);
    const auto packed = PackTextures(pictures, 2, 4096).value();
    // In a square of 64 the two shelves use 42 columns and 54 rows, in whole steps of 16.
    ASSERT_EQ(packed.texture->Size(), Vector2(48, 64));
    const auto corner = [&](int i) {
        return packed.texture->GetPixel(std::lround(packed.rects[i].x * 48), std::lround(packed.rects[i].y * 64));
    };
    EXPECT_EQ(corner(0), Red);
    EXPECT_TRUE(packed.rects[1].IsEmpty());
    EXPECT_EQ(corner(2), Faint);
    EXPECT_FALSE(PackTextures(pictures, 2, 48));
    // A side is never cut up past the square.
    EXPECT_EQ(PackTextures({MakeRef<Texture>(34, 10)}, 2, 40)->texture->Size(), Vector2(40, 16));
}

TEST(Texture, KeepsItsPaintedBlockOnTheGridWithAClearStepAround) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> painted;
        PixelRect block;
    };
    const Case cases[] = {
        {600, 1000, {{301, 402}}, {296, 396, 12, 12}},
        {600, 1000, {{40, 500}, {207, 811}}, {36, 496, 176, 320}},
        // At the texture's edge nothing is left around it; an axis off the grid stays whole.
        {600, 1000, {{0, 999}}, {0, 992, 8, 8}},
        {601, 1000, {{301, 402}}, {0, 396, 601, 12}},
        {600, 1000, {}, {0, 0, 8, 8}},
    };
    for (const Case& test : cases) {
        Texture texture(test.width, test.height);
        for (const auto& [x, y] : test.painted) texture.SetPixel(x, y, Faint);
        const PixelRect block = texture.PaintedBlock(4);
        EXPECT_EQ(std::tuple(block.x, block.y, block.width, block.height),
                  std::tuple(test.block.x, test.block.y, test.block.width, test.block.height))
            << test.width << " wide, " << test.painted.size() << " painted";
    }

    Texture texture(600, 1000);
    texture.SetPixel(301, 402, Red);
    const auto [trimmed, block] = texture.Trimmed(4);
    ASSERT_TRUE(trimmed);
    EXPECT_TRUE(trimmed->IsClearOutside());
    EXPECT_EQ(trimmed->GetPixels({0, 0, block.width, block.height}), texture.GetPixels(block));
    // Pixels cut on a worker hold the same, with where they lie and the whole's size.
    const PixelBuffer cut = Texture::CutPainted(
        {.width = 600, .height = 1000, .bytes = {texture.Bytes().begin(), texture.Bytes().end()}}, 4);
    EXPECT_EQ(std::tie(cut.width, cut.height, cut.wholeWidth, cut.wholeHeight),
              std::tuple(block.width, block.height, 600, 1000));
    EXPECT_EQ(cut.paintedBlock->x, block.x);
    EXPECT_TRUE(std::ranges::equal(cut.bytes, trimmed->Bytes()));
    EXPECT_TRUE(Texture::FromPixels(cut)->IsClearOutside());
    texture.SetPixel(0, 0, Red);
    texture.SetPixel(599, 999, Red);
    EXPECT_FALSE(texture.Trimmed(4).first);
    const PixelBuffer uncut = Texture::CutPainted(
        {.width = 600, .height = 1000, .bytes = {texture.Bytes().begin(), texture.Bytes().end()}}, 4);
    EXPECT_EQ(std::tie(uncut.width, uncut.wholeWidth), std::tuple(600, 0));
    EXPECT_FALSE(Texture::FromPixels(uncut)->IsClearOutside());
}

TEST_F(SpriteTest, SmallDrawingsShareTheAtlasAndKeepTheirPlaceWhenReloaded) {
    AddResource("art/half.svg", R"(<svg width="40" height="20" data-density="0.5" data-border="2 4 6 8">
                                     <rect width="40" height="10" fill="red"/></svg>)");
    AddResource("art/large.svg", R"(<svg width="600" height="600"/>)");
    Ref<Sprite> sprite = Resources::Require<Sprite>("Half");
    const Rect place = sprite->TextureRect();
    EXPECT_EQ(sprite->NativeSize(), Vector2(40, 20));
    EXPECT_EQ(sprite->GetBorder(), (Border{1, 2, 3, 4}));
    EXPECT_EQ(sprite->GetTexture()->GetPixel(place.x, place.YMax() - 1), Red);
    EXPECT_EQ(sprite->GetTexture()->GetPixel(place.x, place.y).a, 0);
    EXPECT_EQ(sprite->GetTexture(), Sprite::White()->GetTexture());
    EXPECT_NE(Resources::Require<Sprite>("large")->GetTexture(), sprite->GetTexture());

    sprite->Destroy();
    EXPECT_EQ(Resources::Require<Sprite>("half")->TextureRect(), place);
}

TEST_F(SpriteTest, BrokenFilesAreNamed) {
    AddResource("art/torn.svg", "<svg width='4' height='4'>\n<rect</svg>");
    AddResource("art/odd.svg", "<svg width='4' height='4' data-border='wide'/>");
    AddResource("materials/odd.material", "<Material shader='none'/>");
    try {
        Resources::Load<Sprite>("torn");
        ADD_FAILURE();
    } catch (const LoadException& exception) {
        EXPECT_NE(exception.Message().find("torn.svg:2"), std::string::npos) << exception.Message();
    }
    EXPECT_THROW(Resources::Load<Sprite>("odd"), LoadException);
    EXPECT_THROW(Resources::Load<Material>("odd"), LoadException);
}

// A story's bundle may carry pictures: one whose data inflates past its size is refused as it is from the network,
// so that the story sets its bundle aside as one that cannot be read, rather than inflating it at every visit.
TEST_F(SpriteTest, APictureInADownloadedBundleCostsNoMoreThanItsSize) {
    const std::string rows(64 * (1 + 64 * 4), '\0');
    const std::string padded = Png({}, rows + std::string(4 << 20, '\0'));
    auto bundle =
        Bundle::FromMemory(Bundle::Pack({{"story/honest.png", Png({}, rows)}, {"story/padded.png", padded}}), "story");
    EXPECT_EQ(bundle->Load<Sprite>("story/honest")->GetTexture()->Size(), Vector2(64, 64));
    EXPECT_THAT([&] { bundle->Load<Sprite>("story/padded"); },
                ThrowsMessage<LoadException>(HasSubstr("story/padded.png: the picture cannot be read")));
    bundle->Unload(true);
}

TEST_F(SpriteTest, EveryShippedDrawingLoads) {
    for (const std::string& file : Resources::ListFiles("art", ".svg")) {
        EXPECT_TRUE(Resources::Load<Sprite>(file.substr(0, file.size() - 4))) << file;
    }
}

TEST(Screen, IsLetterboxedIntoTheWindow) {
    const Vector2 before = Screen::WindowSize();
    Screen::SetWindowSize({1000, 960});
    EXPECT_EQ(Screen::Letterbox(Screen::WindowSize()), Rect(230, 0, 540, 960));
    EXPECT_EQ(Screen::FromWindow({230, 0}), Vector2(0, 1920));
    Screen::SetResolution(540, 960);
    EXPECT_EQ(Screen::RenderScale(), 0.5f);
    EXPECT_EQ(Screen::ToWindow({540, 0}), Vector2(770, 960));
    Screen::Reset();
    Screen::SetWindowSize(before);
}
