/*
 * Rows for clothes and for the heroine's speech bubbles. A ClothesData row covers who may see a
 * piece, its texts, its pictures with their coordinates, and the buffs that it grants. Many fields
 * are optional, which keeps a value that was not given apart from 0 or false; code must check that
 * one is present before reading it.
 */
#pragma once

#include "content/domain/asset/asset_data.h"
#include "content/domain/type/clothes_types.h"
#include "content/domain/type/text_id.h"

namespace Program::Model::Domain::Asset {

struct ClothesData : AssetData<int64_t> {
    int32_t indexGroup = 0;
    int32_t index = 0;
    std::optional<int64_t> communityId;    // only members of this club see it
    std::optional<int64_t> communityGroup; // the dress room shows a group as one entry
    // Has three states: absent, false and true. Testing the optional itself only tells whether a
    // value is there, so a present false would pass as hidden; compare the contained value. The
    // same holds for ownedVisible.
    std::optional<bool> isHidden;
    std::optional<bool> ownedVisible; // listed only when owned
    TextId name = 0;
    TextId desc = 0;
    int32_t unlockIcon = 0;
    TextId unlockMessage = 0;
    Type::ClothesStyleType style{};
    std::optional<TextId> hashTag1;
    std::optional<TextId> hashTag2;
    Type::ClothesPartsType type{};
    // One location for all three pictures of the piece.
    int64_t location = 0;
    std::string imageThumb;
    std::string imageFront;
    std::string imageBack;
    float frontX = 0;
    float frontY = 0;
    float backX = 0;
    float backY = 0;
    std::optional<Type::NuvoFaceType> nuvoFace;
    // The fields with the same number form one buff: its code, its value and its minutes. A
    // buffExpMins1 of 90 makes the first buff last an hour and a half. Each part is optional on
    // its own, so a code does not guarantee a value or a duration.
    std::optional<int64_t> buffCode1; // owning it grants up to four buffs, each for so many minutes
    std::optional<double> buffValue1;
    std::optional<int32_t> buffExpMins1;
    std::optional<int64_t> buffCode2;
    std::optional<double> buffValue2;
    std::optional<int32_t> buffExpMins2;
    std::optional<int64_t> buffCode3;
    std::optional<double> buffValue3;
    std::optional<int32_t> buffExpMins3;
    std::optional<int64_t> buffCode4;
    std::optional<double> buffValue4;
    std::optional<int32_t> buffExpMins4;

    RECORD(AssetData, FIELD(indexGroup, "ig"), FIELD(index, "i"), FIELD(communityId, "ci"), FIELD(communityGroup, "cg"),
           FIELD(isHidden, "ih"), FIELD(ownedVisible, "ov"), FIELD(name, "n"), FIELD(desc, "d"),
           FIELD(unlockIcon, "ui"), FIELD(unlockMessage, "um"), FIELD(style, "s"), FIELD(hashTag1, "ht1"),
           FIELD(hashTag2, "ht2"), FIELD(type, "t"), FIELD(location, "l"), FIELD(imageThumb, "it"),
           FIELD(imageFront, "if"), FIELD(imageBack, "ib"), FIELD(frontX, "fx"), FIELD(frontY, "fy"),
           FIELD(backX, "bx"), FIELD(backY, "by"), FIELD(nuvoFace, "nf"), FIELD(buffCode1, "bc1"),
           FIELD(buffValue1, "bv1"), FIELD(buffExpMins1, "em1"), FIELD(buffCode2, "bc2"), FIELD(buffValue2, "bv2"),
           FIELD(buffExpMins2, "em2"), FIELD(buffCode3, "bc3"), FIELD(buffValue3, "bv3"), FIELD(buffExpMins3, "em3"),
           FIELD(buffCode4, "bc4"), FIELD(buffValue4, "bv4"), FIELD(buffExpMins4, "em4"))
};

/// Something that the heroine says on her home page.
struct BubbleData : AssetData<int64_t> {
    TextId message = 0;
    // Both icons are optional, and nothing in the row stops it from having both or neither.
    std::optional<int32_t> iconMenu;
    std::optional<int64_t> iconCell;
    // A plain number here, while ClothesData holds the enum itself, so it needs a cast before the
    // two are compared.
    std::optional<int32_t> nuvoFace; // a NuvoFaceType

    RECORD(AssetData, FIELD(message, "m"), FIELD(iconMenu, "im"), FIELD(iconCell, "ic"), FIELD(nuvoFace, "nf"))
};

}
