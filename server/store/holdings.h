#pragma once

#include "content/domain/entity/reward_entities.h"
#include "net/api_code.h"
#include "server/call.h"
#include "server/game_rules.h"

namespace Program::Server {

class Database;

/// What players hold, changed by item: the balances of the currencies, boxes, cells, clothes, and the contents of
/// packages.
namespace Holdings {

using TagType = Model::Domain::Type::ItemTransactionTagType;

/// Whether the stand-in keeps the item's kind, so that it can give it.
bool CanGive(const GameRules& rules, int64_t itemId);
/// The refusal of a gain that the player's record cannot hold: a balance or a cell's copies past the largest 32-bit
/// number. A letter, a play's or a lesson's gold tells of no purchase: the game offers to send the call again. A
/// purchase is refused as the shop's limit reached (`CannotHoldBought`), which the shop tells the player of.
inline constexpr int32_t CannotHold = ApiCode::BAD_REQUEST;
inline constexpr int32_t CannotHoldBought = ApiCode::PURCHASE_COUNT_LIMIT_REACHED;

/// Thrown for a gain that cannot be held, with the status CannotHold, so that a purchase can tell it apart.
class Overflow : public Refusal {
public:
    explicit Overflow(std::string reason) : Refusal(CannotHold, std::move(reason)) {}
};

/// Adds `quantity` of the item and gives the transaction's record for the reply: the contents of a package among its
/// additional items, a cell's holding, a piece of clothing's or a box's record as its object id (a box one at a time). Only items that CanGive. A
/// negative quantity takes a currency, and is refused with its NOT_ENOUGH_ code when the balance does not cover it; a
/// gain that would take a balance or a cell's copies past the largest 32-bit number is refused with CannotHold, so
/// that the call's transaction, and what it paid, is undone with it;
/// cells and clothes are only given, clothes owned from `nowMs` on, the server's clock.
Ref<Model::Domain::Entity::ItemTransactionEntity> Give(Database& database, const GameRules& rules, int64_t player,
                                                      int64_t itemId, int32_t quantity, TagType tag, int64_t nowMs);
/// The same for anything but clothes, which need the time; they are refused with BAD_REQUEST.
Ref<Model::Domain::Entity::ItemTransactionEntity> Give(Database& database, const GameRules& rules, int64_t player,
                                                      int64_t itemId, int32_t quantity, TagType tag);

}

}
