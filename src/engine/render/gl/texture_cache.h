#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/render/texture.h"
#include "runtime/delegate.h"

namespace Engine {

/// The GL copies of the textures that one context has drawn.
class TextureCache {
public:
    /// Uploads whatever has changed, and binds the copy to a texture unit. False, and nothing is bound, for a texture
    /// that GL or memory could not hold: it fails once, is heard of through SetOnUnheld,
    /// and then draws nothing until its pixels are written anew.
    bool Bind(const Ref<Texture>& texture, int unit);
    /// Makes the copy now, ahead of its drawing, and tells whether it could; one that could not be held before is
    /// tried again, since memory may have come back. It is left bound to unit 0.
    bool Hold(const Ref<Texture>& texture);
    /// Deletes the copies of the textures that are gone, and, past Budget, those that the last drawing did not bind,
    /// the longest unbound first: a texture drawn again is uploaded again from its pixels. Called before each drawing.
    void Sweep();
    /// Told of each texture that could not be held, once, so that what it was read from can be fetched again.
    static void SetOnUnheld(Delegate<void(const Texture&)> listener);
    /// What the copies hold, their smaller levels included.
    size_t Bytes() const { return bytes; }

    /// Several times what a busy screen draws (the downloaded pictures of the lobby and the cell tab decode to some
    /// 16 MB), and under what a phone's driver gives a game.
    static constexpr size_t Budget = size_t{96} << 20;

private:
    struct Copy {
        uint32_t name = 0;
        /// The wrap mode that its parameters say, or 0 before they are set.
        int wrap = 0;
        size_t bytes = 0;
        /// The drawing that last bound it.
        uint64_t drawing = 0;
        /// It could not be held, and is not tried again while its pixels stay the same.
        bool failed = false;
    };

    void Delete(const Copy& copy);
    void Fail(const Texture& texture, Copy& copy);

    void Upload(const Texture& texture, PixelRect block);

    std::unordered_map<Handle<Texture>, Copy> copies;
    /// What GL has bound to each unit, and the active unit: a bind that changes nothing is not sent.
    uint32_t bound[2] = {};
    int activeUnit = -1;
    size_t bytes = 0;
    /// Counts the drawings, each begun by a Sweep.
    uint64_t drawing = 0;
};

}
