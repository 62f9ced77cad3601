#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Engine {

enum class TextureFormat {
    RGBA32,
    /// One byte a pixel: how far it lies from a glyph's edge.
    DistanceField,
};

enum class TextureWrapMode { Clamp, Repeat };

/// A block of whole pixels, counted from the lower left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

/// Pixels that any thread may hold: RGBA, bottom row first, not premultiplied. Empty when nothing could be read.
struct PixelBuffer {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;
    /// Its painted block, when the thread that made it found that already (Texture::PaintedBlock).
    std::optional<PixelRect> paintedBlock;
    /// Not 0 when these are the painted block alone, cut from a picture of this size (Texture::CutPainted); the
    /// painted block says where.
    int wholeWidth = 0, wholeHeight = 0;

    bool IsEmpty() const { return bytes.empty(); }
};

/// A picture in memory, bottom row first and not premultiplied. It needs no GL: the renderer uploads what has changed
/// when it next draws it.
class Texture : public Resource {
public:
    static constexpr int MaxSize = 8192;
    /// The most pixels that a picture read from a file may have (64 MB of colours): one that declares more is refused
    /// before a pixel of it is decoded, since a few kilobytes of PNG can claim gigabytes.
    static constexpr int64_t MaxPicturePixels = int64_t{4096} * 4096;

    /// Whether a picture read from a file may be that large.
    static bool IsReadableSize(int64_t width, int64_t height);
    /// The size that a PNG or JPEG header declares, or that an SVG is drawn at of its own accord (SvgSize), read
    /// without decoding or drawing a pixel; nothing when the bytes do not say.
    static std::optional<std::pair<int64_t, int64_t>> DeclaredSize(std::string_view bytes);

    /// All transparent.
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    /// A ".png", ".jpg" or ".svg" file.
    static Ref<Texture> LoadResource(std::string_view path);
    /// From the bytes of a PNG or JPEG file; empty when they are neither, or declare a picture past IsReadableSize.
    static Ref<Texture> Decode(std::string_view bytes);
    /// As Decode, on any thread: it touches no Object.
    static PixelBuffer DecodePixels(std::string_view bytes);
    /// Drawn `width` pixels wide, or at its own size for 0; empty when it cannot be read, declares no size, or would be
    /// drawn past IsReadableSize. It is never drawn larger than the size that was checked.
    static Ref<Texture> FromSvg(std::string_view svg, int width = 0);
    /// As FromSvg, on any thread: it touches no Object.
    static PixelBuffer DrawSvg(std::string_view svg, int width = 0);
    /// The size that DrawSvg draws it at, read without drawing it; nothing when DrawSvg would refuse it on its size.
    static std::optional<std::pair<int, int>> DrawnSvgSize(std::string_view svg, int width = 0);
    /// Pixels no longer than `side` on either side, on any thread: a picture that is larger is scaled down once,
    /// keeping its shape, each new pixel the average of the old ones that it covers, weighted by their alpha so that
    /// clear pixels lend an edge no colour. One that fits, or a `side` below 1, is given back as it is.
    static PixelBuffer ScaledToFit(PixelBuffer pixels, int side);
    /// Takes the pixels over; empty for an empty buffer.
    static Ref<Texture> FromPixels(PixelBuffer pixels);
    std::string EncodeToPng() const;

    int Width() const { return width; }
    int Height() const { return height; }
    Vector2 Size() const { return Vector2(width, height); }
    TextureFormat Format() const { return format; }
    TextureWrapMode WrapMode() const { return wrapMode; }
    void SetWrapMode(TextureWrapMode value) { wrapMode = value; }

    /// A place outside the texture reads the nearest edge.
    Color32 GetPixel(int x, int y) const;
    /// These throw for a place outside the texture.
    void SetPixel(int x, int y, Color32 color);
    std::vector<Color32> GetPixels(PixelRect block) const;
    void SetPixels(PixelRect block, std::span<const Color32> colors);
    void SetBytes(PixelRect block, std::span<const uint8_t> source);
    /// Copies all of `source` to (x, y), and repeats its edge `bleed` pixels outward so that filtering reads no
    /// neighbour.
    void Paste(const Texture& source, int x, int y, int bleed = 0);

    /// The least block on a grid of `step` pixels outside which every pixel is transparent, with one clear step left
    /// around it wherever the texture goes on, so that each level of detail down to 1/`step` reads the same on its
    /// edge as the whole texture does there. An axis whose size is no multiple of `step` stays whole.
    PixelRect PaintedBlock(int step) const;
    /// The same of such pixels, on any thread.
    static PixelRect PaintedBlock(const PixelBuffer& pixels, int step);
    /// A copy of the painted block alone, and where it lies in this texture; no copy when the block is all of it. A
    /// sprite may overhang the copy: past its edges the picture goes on transparent, as long as it clamps. `known` is
    /// the block when it was found already.
    std::pair<Ref<Texture>, PixelRect> Trimmed(int step, std::optional<PixelRect> known = {}) const;
    /// The same copy of such pixels, on any thread; the pixels as they are when the block is all of them. A texture
    /// made of the copy is clear outside.
    static PixelBuffer CutPainted(PixelBuffer pixels, int step);
    /// Whether this is such a copy.
    bool IsClearOutside() const { return isClearOutside; }

    /// The file that a downloaded picture was read from, so that one that cannot be held can be fetched again; empty
    /// for one that ships with the game or is drawn here.
    const std::string& Origin() const { return origin; }
    void SetOrigin(std::string value) { origin = std::move(value); }

    /// For the renderer.
    std::span<const uint8_t> Bytes() const { return {bytes.data(), bytes.size()}; }
    int BytesPerPixel() const { return format == TextureFormat::RGBA32 ? 4 : 1; }
    /// What was written since the last call.
    PixelRect TakeChanges() { return std::exchange(changed, {}); }
    /// Grows with every write, for copies that cannot take the changes from the renderer.
    uint32_t Revision() const { return revision; }

private:
    /// The pixels' memory. A new block is all zeros without a pass over it: a large one, such as a page of the atlas,
    /// is mapped afresh, which the system hands out cleared and backs only where it is touched.
    class Memory {
    public:
        Memory() = default;
        explicit Memory(size_t size);
        Memory(Memory&& other) noexcept { *this = std::move(other); }
        Memory& operator=(Memory&& other) noexcept;
        ~Memory() { Release(); }
        /// Takes over decoded or drawn pixels without copying them.
        Memory& operator=(std::vector<uint8_t>&& pixels);

        uint8_t* data() { return zeroed ? zeroed : taken.data(); }
        const uint8_t* data() const { return zeroed ? zeroed : taken.data(); }
        size_t size() const { return count; }
        uint8_t& operator[](size_t at) { return data()[at]; }
        const uint8_t& operator[](size_t at) const { return data()[at]; }

    private:
        void Release();

        uint8_t* zeroed = nullptr;
        bool isMapped = false;
        std::vector<uint8_t> taken;
        size_t count = 0;
    };

    void OnDestroy() override { bytes = Memory(); }
    size_t OffsetOf(int x, int y) const { return (static_cast<size_t>(y) * width + x) * BytesPerPixel(); }
    void RequireInside(PixelRect block) const;
    void RequireColors() const;
    void MarkChanged(PixelRect block);

    int width, height;
    TextureFormat format;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    bool isClearOutside = false;
    std::string origin;
    Memory bytes;
    PixelRect changed;
    uint32_t revision = 0;
};

}
