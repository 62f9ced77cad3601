#pragma once

#include "content/domain/entity/entity.h"

namespace Program::Model::Domain::Entity {

/// An owned piece of clothing.
struct ClothesEntity : IdentifiableEntity {
    int64_t clothesId = 0;
    int64_t createdAt = 0;

    RECORD(IdentifiableEntity, FIELD(clothesId), FIELD_MOMENT(createdAt))
};

/// A saved outfit. Its parts hold clothes codes.
struct ClothesSlotEntity : Entity {
    /// The longest title in UTF-16 units: what the dress room's rename input takes, and the server keeps to.
    static constexpr int LongestTitle = 12;

    /// Absent until the player names the outfit, which then shows its numbered default name.
    std::optional<std::string> title;
    int32_t sequence = 0; // counted from 0
    std::optional<int64_t> hair;
    std::optional<int64_t> top;
    std::optional<int64_t> bottom;
    std::optional<int64_t> accessoryBody;
    std::optional<int64_t> accessoryHand;
    std::optional<int64_t> accessoryFace;
    std::optional<int64_t> onepiece;
    std::optional<int64_t> fullset;
    bool equip = false; // whether this outfit is worn

    RECORD(Entity, FIELD(title), FIELD(sequence), FIELD(hair), FIELD(top), FIELD(bottom), FIELD(accessoryBody),
           FIELD(accessoryHand), FIELD(accessoryFace), FIELD(onepiece), FIELD(fullset), FIELD(equip))
};

}
