#include "server/store/holdings.h"

#include <algorithm>
#include <limits>

#include "net/api_code.h"
#include "server/call.h"
#include "server/store/boxes.h"
#include "server/cells.h"
#include "server/store/database.h"
#include "server/store/wardrobe.h"

namespace Program::Server::Holdings {

namespace {

using Model::Domain::Entity::ItemTransactionEntity;
using Model::Domain::Type::ItemType;

/// The column of a currency's balance; null for anything else. These are fixed texts, never anything a call sent.
const char* BalanceColumn(ItemType type) {
    switch (type) {
        case ItemType::Gold: return "gold";
        case ItemType::Cash: return "cash";
        case ItemType::FashionCoupon: return "fashion_token";
        case ItemType::Ticket: return "ticket";
        case ItemType::RankTicket: return "rank_ticket";
        default: return nullptr;
    }
}

constexpr int64_t LargestBalance = std::numeric_limits<int32_t>::max();

/// The refusal of a spending that the balance does not cover.
int32_t Shortage(ItemType type) {
    switch (type) {
        case ItemType::Gold: return ApiCode::NOT_ENOUGH_GOLD;
        case ItemType::Cash: return ApiCode::NOT_ENOUGH_CASH;
        case ItemType::Ticket: return ApiCode::NOT_ENOUGH_TICKET;
        case ItemType::RankTicket: return ApiCode::NOT_ENOUGH_RANK_TICKET;
        default: return ApiCode::BAD_REQUEST;
    }
}

bool CanGive(const GameRules& rules, int64_t itemId, int depth) {
    const auto item = rules.Item(itemId);
    if (!item) return false;
    if (BalanceColumn(item->type)) return true;
    if (item->type == ItemType::Cell) return item->option.Count() == 1 && Cells::Knows(rules, item->option[0]);
    if (item->type == ItemType::Clothes) return !item->option.IsEmpty() && rules.clothes.ContainsKey(item->option[0]);
    if (item->type == ItemType::ParcelBox) return !item->option.IsEmpty() && rules.Box(item->option[0]);
    if (item->type != ItemType::Package || item->option.Count() % 2 != 0 || depth > 4) return false;
    for (int index = 0; index < item->option.Count(); index += 2) {
        if (!CanGive(rules, item->option[index], depth + 1)) return false;
    }
    return true;
}

}

bool CanGive(const GameRules& rules, int64_t itemId) { return CanGive(rules, itemId, 0); }

Ref<ItemTransactionEntity> Give(Database& database, const GameRules& rules, int64_t player, int64_t itemId,
                                int32_t quantity, TagType tag, int64_t nowMs) {
    if (!CanGive(rules, itemId)) throw Refusal(ApiCode::UNAVAILABLE_MESSAGE, "the stand-in keeps no such item");
    const auto item = rules.Item(itemId);
    const auto record = MakeRef<ItemTransactionEntity>();
    record->tag = tag;
    record->itemId = itemId;
    record->quantity = quantity;
    if (const char* column = BalanceColumn(item->type)) {
        Statement balance = database.Prepare(std::string("SELECT ") + column + " FROM users WHERE id = ?");
        if (!balance.Bind(1, player).Step()) throw Refusal(ApiCode::NOT_EXISTS_USER);
        const int64_t held = balance.Integer(0);
        if (held + quantity < 0) throw Refusal(Shortage(item->type));
        // The player's record holds each balance in 32 bits. A gain past the largest is refused whole, within the
        // call's transaction, so that whatever the call paid for it is given back with it.
        if (quantity > 0 && held + quantity > LargestBalance) throw Overflow("the balance cannot hold the gain");
        database.Prepare(std::string("UPDATE users SET ") + column + " = ? WHERE id = ?")
            .BindAll(held + quantity, player)
            .Run();
        return record;
    }
    if (item->type == ItemType::ParcelBox) {
        // Each box is an object of its own, so a record gives one.
        if (quantity != 1) throw Refusal(ApiCode::BAD_REQUEST, "boxes are given one at a time");
        record->itemObjId = Boxes::Give(database, rules, player, item->option[0]);
        return record;
    }
    // A piece of clothing is owned once, however often it is given.
    if (item->type == ItemType::Clothes) {
        if (quantity < 0) throw Refusal(ApiCode::BAD_REQUEST, "clothes are never taken back");
        if (nowMs < 0) throw Refusal(ApiCode::BAD_REQUEST, "clothes are given at a time");
        record->itemObjId = Wardrobe::Give(database, rules, player, item->option[0], nowMs);
        return record;
    }
    if (item->type == ItemType::Cell) {
        record->itemObjId = Cells::AddCopies(database, rules, player, item->option[0], quantity);
        return record;
    }
    // A package gives its pairs of item and amount, once for each one of it.
    for (int index = 0; index < item->option.Count(); index += 2) {
        const int64_t amount = item->option[index + 1] * int64_t{quantity};
        if (amount > LargestBalance || amount < -LargestBalance) throw Overflow("a package past what it can hold");
        record->additionalItem.Add(
            Give(database, rules, player, item->option[index], static_cast<int32_t>(amount), tag, nowMs));
    }
    return record;
}

Ref<ItemTransactionEntity> Give(Database& database, const GameRules& rules, int64_t player, int64_t itemId,
                                int32_t quantity, TagType tag) {
    return Give(database, rules, player, itemId, quantity, tag, -1);
}

}
