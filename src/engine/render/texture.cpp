/*
 * Holds a texture's pixels in main memory and keeps track of what has changed in them. Memory owns
 * the bytes, either as a zeroed block, mapped or allocated according to its size, or as a vector
 * taken over from a caller. SetBytes and Paste check their block first, copy row by row and then
 * hand the block to MarkChanged, so that the revision and the changed rectangle follow the pixels.
 * The rest finds the painted part of a picture and cuts away the clear border, for textures and
 * plain pixel buffers alike.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace Engine {

namespace {

/// From this size on, a block is mapped: the allocator clears one that it kept for reuse byte by byte, and memory
/// touched for the first time is dear.
constexpr size_t MappedSize = 1 << 20;

}

Texture::Memory::Memory(size_t size) : count(size) {
    if (size >= MappedSize) {
        // Anonymous pages come zeroed from the kernel, as calloc's memory does, so a new block is
        // clear whichever branch made it.
        void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) throw std::bad_alloc();
        zeroed = static_cast<uint8_t*>(block);
        isMapped = true;
    } else {
        zeroed = static_cast<uint8_t*>(std::calloc(size, 1));
        if (!zeroed) throw std::bad_alloc();
    }
}

Texture::Memory& Texture::Memory::operator=(Memory&& other) noexcept {
    if (this == &other) return *this;
    Release();
    zeroed = std::exchange(other.zeroed, nullptr);
    isMapped = std::exchange(other.isMapped, false);
    taken = std::move(other.taken);
    count = std::exchange(other.count, 0);
    return *this;
}

Texture::Memory& Texture::Memory::operator=(std::vector<uint8_t>&& pixels) {
    Release();
    taken = std::move(pixels);
    count = taken.size();
    return *this;
}

void Texture::Memory::Release() {
    // isMapped decides which call gives the block back, and munmap needs the size, so both are
    // reset only afterwards.
    if (isMapped) {
        munmap(zeroed, count);
    } else {
        std::free(zeroed);
    }
    zeroed = nullptr;
    isMapped = false;
    // A swap with an empty vector gives the memory back, where clear would keep the capacity.
    std::vector<uint8_t>().swap(taken);
    count = 0;
}

Texture::Texture(int width, int height, TextureFormat format) : width(width), height(height), format(format) {
    // Checked before the size is worked out, so that no negative or oversized product reaches
    // Memory.
    if (width < 1 || height < 1 || width > MaxSize || height > MaxSize) {
        throw ArgumentOutOfRangeException("No texture can be " + std::to_string(width) + " by " +
                                          std::to_string(height));
    }
    bytes = Memory(OffsetOf(0, height));
}

Color32 Texture::GetPixel(int x, int y) const {
    const uint8_t* pixel = &bytes[OffsetOf(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1))];
    if (format == TextureFormat::DistanceField) return {255, 255, 255, pixel[0]};
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

void Texture::SetPixel(int x, int y, Color32 color) { SetPixels({x, y, 1, 1}, {&color, 1}); }

std::vector<Color32> Texture::GetPixels(PixelRect block) const {
    RequireColors();
    RequireInside(block);
    std::vector<Color32> colors(static_cast<size_t>(block.width) * block.height);
    // A block may have rows but no width; without the second test the loop would index an empty
    // vector.
    for (int row = 0; row < block.height && !block.IsEmpty(); ++row) {
        std::memcpy(&colors[static_cast<size_t>(row) * block.width], &bytes[OffsetOf(block.x, block.y + row)],
                    block.width * sizeof(Color32));
    }
    return colors;
}

void Texture::SetPixels(PixelRect block, std::span<const Color32> colors) {
    RequireColors();
    SetBytes(block, {reinterpret_cast<const uint8_t*>(colors.data()), colors.size_bytes()});
}

void Texture::SetBytes(PixelRect block, std::span<const uint8_t> source) {
    RequireInside(block);
    const size_t pitch = static_cast<size_t>(block.width) * BytesPerPixel();
    if (source.size() != pitch * block.height) throw ArgumentException("The pixels do not fill their block");
    // Returns before MarkChanged, so an empty write leaves the revision as it was.
    if (block.IsEmpty()) return;
    for (int row = 0; row < block.height; ++row) {
        std::memcpy(&bytes[OffsetOf(block.x, block.y + row)], &source[row * pitch], pitch);
    }
    MarkChanged(block);
}

void Texture::Paste(const Texture& source, int x, int y, int bleed) {
    RequireColors();
    source.RequireColors();
    // The bleed counts as part of the block, so a border that would leave the texture throws
    // before anything is written.
    const PixelRect block{x - bleed, y - bleed, source.width + 2 * bleed, source.height + 2 * bleed};
    RequireInside(block);
    const size_t pitch = source.OffsetOf(0, 1);
    for (int row = -bleed; row < source.height + bleed; ++row) {
        // Rows outside the source repeat its first or last row, and since they are widened below
        // like the others, the corners are filled too.
        const uint8_t* from = &source.bytes[source.OffsetOf(0, std::clamp(row, 0, source.height - 1))];
        uint8_t* to = &bytes[OffsetOf(x, y + row)];
        std::memmove(to, from, pitch);
        // Counts in bytes: a bleed of 2 writes the left edge pixel at 4 and 8 bytes before the
        // row, and the right one at 0 and 4 bytes past its end.
        for (int step = 0; step < bleed * 4; step += 4) {
            std::memcpy(to - 4 - step, from, 4);
            std::memcpy(to + pitch + step, from + pitch - 4, 4);
        }
    }
    MarkChanged(block);
}

namespace {

/// Of RGBA pixels.
PixelRect PaintedBlockOf(std::span<const uint8_t> bytes, int width, int height, int step) {
    // Most of such a picture is clear rows, which are read without a branch; only painted rows are searched for
    // their ends, and only as far as the ends found so far.
    const auto offsetOf = [&](int x, int y) { return (static_cast<size_t>(y) * width + x) * 4; };
    const auto alpha = [&](int x, int y) { return bytes[offsetOf(x, y) + 3]; };
    const auto isClearRow = [&](int y) {
        const uint8_t* row = &bytes[offsetOf(0, y)];
        uint8_t any = 0;
        for (int x = 0; x < width; ++x) any |= row[x * 4 + 3];
        return any == 0;
    };
    int left = width, right = -1, bottom = height, top = -1;
    for (int y = 0; y < height; ++y) {
        if (isClearRow(y)) continue;
        bottom = std::min(bottom, y);
        top = y;
        // Setting left to x ends the loop, as the next x is no longer below it; so left only ever
        // moves outwards.
        for (int x = 0; x < left; ++x) {
            if (alpha(x, y)) left = x;
        }
        for (int x = width - 1; x > right; --x) {
            if (alpha(x, y)) right = x;
        }
    }
    // All clear: the least block still holds a pixel.
    if (right < 0) left = right = bottom = top = 0;
    const auto span = [step](int first, int last, int size) {
        // A side that the step does not divide evenly is kept whole.
        if (step < 1 || size % step != 0) return std::pair(0, size);
        // Widens by one whole step beyond those that hold the ends, within the picture: with step
        // 16 and size 128, pixels 40 to 41 lie in 32 to 48 and give 16 to 64.
        return std::pair(std::max(first / step * step - step, 0), std::min((last / step + 2) * step, size));
    };
    const auto [x, xEnd] = span(left, right, width);
    const auto [y, yEnd] = span(bottom, top, height);
    return {x, y, xEnd - x, yEnd - y};
}

/// Copies `block` of pixels `width` wide, row by row, into `to`, which holds that block alone.
void CopyBlock(const uint8_t* from, int width, PixelRect block, size_t bytesPerPixel, uint8_t* to) {
    const size_t pitch = static_cast<size_t>(block.width) * bytesPerPixel;
    for (int row = 0; row < block.height; ++row) {
        const size_t offset = (static_cast<size_t>(block.y + row) * width + block.x) * bytesPerPixel;
        std::memcpy(to + row * pitch, from + offset, pitch);
    }
}

}

PixelRect Texture::PaintedBlock(int step) const {
    RequireColors();
    return PaintedBlockOf(Bytes(), width, height, step);
}

PixelRect Texture::PaintedBlock(const PixelBuffer& pixels, int step) {
    return PaintedBlockOf(pixels.bytes, pixels.width, pixels.height, step);
}

std::pair<Ref<Texture>, PixelRect> Texture::Trimmed(int step, std::optional<PixelRect> known) const {
    // A known block must lie inside the texture, since CopyBlock reads it as given.
    const PixelRect block = known ? *known : PaintedBlock(step);
    if (block.width == width && block.height == height) return {nullptr, block};
    auto cut = MakeRef<Texture>(block.width, block.height, format);
    CopyBlock(bytes.data(), width, block, BytesPerPixel(), cut->bytes.data());
    cut->MarkChanged({0, 0, block.width, block.height});
    cut->isClearOutside = true;
    return {cut, block};
}

PixelBuffer Texture::CutPainted(PixelBuffer pixels, int step) {
    const PixelRect block = pixels.paintedBlock ? *pixels.paintedBlock : PaintedBlock(pixels, step);
    pixels.paintedBlock = block;
    // A buffer that was cut here before comes back as it is, because its paintedBlock has the
    // buffer's own size.
    if (block.width == pixels.width && block.height == pixels.height) return pixels;
    // The block stays in the whole picture's coordinates, so with the whole size it tells where
    // the cut piece belongs.
    PixelBuffer cut{.width = block.width, .height = block.height, .paintedBlock = block};
    cut.wholeWidth = pixels.width;
    cut.wholeHeight = pixels.height;
    constexpr size_t BytesPerPixel = 4;
    cut.bytes.resize(static_cast<size_t>(block.width) * block.height * BytesPerPixel);
    CopyBlock(pixels.bytes.data(), pixels.width, block, BytesPerPixel, cut.bytes.data());
    return cut;
}

void Texture::RequireInside(PixelRect block) const {
    // Subtracting cannot overflow once x and y are known not to be negative, where x + width
    // could.
    if (block.x < 0 || block.y < 0 || block.width < 0 || block.height < 0 || block.width > width - block.x ||
        block.height > height - block.y) {
        throw ArgumentOutOfRangeException("The block lies outside the texture " + Name());
    }
}

void Texture::RequireColors() const {
    if (format != TextureFormat::RGBA32) throw InvalidOperationException("The texture holds no colours: " + Name());
}

void Texture::MarkChanged(PixelRect block) {
    ++revision;
    // An empty rectangle is replaced, or its corner would be drawn into the union. Otherwise one
    // box covers both: 10 by 10 at 0, 0 and 10 by 10 at 20, 5 become 30 by 15 at 0, 0.
    if (changed.IsEmpty()) changed = block;
    const int left = std::min(changed.x, block.x), right = std::max(changed.x + changed.width, block.x + block.width);
    const int bottom = std::min(changed.y, block.y), top = std::max(changed.y + changed.height, block.y + block.height);
    changed = {left, bottom, right - left, top - bottom};
}

}
