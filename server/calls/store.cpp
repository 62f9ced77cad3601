/*
 * Sells the shop's goods: it checks the offer, counts the purchase, takes the price, gives the
 * item and pushes the transaction records to the player. BuyAny chooses the path by shop type, and
 * BuyDaily leaves the daily slots to DailyItems. On both paths the records go out in an
 * ItemTransaction push while the reply itself stays empty. Both purchase calls run inside
 * TellingAFullHolding, so that a gain too large to hold becomes a refusal that the shop can show.
 */
#include "content/domain/entity/reward_entities.h"
#include "net/api_code.h"
#include "server/call.h"
#include "server/remote_class.h"
#include "server/store/daily_items.h"
#include "server/store/holdings.h"
#include "server/store/installments.h"
#include "server/store/purchases.h"
#include "server/store/wardrobe.h"

namespace Program::Server {

namespace {

using Access = RemoteMethod::Access;
using Model::Domain::Entity::ItemTransactionEntity;
using Model::Domain::Type::ItemType;
using Model::Domain::Type::ShopType;
using Tag = Model::Domain::Type::ItemTransactionTagType;

/// A good is on sale when it is offered and the server's clock lies between its start and end, both included.
template <class Row>
void CheckOnSale(const Ref<Row>& row, int64_t nowMs) {
    // A missing row is refused here too, so callers may use the row without a check of their own.
    // A missing start or end leaves that side open. With a start of 100 and an end of 200, the
    // times 100 and 200 pass while 99 and 201 are refused.
    if (!row || !row->expose || (row->startAt && nowMs < *row->startAt) || (row->endAt && *row->endAt < nowMs)) {
        throw Refusal(ApiCode::NO_AVAILABLE_SHOP_ITEM);
    }
}

/// The payment's record. A price of nothing costs nothing and has none.
Ref<ItemTransactionEntity> Pay(Call& call, int64_t currency, int32_t price) {
    // This check precedes the one for a zero price, so even a free good needs a currency that the
    // rules know.
    if (price < 0 || !call.Rules().Item(currency)) throw Refusal(ApiCode::NO_AVAILABLE_SHOP_ITEM);
    if (price == 0) return nullptr;
    // Paying is giving a negative quantity: a price of 300 is recorded as -300 of the currency.
    return Holdings::Give(call.Store(), call.Rules(), call.Player(), currency, -price, Tag::SPEND_MONEY_FROM_ITEM_STORE,
                          call.NowMs());
}

Json BuyItem(Call& call, int64_t shopId) {
    const auto row = call.Rules().shopItems.GetOrDefault(shopId);
    CheckOnSale(row, call.NowMs());
    const auto item = call.Rules().Item(row->item);
    // A package's goods go to the mailbox, so the transaction carries only the payment: nothing would reveal them.
    const bool package = item && item->type == ItemType::Package;
    // Whether the good can be given is settled before the purchase is counted or paid. A package
    // skips the CanGive test because its goods are mailed rather than added to the holdings here.
    if (package) {
        Installments::MailPackage(call.Store(), call.Rules(), call.Player(), ShopType::Item, shopId, row->item,
                                  call.NowMs());
    } else if (!Holdings::CanGive(call.Rules(), row->item)) {
        throw Refusal(ApiCode::NO_AVAILABLE_SHOP_ITEM);
    }
    // A good without a buyLimit passes -1 in its place.
    Purchases::Count(call.Store(), call.Player(), ShopType::Item, shopId, row->buyLimit.value_or(-1), call.NowMs());
    Json records = Json::Array();
    // The payment, if there is one, comes first in the array and the bought item after it.
    if (const auto payment = Pay(call, row->currency, row->price)) records.Add(payment);
    if (package) return records;
    // The bonus is added to the same gift: a quantity of 10 with a bonus of 2 gives one record of
    // 12.
    records.Add(Holdings::Give(call.Store(), call.Rules(), call.Player(), row->item,
                               row->quantity + row->bonusQuantity, Tag::PURCHASE_ITEM_FROM_ITEM_STORE, call.NowMs()));
    return records;
}

/// One piece of clothing, which a player owns at most once.
Json BuyClothes(Call& call, int64_t shopId) {
    const auto row = call.Rules().shopClothes.GetOrDefault(shopId);
    CheckOnSale(row, call.NowMs());
    const auto item = call.Rules().Item(row->item);
    if (!item || item->type != ItemType::Clothes || !Holdings::CanGive(call.Rules(), row->item)) {
        throw Refusal(ApiCode::NO_AVAILABLE_SHOP_ITEM);
    }
    // The wardrobe is asked by the first option of the item, not by the item's own code. The test
    // stands before the count and the payment, so a piece already owned costs nothing.
    if (Wardrobe::Owns(call.Store(), call.Player(), item->option[0])) {
        throw Refusal(ApiCode::PURCHASE_COUNT_LIMIT_REACHED);
    }
    Purchases::Count(call.Store(), call.Player(), ShopType::Clothes, shopId, -1, call.NowMs());
    Json records = Json::Array();
    if (const auto payment = Pay(call, row->currency, row->price)) records.Add(payment);
    records.Add(Holdings::Give(call.Store(), call.Rules(), call.Player(), row->item, 1,
                               Tag::PURCHASE_ITEM_FROM_ITEM_STORE, call.NowMs()));
    return records;
}

/// A bought gain that the player cannot hold is told as the shop's limit reached, which the shop shows.
template <class Buy>
Json TellingAFullHolding(const Buy& buy) {
    // Only Holdings::Overflow is translated; a Refusal thrown inside passes through with its own
    // code.
    try {
        return buy();
    } catch (const Holdings::Overflow& overflow) {
        throw Refusal(Holdings::CannotHoldBought, overflow.Message());
    }
}

Json BuyAny(Call& call) {
    const auto shopId = call.Arg<int64_t>(0);
    const auto shopType = call.Arg<int32_t>(1);
    Json records;
    // The switch works on the raw number, so an unknown type lands in the default branch and can
    // be named in the message.
    switch (shopType) {
        case static_cast<int32_t>(ShopType::Item): records = BuyItem(call, shopId); break;
        case static_cast<int32_t>(ShopType::Clothes): records = BuyClothes(call, shopId); break;
        // Goods of the platform's store are paid with real money, which the stand-in takes from nobody.
        case static_cast<int32_t>(ShopType::Cash): throw Refusal(ApiCode::NO_AVAILABLE_SHOP_ITEM);
        default: throw Refusal(ApiCode::BAD_REQUEST, "no shop type " + std::to_string(shopType));
    }
    // Reached only when the purchase went through, since each refusal leaves by an exception
    // before the push.
    call.Push(SpmAction::ActionType::ItemTransaction, records);
    return {};
}

Json GetPurchaseStatus(Call& call) { return Purchases::Statuses(call.Store(), call.Player()); }

Json GetDailyItemSlots(Call& call) {
    return DailyItems::Slots(call.Store(), call.Rules(), call.Player(), call.NowMs());
}

// DailyItems::Purchase takes the slot argument and returns the records, which are gathered into
// one array for a single push.
Json BuyDaily(Call& call) {
    Json records = Json::Array();
    for (const auto& record :
         DailyItems::Purchase(call.Store(), call.Rules(), call.Player(), call.Arg<int32_t>(0), call.NowMs())) {
        records.Add(record);
    }
    call.Push(SpmAction::ActionType::ItemTransaction, records);
    return {};
}

// The lambda captures the call by reference, which holds because TellingAFullHolding runs it
// before returning.
Json Purchase(Call& call) { return TellingAFullHolding([&] { return BuyAny(call); }); }

Json PurchaseDailyItem(Call& call) { return TellingAFullHolding([&] { return BuyDaily(call); }); }

const RemoteClass store("Store", {
                                     {"purchase", Access::Player, &Purchase},
                                     {"getPurchaseStatus", Access::Player, &GetPurchaseStatus},
                                     {"getDailyItemSlots", Access::Player, &GetDailyItemSlots},
                                     {"purchaseDailyItem", Access::Player, &PurchaseDailyItem},
                                 });

}

}
