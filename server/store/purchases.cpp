/*
 * Keeps one row with a running count for each player, shop type and good. Count checks the limit
 * against that row before it adds to it, and Statuses reads the rows back for the client.
 */
#include "server/store/purchases.h"

#include "net/api_code.h"
#include "server/call.h"
#include "server/store/database.h"

namespace Program::Server::Purchases {

void Count(Database& database, int64_t player, ShopType shopType, int64_t shopId, int32_t limit, int64_t nowMs) {
    const auto type = static_cast<int64_t>(shopType);
    Statement counted =
        database.Prepare("SELECT count FROM purchases WHERE user_id = ? AND shop_type = ? AND shop_id = ?");
    const int64_t count = counted.BindAll(player, type, shopId).Step() ? counted.Integer(0) : 0;
    // With limit 3, a stored count of 2 passes and becomes 3, and the next purchase is refused
    // before anything is written. Limit 0 refuses even the first.
    if (limit >= 0 && count >= limit) throw Refusal(ApiCode::PURCHASE_COUNT_LIMIT_REACHED);
    // The first purchase inserts a count of 1 and later ones add to it. The time is bound twice,
    // once for each branch.
    database
        .Prepare("INSERT INTO purchases (user_id, shop_type, shop_id, count, updated_at) VALUES (?, ?, ?, 1, ?) "
                 "ON CONFLICT (user_id, shop_type, shop_id) DO UPDATE SET count = count + 1, updated_at = ?")
        .BindAll(player, type, shopId, nowMs, nowMs)
        .Run();
}

List<Ref<Model::Domain::Entity::PurchaseStatusEntity>> Statuses(Database& database, int64_t player) {
    List<Ref<Model::Domain::Entity::PurchaseStatusEntity>> statuses;
    Statement rows = database.Prepare(
        "SELECT shop_type, shop_id, count, updated_at FROM purchases WHERE user_id = ? ORDER BY shop_type, shop_id");
    rows.Bind(1, player);
    while (rows.Step()) {
        const auto status = MakeRef<Model::Domain::Entity::PurchaseStatusEntity>();
        status->shopType = static_cast<ShopType>(rows.Integer(0));
        status->shopId = rows.Integer(1);
        status->count = rows.Integer32(2);
        status->updatedAt = rows.Integer(3);
        statuses.Add(status);
    }
    return statuses;
}

}
