#include "engine/render/texture_pages.h"

#include <algorithm>
#include <string>

namespace Engine {

namespace {

/// One pixel of the smallest level of detail that the renderer makes, a quarter. Slots lie on a grid of it, so no
/// level mixes two pictures.
constexpr int Bleed = 4;
constexpr int SlotPitch = TexturePages::SlotSide + 2 * Bleed;
constexpr int SlotsAcross = 4;
/// About 4.5 MB a page; a screenful of cards takes one or two.
constexpr int PageSide = SlotPitch * SlotsAcross;

/// Where a picture goes in its slot.
Vector2 CornerOf(int slot) {
    return Vector2(slot % SlotsAcross, slot / SlotsAcross) * SlotPitch + Vector2(Bleed, Bleed);
}

}

bool TexturePages::Fits(const Texture& texture) {
    return texture.Format() == TextureFormat::RGBA32 && texture.WrapMode() == TextureWrapMode::Clamp &&
           !texture.IsClearOutside() && texture.Width() <= SlotSide && texture.Height() <= SlotSide;
}

const TexturePages::Place* TexturePages::Find(const Ref<Texture>& texture) {
    if (!texture || !Fits(*texture)) return nullptr;
    const auto [entry, isNew] = members.try_emplace(texture);
    Member& member = entry->second;
    if (isNew) {
        member = Allocate(*texture);
        Copy(*texture, member);
    } else if (member.revision != texture->Revision()) {
        Copy(*texture, member);
    }
    return &member.place;
}

TexturePages::Member TexturePages::Allocate(const Texture& texture) {
    size_t index = 0;
    while (index < pages.size() && (!pages[index].texture || pages[index].freeSlots.empty())) ++index;
    if (index == pages.size()) {
        // Reuse the entry of a dropped page before growing.
        index = 0;
        while (index < pages.size() && pages[index].texture) ++index;
        if (index == pages.size()) pages.emplace_back();
        Page& page = pages[index];
        page.texture = MakeRef<Texture>(PageSide, PageSide);
        page.texture->SetName("texture page " + std::to_string(index));
        page.freeSlots.clear();
        // Handed out from the back, so the first slot goes first.
        for (int slot = SlotsAcross * SlotsAcross - 1; slot >= 0; --slot) page.freeSlots.push_back(slot);
    }
    Page& page = pages[index];
    Member member{.page = static_cast<int>(index), .slot = page.freeSlots.back()};
    page.freeSlots.pop_back();
    member.place = {page.texture, CornerOf(member.slot) / PageSide, texture.Size() / PageSide};
    return member;
}

void TexturePages::Copy(const Texture& texture, Member& member) {
    const Vector2 corner = CornerOf(member.slot);
    member.place.page->Paste(texture, static_cast<int>(corner.x), static_cast<int>(corner.y), Bleed);
    member.revision = texture.Revision();
}

void TexturePages::Sweep() {
    std::erase_if(members, [&](const auto& entry) {
        if (entry.first) return false;
        Page& page = pages[entry.second.page];
        page.freeSlots.push_back(entry.second.slot);
        if (page.freeSlots.size() == SlotsAcross * SlotsAcross) page.texture = nullptr;
        return true;
    });
}

int TexturePages::PageCount() const {
    return static_cast<int>(std::ranges::count_if(pages, [](const Page& page) { return bool(page.texture); }));
}

}
