#include <cstring>
#include <limits>
#include <memory>

#include <SDL_image.h>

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

size_t Append(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(stream->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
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
    const Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    const std::unique_ptr<SDL_RWops, decltype(&SDL_FreeRW)> stream(SDL_AllocRW(), SDL_FreeRW);
    if (!surface || !stream) throw IOException(SDL_GetError());
    for (int row = 0; row < height; ++row) {
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + row * surface->pitch,
                    &bytes[OffsetOf(0, height - 1 - row)], width * sizeof(Color32));
    }
    std::string file;
    stream->write = Append;
    stream->hidden.unknown.data1 = &file;
    if (IMG_SavePNG_RW(surface.get(), stream.get(), 0) != 0) throw IOException(SDL_GetError());
    return file;
}

}
