#pragma once

#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"

namespace Engine {

/// Shared pages that small pictures are copied into when they are drawn plainly, so that a list of cards, each with a
/// downloaded picture of its own, is drawn in few calls. A picture keeps its own texture; its page holds a copy that
/// follows its changes, and gives the slot back once the picture is destroyed.
class TexturePages {
public:
    /// The longest side that a slot holds.
    static constexpr int SlotSide = 256;

    /// Where a picture lies in its page: its uv (0, 0) to (1, 1) become `offset` to `offset + scale`.
    struct Place {
        Ref<Texture> page;
        Vector2 offset, scale;
    };

    /// Whether a picture could go into a page: colours that clamp, no trimmed copy whose sprites overhang it, and small
    /// enough for a slot.
    static bool Fits(const Texture& texture);

    /// The picture's place, copied there first or again if it changed since; null when it does not fit. One probe for
    /// a picture that is already placed.
    const Place* Find(const Ref<Texture>& texture);
    /// Gives back the slots of the pictures that are gone, and drops the pages that are left with none.
    void Sweep();

    int PageCount() const;

private:
    struct Page {
        Ref<Texture> texture;
        std::vector<int> freeSlots;
    };
    struct Member {
        Place place;
        int page = 0, slot = 0;
        uint32_t revision = 0;
    };

    Member Allocate(const Texture& texture);
    void Copy(const Texture& texture, Member& member);

    std::unordered_map<Handle<Texture>, Member> members;
    /// A dropped page leaves an empty entry, so that members keep their page's index.
    std::vector<Page> pages;
};

}
