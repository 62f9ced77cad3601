#include "server/second_chance.h"

#include "server/call.h"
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

void PaySecondChance(Call& call, TagType spending) {
    const GameRules& rules = call.Rules();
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
