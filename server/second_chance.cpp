#include "server/second_chance.h"

#include <string>

#include "net/api_code.h"
#include "server/call.h"
#include "server/store/database.h"
#include "server/store/holdings.h"

namespace Program::Server {

namespace {

using Model::Domain::Type::ItemType;
using TagType = Model::Domain::Type::ItemTransactionTagType;

/// How much of a currency the second chance's gift is.
constexpr int32_t CurrencyGift = 100;

bool IsCurrency(ItemType type) {
    return type == ItemType::Gold || type == ItemType::Cash || type == ItemType::Ticket ||
           type == ItemType::RankTicket || type == ItemType::FashionCoupon;
}

}

void AddSecondChanceCount(Database& database, const char* table) {
    database.AddColumn(table, "revives", "INTEGER NOT NULL DEFAULT 0");
}

void PaySecondChance(Call& call, TagType spending, const RevivedPlay& play) {
    const GameRules& rules = call.Rules();
    // Counted before anything is paid, and in the call's transaction, so that a refused payment counts nothing.
    call.Store()
        .Prepare(std::string("UPDATE ") + play.table + " SET revives = revives + 1 WHERE id = ? AND revives < ?")
        .BindAll(play.id, int64_t{rules.stageContinueCount})
        .Run();
    if (call.Store().Changes() == 0) {
        throw Refusal(ApiCode::INVALID_GAME_SESSION, "the play has had all of its second chances");
    }
    List<Ref<Model::Domain::Entity::ItemTransactionEntity>> records;
    if (const auto cash = rules.FirstOf(ItemType::Cash); cash && rules.stageContinuePrice > 0) {
        records.Add(Holdings::Give(call.Store(), rules, call.Player(), cash->code, -rules.stageContinuePrice,
                                   spending));
    }
    if (const auto gift = rules.Item(rules.stageContinueReward); gift && Holdings::CanGive(rules, gift->code)) {
        // The wire has no tag of its own for this gift; it comes with the play, as a clear's items do.
        records.Add(Holdings::Give(call.Store(), rules, call.Player(), gift->code,
                                   IsCurrency(gift->type) ? CurrencyGift : 1, TagType::EARN_ITEM_FROM_STAGE_CLEAR,
                                   call.NowMs()));
    }
    if (!records.IsEmpty()) call.Push(SpmAction::ActionType::ItemTransaction, Json(records));
}

}
