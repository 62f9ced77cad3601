/*
 * Turns a season reply into item changes; the client takes the whole transaction first, before the
 * spent rows leave it.
 */
#include "features/season/model/reply_items.h"

namespace Program::Model::Service::Content {

Ref<ObtainingItem::ObtainTransaction> TakeReplyItems(const Ref<Core::Web::HttpHandler>& handle) {
    if (!handle || !handle->Response()) return nullptr;
    const auto transaction = ObtainingItem::Parse(handle->Response()->Spms());
    ObtainingItem::AddToClient(transaction);
    ObtainingItem::RemoveMinusQuantity(transaction);
    return transaction;
}

}
