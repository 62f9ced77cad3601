#include "engine/render/gl/texture_cache.h"

#include <algorithm>
#include <bit>
#include <vector>
#include <utility>

#include <GLES3/gl3.h>
#include <SDL_surface.h>

namespace Engine {

namespace {

/// Down to a quarter: any smaller, and the sprites of an atlas would run into each other.
constexpr int MaxLevels = 3;
/// About this much of a picture is premultiplied at a time on its way to GL.
constexpr int BandBytes = 256 * 1024;

int LevelsOf(const Texture& texture) {
    const unsigned longSide = std::max(texture.Width(), texture.Height());
    return texture.Format() == TextureFormat::RGBA32 ? std::min<int>(MaxLevels, std::bit_width(longSide)) : 1;
}

/// What the copy of a texture holds, with its smaller levels.
size_t BytesOf(const Texture& texture) {
    size_t total = 0;
    for (int level = 0; level < LevelsOf(texture); ++level) {
        total += static_cast<size_t>(std::max(texture.Width() >> level, 1)) * std::max(texture.Height() >> level, 1) *
                 texture.BytesPerPixel();
    }
    return total;
}

Delegate<void(const Texture&)>& OnUnheld() {
    static Delegate<void(const Texture&)> listener;
    return listener;
}

/// Whether GL ran out of memory since it was last asked; other errors are left to the calls that made them.
bool RanOutOfMemory() {
    bool ranOut = false;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) ranOut |= error == GL_OUT_OF_MEMORY;
    return ranOut;
}

GLuint Allocate(const Texture& texture) {
    const bool hasColors = texture.Format() == TextureFormat::RGBA32;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexStorage2D(GL_TEXTURE_2D, LevelsOf(texture), hasColors ? GL_RGBA8 : GL_R8, texture.Width(), texture.Height());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, hasColors ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    return name;
}

}

void TextureCache::SetOnUnheld(Delegate<void(const Texture&)> listener) { OnUnheld() = std::move(listener); }

bool TextureCache::Bind(const Ref<Texture>& texture, int unit) {
    Copy* entry = nullptr;
    try {
        entry = &copies[texture];
    } catch (const std::bad_alloc&) {
        // No memory even to note it: it draws nothing this time, and is tried again the next.
        return false;
    }
    Copy& copy = *entry;
    PixelRect changes = texture->TakeChanges();
    copy.drawing = drawing;
    // Tried again only once its pixels are written anew.
    if (copy.failed && changes.IsEmpty()) return false;
    copy.failed = false;
    const auto activate = [&] {
        if (std::exchange(activeUnit, unit) != unit) glActiveTexture(GL_TEXTURE0 + unit);
    };
    // A picture too large for what is left is the picture's failure, never the game's.
    try {
        if (!copy.name) {
            activate();
            copy.name = Allocate(*texture);
            copy.bytes = BytesOf(*texture);
            bytes += copy.bytes;
            bound[unit] = copy.name;
            changes = {0, 0, texture->Width(), texture->Height()};
        }
        const GLint wrap = texture->WrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        if (bound[unit] == copy.name && copy.wrap == wrap && changes.IsEmpty()) return true;
        activate();
        if (std::exchange(bound[unit], copy.name) != copy.name) glBindTexture(GL_TEXTURE_2D, copy.name);
        if (std::exchange(copy.wrap, wrap) != wrap) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        }
        if (changes.IsEmpty()) return true;
        Upload(*texture, changes);
    } catch (const std::bad_alloc&) {
        Fail(*texture, copy);
        return false;
    }
    if (RanOutOfMemory()) {
        Fail(*texture, copy);
        return false;
    }
    return true;
}

bool TextureCache::Hold(const Ref<Texture>& texture) {
    if (const auto found = copies.find(texture); found != copies.end() && found->second.failed) {
        found->second.failed = false;
    }
    return Bind(texture, 0);
}

void TextureCache::Fail(const Texture& texture, Copy& copy) {
    if (copy.name) Delete(copy);
    copy = {.drawing = copy.drawing, .failed = true};
    if (OnUnheld()) OnUnheld()(texture);
}

void TextureCache::Upload(const Texture& texture, PixelRect block) {
    const int pitch = texture.Width() * texture.BytesPerPixel();
    const uint8_t* corner = &texture.Bytes()[static_cast<size_t>(block.y) * pitch + block.x * texture.BytesPerPixel()];
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture.Format() == TextureFormat::DistanceField) {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.Width());
        glTexSubImage2D(GL_TEXTURE_2D, 0, block.x, block.y, block.width, block.height, GL_RED, GL_UNSIGNED_BYTE,
                        corner);
        return;
    }
    // Filtering premultiplied colours leaves no dark fringe. SDL only takes ARGB, whose alpha byte lies where ours
    // does. In bands of rows, so that a large picture needs no second copy of itself on the way.
    const int bandRows = std::clamp(BandBytes / (block.width * 4), 1, block.height);
    std::vector<uint32_t> premultiplied(static_cast<size_t>(block.width) * bandRows);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    for (int row = 0; row < block.height; row += bandRows) {
        const int rows = std::min(bandRows, block.height - row);
        SDL_PremultiplyAlpha(block.width, rows, SDL_PIXELFORMAT_ARGB8888, corner + static_cast<size_t>(row) * pitch,
                             pitch, SDL_PIXELFORMAT_ARGB8888, premultiplied.data(), block.width * 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, block.x, block.y + row, block.width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        premultiplied.data());
    }
    glGenerateMipmap(GL_TEXTURE_2D);
}

void TextureCache::Sweep() {
    std::erase_if(copies, [&](const auto& entry) {
        if (entry.first) return false;
        Delete(entry.second);
        return true;
    });
    if (bytes > Budget) {
        // Only what the last drawing left unbound, which is not on screen.
        std::vector<std::pair<uint64_t, Handle<Texture>>> unbound;
        for (const auto& [texture, copy] : copies) {
            if (copy.drawing < drawing && !copy.failed) unbound.emplace_back(copy.drawing, texture);
        }
        std::ranges::stable_sort(unbound, {}, &decltype(unbound)::value_type::first);
        for (const auto& [when, texture] : unbound) {
            if (bytes <= Budget) break;
            const auto found = copies.find(texture);
            Delete(found->second);
            copies.erase(found);
        }
    }
    ++drawing;
}

void TextureCache::Delete(const Copy& copy) {
    glDeleteTextures(1, &copy.name);
    bytes -= copy.bytes;
    // GL unbinds a deleted texture, and may hand its name out again.
    for (uint32_t& name : bound) {
        if (name == copy.name) name = 0;
    }
}

}
