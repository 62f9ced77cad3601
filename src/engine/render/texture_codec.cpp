#include <cstring>
#include <limits>
#include <memory>

#include <SDL_image.h>
#include <zlib.h>

#include "engine/render/texture.h"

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
    if (!source || source->w < 1 || source->h < 1 || source->w > Texture::MaxSize || source->h > Texture::MaxSize) {
        return {};
    }
    const Surface rgba(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) return {};
    PixelBuffer pixels{
        rgba->w, rgba->h, std::vector<uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * sizeof(Color32)), {}};
    const size_t pitch = rgba->w * sizeof(Color32);
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(&pixels.bytes[(rgba->h - 1 - row) * pitch],
                    static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch, pitch);
    }
    return pixels;
}

}

Ref<Texture> Texture::LoadResource(std::string_view path) {
    const auto file = Resources::Read(path, {".png", ".jpg", ".svg"});
    if (!file) return nullptr;
    Ref<Texture> texture = file->extension == ".svg" ? FromSvg(file->bytes) : Decode(file->bytes);
    if (!texture) throw LoadException(file->name + ": the picture cannot be read");
    return texture;
}

Ref<Texture> Texture::Decode(std::string_view bytes) { return FromPixels(DecodePixels(bytes)); }

PixelBuffer Texture::DecodePixels(std::string_view bytes) {
    const Stream stream = Read(bytes.data(), bytes.size());
    if (!stream) return {};
    // Downloaded bytes never reach the library's many other decoders.
    if (IMG_isPNG(stream.get())) return ToPixels(IMG_LoadPNG_RW(stream.get()));
    if (IMG_isJPG(stream.get())) return ToPixels(IMG_LoadJPG_RW(stream.get()));
    return {};
}

Ref<Texture> Texture::FromSvg(std::string_view svg, int width) { return FromPixels(DrawSvg(svg, width)); }

PixelBuffer Texture::DrawSvg(std::string_view svg, int width) {
    const Stream stream = Read(svg.data(), svg.size());
    if (!stream || width > MaxSize) return {};
    return ToPixels(IMG_LoadSizedSVG_RW(stream.get(), width, 0));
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
    texture->MarkChanged({0, 0, texture->width, texture->height});
    return texture;
}

std::string Texture::EncodeToPng() const {
    RequireColors();
    // Each row, top first, behind the filter byte "none". The fastest deflate level: the pictures written here are
    // runtime atlases and shots, mostly flat colour, written while a page waits for them.
    const size_t pitch = static_cast<size_t>(width) * sizeof(Color32);
    std::vector<uint8_t> rows(static_cast<size_t>(height) * (pitch + 1));
    for (int row = 0; row < height; ++row) {
        uint8_t* out = &rows[row * (pitch + 1)];
        out[0] = 0;
        std::memcpy(out + 1, &bytes[OffsetOf(0, height - 1 - row)], pitch);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, rows.data(), static_cast<uLong>(rows.size()),
                  Z_BEST_SPEED) != Z_OK) {
        throw IOException("The picture could not be compressed");
    }
    packed.resize(packedSize);

    std::string file("\x89PNG\r\n\x1A\n", 8);
    // PNG numbers are big-endian.
    const auto big = [](std::string& out, uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
    };
    const auto chunk = [&file, &big](const char(&type)[5], std::string_view data) {
        big(file, static_cast<uint32_t>(data.size()));
        const size_t start = file.size();
        file.append(type, 4);
        file.append(data);
        big(file, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(file.data() + start),
                                              static_cast<uInt>(file.size() - start))));
    };
    std::string header;
    big(header, static_cast<uint32_t>(width));
    big(header, static_cast<uint32_t>(height));
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits a channel, RGBA, deflate, no filter method, no interlace
    chunk("IHDR", header);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return file;
}

}
