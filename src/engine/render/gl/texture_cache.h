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
    struct Copy {
        uint32_t name = 0;
        /// The wrap mode that its parameters say, or 0 before they are set.
        int wrap = 0;
    };

    void Upload(const Texture& texture, PixelRect block);

    std::unordered_map<Handle<Texture>, Copy> copies;
    /// What GL has bound to each unit, and the active unit: a bind that changes nothing is not sent.
    uint32_t bound[2] = {};
    int activeUnit = -1;
};

}
