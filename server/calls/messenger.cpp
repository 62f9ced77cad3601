/*
 * Hands out mail: messages are taken from the Mailbox, turned into items by Holdings and reported
 * to the client as one ItemTransaction action beside an empty reply. Installments::Deliver runs
 * before the mailbox is listed or taken in bulk, so that the same call sees what it adds.
 */
#include "content/domain/type/item_types.h"
#include "net/api_code.h"
#include "server/call.h"
#include "server/remote_class.h"
#include "server/store/holdings.h"
#include "server/store/installments.h"
#include "server/store/mailbox.h"

namespace Program::Server {

namespace {

using Access = RemoteMethod::Access;
using Model::Domain::Entity::ItemTransactionEntity;
using Model::Domain::Entity::MessageEntity;
using Model::Domain::Type::ItemType;
using Tag = Model::Domain::Type::ItemTransactionTagType;

// An item that the rules don't know is not currency, so TakeAll leaves its message waiting.
bool IsCurrency(const GameRules& rules, int64_t itemId) {
    const auto item = rules.Item(itemId);
    if (!item) return false;
    const ItemType type = item->type;
    return type == ItemType::Gold || type == ItemType::Cash || type == ItemType::Ticket ||
           type == ItemType::RankTicket || type == ItemType::FashionCoupon;
}

// Expects messages that have already been taken: it gives their items but removes nothing from the
// mailbox.
Json GiveAll(Call& call, const List<Ref<MessageEntity>>& messages) {
    Json records = Json::Array();
    for (const Ref<MessageEntity>& message : messages) {
        records.Add(Holdings::Give(call.Store(), call.Rules(), call.Player(), message->itemId, message->quantity,
                                   Tag::EARN_ITEM_FROM_MESSAGE, call.NowMs()));
    }
    return records;
}

Json GetMessages(Call& call) {
    Installments::Deliver(call.Store(), call.Rules(), call.Player(), call.NowMs());
    return Mailbox::Waiting(call.Store(), call.Player(), call.NowMs());
}

Json Take(Call& call) {
    // Taking comes first, so a message that can't be taken, with Mailbox::Take throwing, gives no
    // items.
    const Ref<MessageEntity> message = Mailbox::Take(call.Store(), call.Player(), call.Arg<int64_t>(0), call.NowMs());
    call.Push(SpmAction::ActionType::ItemTransaction, GiveAll(call, {message}));
    return {};
}

Json TakeAll(Call& call) {
    Installments::Deliver(call.Store(), call.Rules(), call.Player(), call.NowMs());
    List<Ref<MessageEntity>> taken;
    // Of a gold, a clothing and a ticket message, say, the gold and the ticket are taken and the
    // clothing stays for a single take.
    for (const Ref<MessageEntity>& message : Mailbox::Waiting(call.Store(), call.Player(), call.NowMs())) {
        if (!IsCurrency(call.Rules(), message->itemId)) continue;
        taken.Add(Mailbox::Take(call.Store(), call.Player(), message->objectId, call.NowMs()));
    }
    // One push covers the whole batch.
    if (!taken.IsEmpty()) call.Push(SpmAction::ActionType::ItemTransaction, GiveAll(call, taken));
    return {};
}

const RemoteClass messenger("Messenger", {
                                             {"getMessages", Access::Player, &GetMessages},
                                             {"take", Access::Player, &Take},
                                             {"takeAll", Access::Player, &TakeAll},
                                         });

}

}
