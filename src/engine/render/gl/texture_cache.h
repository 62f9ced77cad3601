#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/texture.h"

namespace Engine {

/// The GL copies of the textures that one context has drawn.
class TextureCache {
public:
    /// Uploads whatever has changed, and binds the copy to a texture unit.
    void Bind(const Ref<Texture>& texture, int unit);
    /// Deletes the copies of the textures that are gone.
    void Sweep();

private:
    void Upload(const Texture& texture, PixelRect block);

    std::unordered_map<Handle<Texture>, uint32_t> names;
};

}
