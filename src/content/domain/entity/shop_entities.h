/*
 * Holds the player's shop state: the three daily offers, and a purchase count for each shop entry.
 */
#pragma once

#include "content/domain/entity/entity.h"
#include "content/domain/type/shop_types.h"

namespace Program::Model::Domain::Entity {

/// The shop's three daily offers.
struct DailyItemSlotEntity : Entity {
    int64_t itemSlot1 = 0;
    int32_t quantity1 = 0;
    bool buySlot1 = false;
    int64_t itemSlot2 = 0;
    int32_t quantity2 = 0;
    bool buySlot2 = false;
    int64_t itemSlot3 = 0;
    int32_t quantity3 = 0;
    bool buySlot3 = false;
    int64_t endAt = 0;

    // Keys equal the field names, and the numeric suffix ties one offer together: offer 2 is
    // `itemSlot2`, `quantity2` and `buySlot2`. All three offers share the single `endAt`.
    RECORD(Entity, FIELD(itemSlot1), FIELD(quantity1), FIELD(buySlot1), FIELD(itemSlot2), FIELD(quantity2),
           FIELD(buySlot2), FIELD(itemSlot3), FIELD(quantity3), FIELD(buySlot3), FIELD_MOMENT(endAt))
};

/// How often the player has bought one shop entry.
struct PurchaseStatusEntity : Entity {
    // Says which kind of shop the entry belongs to; value-initialised, it is Item.
    Type::ShopType shopType{};
    int64_t shopId = 0;
    int32_t count = 0;
    int64_t updatedAt = 0;

    RECORD(Entity, FIELD(shopType), FIELD(shopId), FIELD(count), FIELD_MOMENT(updatedAt))
};

}
