#pragma once

#include "content/domain/entity/entity.h"
#include "content/domain/type/cell_types.h"

namespace Program::Model::Domain::Entity {

/// An owned cell.
struct CellEntity : IdentifiableEntity {
    int64_t cellId = 0;
    int32_t level = 0;
    int32_t count = 0; // copies

    RECORD(IdentifiableEntity, FIELD_REQUIRED(cellId), FIELD(level), FIELD(count))
};

struct DeckEntity : Entity {
    Type::CellDeckSeqType sequence{};
    std::optional<int64_t> slot1; // object ids of owned cells
    std::optional<int64_t> slot2;
    std::optional<int64_t> slot3;
    std::optional<int64_t> slot4;
    bool equip = false; // whether this deck is in use

    RECORD(Entity, FIELD(sequence), FIELD(slot1), FIELD(slot2), FIELD(slot3), FIELD(slot4), FIELD(equip))
};

}
