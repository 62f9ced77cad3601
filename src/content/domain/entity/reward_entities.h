#pragma once

#include "content/domain/entity/entity.h"
#include "content/domain/entity/user_entities.h"
#include "content/domain/type/item_types.h"
#include "content/domain/type/text_id.h"

namespace Program::Model::Domain::Entity {

/// One change of the player's holdings, as a difference.
struct ItemTransactionEntity : Entity {
    Type::ItemTransactionTagType tag{};
    std::optional<int64_t> itemObjId; // the owned cell, clothes or box that it created
    int64_t itemId = 0;
    int32_t quantity = 0;
    Ref<ItemTransactionEntity> replaceItem;          // given in place of this item
    List<Ref<ItemTransactionEntity>> additionalItem; // the contents of a box or package

    RECORD(Entity, FIELD(tag), FIELD(itemObjId), FIELD(itemId), FIELD(quantity), FIELD(replaceItem),
           FIELD(additionalItem))
};

/// A timed box that the player holds.
struct ParcelBoxEntity : IdentifiableEntity {
    int64_t boxId = 0;
    std::optional<int32_t> slot;
    std::optional<int64_t> availableAt; // absent until its timer is started
    int32_t boostTime = 0;              // milliseconds
    std::optional<int64_t> lastBoostAt;

    RECORD(IdentifiableEntity, FIELD(boxId), FIELD(slot), FIELD_MOMENT(availableAt), FIELD(boostTime),
           FIELD_MOMENT(lastBoostAt))
};

/// A mailbox message.
struct MessageEntity : IdentifiableEntity {
    int64_t expiredAt = 0; // 32503647600000 for one that never expires
    TextId subjectId = 0;
    std::string param; // fills the subject text
    Ref<UserManifestEntity> sender;
    int64_t itemId = 0;
    int32_t quantity = 0;

    RECORD(IdentifiableEntity, FIELD_MOMENT(expiredAt), FIELD(subjectId), FIELD(param), FIELD(sender), FIELD(itemId),
           FIELD(quantity))
};

}
