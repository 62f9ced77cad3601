/*
 * Keeps an outfit in one of three shapes: a full set alone, hair with a one-piece, or hair with
 * top and bottoms, the last two with optional accessories. Set stores a piece without checking, so
 * the shape depends on ProcessPuttingOn when one piece is added and on ClearWrongClothes after
 * parts were set directly. Both fall back on the default pieces to fill what must not stay empty.
 */
#include "features/dressroom/model/clothes_slot.h"

namespace Program::Model::Service::Content {

using PartsType = Domain::Type::ClothesPartsType;

namespace {

Ref<Clothes> Def(PartsType parts) { return Clothes::GetDefault(parts); }

}

void ClothesSlot::PartsItems::ProcessPuttingOn(const Ref<Clothes>& puttingOnItem) {
    if (!puttingOnItem) return;
    const PartsType put = puttingOnItem->Parts();
    if (put == PartsType::None) return;
    // A full set is first broken up into default hair, top and bottoms, whatever comes next.
    // Adding a hand accessory then gives those three plus the accessory; adding a one-piece clears
    // the top and bottoms again further down.
    if (Get(PartsType::Fullset)) {
        Set(PartsType::Hair, Def(PartsType::Hair));
        Set(PartsType::Top, Def(PartsType::Top));
        Set(PartsType::Bottoms, Def(PartsType::Bottoms));
        for (const PartsType part : {PartsType::Accessory_Body, PartsType::Accessory_Hand, PartsType::Accessory_Face,
                                     PartsType::Onepiece, PartsType::Fullset}) {
            Set(part, nullptr);
        }
    }
    // Half an outfit over a one-piece is paired with the default other half.
    if (Get(PartsType::Onepiece) && (put == PartsType::Top || put == PartsType::Bottoms)) {
        Set(PartsType::Top, Def(PartsType::Top));
        Set(PartsType::Bottoms, Def(PartsType::Bottoms));
        Set(PartsType::Onepiece, nullptr);
    }
    if (put == PartsType::Fullset) {
        for (const PartsType part : {PartsType::Hair, PartsType::Top, PartsType::Bottoms, PartsType::Accessory_Body,
                                     PartsType::Accessory_Hand, PartsType::Accessory_Face, PartsType::Onepiece}) {
            Set(part, nullptr);
        }
    }
    if (put == PartsType::Onepiece) {
        Set(PartsType::Top, nullptr);
        Set(PartsType::Bottoms, nullptr);
    }
    // Must come last, as the steps above may have put a default into this very part. A new top
    // over a one-piece first gets both default halves, then replaces the default top.
    Set(put, puttingOnItem);
}

void ClothesSlot::PartsItems::ClearWrongClothes() {
    // Where pieces conflict, the full set wins over everything else, and below, the one-piece wins
    // over top and bottoms.
    if (Get(PartsType::Fullset)) {
        for (const PartsType part : {PartsType::Hair, PartsType::Top, PartsType::Bottoms, PartsType::Accessory_Body,
                                     PartsType::Accessory_Hand, PartsType::Accessory_Face, PartsType::Onepiece}) {
            Set(part, nullptr);
        }
        return;
    }
    if (!Get(PartsType::Hair)) Set(PartsType::Hair, Def(PartsType::Hair));
    if (Get(PartsType::Onepiece)) {
        Set(PartsType::Top, nullptr);
        Set(PartsType::Bottoms, nullptr);
        return;
    }
    // Nothing to wear but hair and accessories: those go too, and the default outfit comes instead.
    if (!Get(PartsType::Top) && !Get(PartsType::Bottoms)) {
        InitDefaultClothes();
        return;
    }
    if (!Get(PartsType::Top)) Set(PartsType::Top, Def(PartsType::Top));
    if (!Get(PartsType::Bottoms)) Set(PartsType::Bottoms, Def(PartsType::Bottoms));
}

// Top and bottoms stay empty because the one-piece covers them; accessories and a full set are
// removed by the reset.
void ClothesSlot::PartsItems::InitDefaultClothes() {
    Reset();
    Set(PartsType::Hair, Def(PartsType::Hair));
    Set(PartsType::Onepiece, Def(PartsType::Onepiece));
}

// Goes by the piece's own kind, not by the place it is stored in.
bool ClothesSlot::PartsItems::IsFullset() const {
    for (const Ref<Clothes>& item : parts) {
        if (item && item->Parts() == PartsType::Fullset) return true;
    }
    return false;
}

// Either set may be null when the caller does not need it. Earlier contents are dropped, and -1
// stands for no tag.
void ClothesSlot::PartsItems::CollectInfo(OrderedSet<Clothes::StyleType>* styles,
                                          OrderedSet<int64_t>* hashTags) const {
    if (styles) styles->Clear();
    if (hashTags) hashTags->Clear();
    for (const Ref<Clothes>& item : parts) {
        if (!item) continue;
        if (styles) styles->Add(item->Style());
        if (!hashTags) continue;
        for (const int64_t tag : {item->HashTag1Code(), item->HashTag2Code()}) {
            if (tag != -1) hashTags->Add(tag);
        }
    }
}

// Compares place by place and by code, so different objects for the same clothes are equal.
bool ClothesSlot::PartsItems::Equals(const PartsItems& rhs) const {
    for (size_t i = 0; i < parts.size(); ++i) {
        const Ref<Clothes>& mine = parts[i];
        const Ref<Clothes>& theirs = rhs.parts[i];
        if (static_cast<bool>(mine) != static_cast<bool>(theirs)) return false;
        if (mine && mine->Code() != theirs->Code()) return false;
    }
    return true;
}

bool ClothesSlot::PartsItems::Contains(const Ref<Clothes>& target) const {
    if (!target) return false;
    for (const Ref<Clothes>& item : parts) {
        if (item && item->Code() == target->Code()) return true;
    }
    return false;
}

void ClothesSlot::PartsItems::CopyFrom(const PartsItems& rhs) { parts = rhs.parts; }

void ClothesSlot::PartsItems::Reset() { parts.fill(nullptr); }

// Empty parts leave no gap, so a position in the list does not tell the part: hair and a one-piece
// give two codes.
List<int64_t> ClothesSlot::PartsItems::Codes() const {
    List<int64_t> codes;
    for (const Ref<Clothes>& item : parts) {
        if (item) codes.Add(item->Code());
    }
    return codes;
}

}
