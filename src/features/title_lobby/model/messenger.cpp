/*
 * Holds the player's messages, takes their rewards and remembers on disk which ones are new.
 * HttpGetMessages refills the list and brings the saved marks in line with it; HttpTake and
 * HttpTakeAll book the rewards from the reply, log where they came from and remove the taken
 * messages. An answer that arrives after the service has closed is ignored, and its callback is
 * not called. The reason written to the gain log is derived from the message's subject, first by
 * shop rows and then by a table.
 */
#include "features/title_lobby/model/messenger.h"

#include "content/domain/asset/shop_data.h"
#include "core/data/model.h"
#include "core/files/client_cache_file.h"
#include "features/player/model/user_item.h"
#include "foundation/time/time_extension.h"
#include "net/api/messenger_api.h"
#include "net/except_handler.h"

namespace Program::Model::Service::Content {

namespace {

using Domain::Entity::MessageEntity;
using Domain::Type::AnalystGainReason;
using Kind = ObtainingItem::ObtainItemType;
using ObtainTransaction = ObtainingItem::ObtainTransaction;

const Core::ClientCacheFile CacheFile{"messenger_cache.json", "MessengerCache"};

/// A shop's package whose contents hold daily installments.
bool IsDailyPackage(const Ref<Item>& item) {
    if (!item) return false;
    const List<int64_t>& option = item->Option();
    // Only even positions are read as item ids, the entry after each being skipped: with six
    // entries, positions 0, 2 and 4 are looked up. An id without an item is passed over.
    for (int index = 0; index < option.Count(); index += 2) {
        const Ref<Item> inner = Item::GetData(option[index]);
        if (inner && inner->Type() == Domain::Type::ItemType::DailyInstallments) return true;
    }
    return false;
}

/// Logs a delivery of the shop whose name is the subject; false when no row of that shop has it.
template <class Row>
bool LogShopDelivery(Domain::TextId subject, const Ref<ObtainTransaction>& transaction) {
    for (const Ref<Row>& row : MVC::Model<int64_t, Row>::Values()) {
        if (!row || row->name != subject) continue;
        // Only the cash line tells a daily package from an ordinary one; the other kinds below are
        // logged as ShopBuy_Package in both cases.
        const auto cashReason = IsDailyPackage(Item::GetData(row->item)) ? AnalystGainReason::ShopBuy_DailyPackage
                                                                         : AnalystGainReason::ShopBuy_Package;
        ObtainingItem::SendAnalystLog(Kind::Cash, cashReason, transaction);
        for (const Kind kind : {Kind::Gold, Kind::Cell, Kind::Ticket, Kind::Clothes}) {
            ObtainingItem::SendAnalystLog(kind, AnalystGainReason::ShopBuy_Package, transaction);
        }
        // Stops at the first row of that name, so one delivery is not logged again for a second
        // row that shares it.
        return true;
    }
    return false;
}

}

// A message.

Message::Message(Ref<MessageEntity> entity) : entityModel(std::move(entity)) {
    // The item is looked up once, here. A message made while the item service is closed keeps an
    // empty item, and HttpTakeAll will leave it in the list.
    if (entityModel && Item::IsOpened()) item = Item::GetData(entityModel->itemId);
}

DateTime Message::ExpiredAt() const {
    return entityModel ? Extension::TimeExtension::MsToDateTime(entityModel->expiredAt) : DateTime();
}

bool Message::IsNew() const { return Messenger::Cache().IsNew(InstanceId()); }

void Message::SetNew(bool value) const { Messenger::Cache().SetNew(InstanceId(), value); }

void Message::Dispose() {
    entityModel = nullptr;
    item = nullptr;
}

// The marks.

void Messenger::LocalCache::Load() {
    const Json json = CacheFile.Load(UserItem::MyUserId());
    if (json.IsNull()) return;
    Datas.Clear();
    for (const Json& element : Core::JsonHelper::GetArray(json, "messages").Items()) {
        if (!element.IsObject()) continue;
        // An entry without an id gets -1 and is skipped; one without a mark counts as new. If an
        // id appears twice, the later entry wins.
        const auto instanceId = Core::JsonHelper::GetPropertyValue<int64_t>(element, "instanceId", -1);
        if (instanceId < 0) continue;
        Datas.Set(instanceId, {Core::JsonHelper::GetPropertyValue<bool>(element, "isNew", true)});
    }
}

void Messenger::LocalCache::Save() const {
    Json messages = Json::Array();
    for (const auto& [instanceId, data] : Datas) {
        messages.Add(Json::Object({{"instanceId", instanceId}, {"isNew", data.isNew}}));
    }
    // A failed write keeps the marks in memory; the next save tries again.
    CacheFile.Save(UserItem::MyUserId(), Json::Object({{"messages", std::move(messages)}}));
}

void Messenger::LocalCache::SetNew(int64_t instanceId, bool isNew) {
    // Adds the id if it is not known yet, and each change is written to disk at once.
    Datas.GetOrAdd(instanceId).isNew = isNew;
    Save();
}

// A lookup can change the map: an id that is not known gets a default entry and this call answers
// false. That entry is not saved until something else calls Save.
bool Messenger::LocalCache::IsNew(int64_t instanceId) {
    if (const LocalCacheData* data = Datas.Find(instanceId)) return data->isNew;
    Datas.Set(instanceId, {});
    return false;
}

// The service.

void Messenger::OpenSingleton() { messages = MakeRef<List<Ref<Message>>>(); }

void Messenger::CloseSingleton() {
    // Emptied one by one as well as removed, because other code may still hold a Ref to a message
    // and would keep its entity and item alive.
    for (const Ref<Message>& message : *messages) message->Dispose();
    messages->Clear();
}

// Called ahead of every request here. The two codes are the ones ToResult maps to results of their
// own, so a new result needs a line in both places.
void Messenger::PrepareHttpException() {
    Core::ExceptHandler::ClearHandledApiCodes();
    Core::ExceptHandler::SetHandledApiCode(ApiCode::NOT_EXISTS_MESSAGE);
    Core::ExceptHandler::SetHandledApiCode(ApiCode::UNAVAILABLE_MESSAGE);
}

Messenger::HttpResult Messenger::ToResult(int32_t status) {
    switch (status) {
        case ApiCode::SUCCESS: return HttpResult::OK;
        case ApiCode::NOT_EXISTS_MESSAGE: return HttpResult::NOT_EXISTS_MESSAGE;
        case ApiCode::UNAVAILABLE_MESSAGE: return HttpResult::UNAVAILABLE_MESSAGE;
        default: return HttpResult::EXCEPT;
    }
}

void Messenger::HttpGetMessages(Callback callback) {
    PrepareHttpException();
    Api::Http::Messenger::GetMessages([callback](Ref<HttpClient::Handler> handle, Ref<List<Ref<MessageEntity>>> list) {
        // The service may have been closed while the request was under way, and then there is no
        // list left to fill.
        if (!IsOpened()) return;
        const HttpResult result = ToResult(handle->Status());
        Messenger& self = Singleton();
        if (result == HttpResult::OK) {
            // The list is refilled in place, so whoever holds it sees the new content. A failed
            // request leaves the old messages there, and the callback then receives those.
            self.messages->Clear();
            if (list) {
                for (const Ref<MessageEntity>& entity : *list) {
                    // A message of no quantity gives nothing to take, and its row would show the number as it came.
                    if (entity && entity->quantity > 0) self.messages->Add(MakeRef<Message>(entity));
                }
            }
            self.RefreshConfigByNewMessage();
        }
        if (callback) callback(result, self.messages);
    });
}

// Makes the marks match the list without touching those that still apply: with marks for 1 and 2
// and messages 2 and 3, mark 1 is removed, 2 keeps its value and 3 gets a default one. An empty
// list removes them all.
void Messenger::RefreshConfigByNewMessage() {
    OrderedMap<int64_t, bool> listed;
    for (const Ref<Message>& message : *messages) listed.Set(message->InstanceId(), true);
    for (const int64_t known : cache.Datas.Keys()) {
        if (!listed.ContainsKey(known)) cache.Datas.Remove(known);
    }
    for (const Ref<Message>& message : *messages) cache.Datas.TryAdd(message->InstanceId(), {});
    cache.Save();
}

Ref<ObtainTransaction> Messenger::TakeRewards(const Ref<Core::Web::HttpResponse>& reply) {
    // Stands in for the rewards when there is no reply. It is created once and never freed, so no
    // destructor runs for it at exit.
    static const List<Core::Web::HttpSpm>& none = *new List<Core::Web::HttpSpm>();
    const Ref<ObtainTransaction> transaction = ObtainingItem::Parse(reply ? reply->Spms() : none);
    // The order matters: the client's holdings are updated from the whole transaction, and only
    // then are the negative amounts removed from what is pushed.
    ObtainingItem::AddToClient(transaction);
    ObtainingItem::RemoveMinusQuantity(transaction);
    ObtainingItem::Push(transaction);
    return transaction;
}

void Messenger::HttpTake(int64_t messageObjId, Callback callback) {
    PrepareHttpException();
    Api::Http::Messenger::Take(messageObjId, [messageObjId, callback](Ref<HttpClient::Handler> handle) {
        if (!IsOpened()) return;
        const HttpResult result = ToResult(handle->Status());
        if (result == HttpResult::OK) {
            const Ref<ObtainTransaction> transaction = TakeRewards(handle->Response());
            List<Ref<Message>>& messages = *Singleton().messages;
            // The list may have been refilled while the request ran, so the message can be
            // missing. The rewards are booked by then anyway; only the log and the removal are
            // skipped.
            const int index = messages.FindIndex(
                [messageObjId](const Ref<Message>& message) { return message->InstanceId() == messageObjId; });
            if (index >= 0) {
                // Logged before the removal, because the reference into the list is no longer
                // valid after it.
                SendGainLog(*messages[index], transaction);
                messages.RemoveAt(index);
            }
        }
        if (callback) callback(result, messageObjId);
    });
}

void Messenger::HttpTakeAll(Callback callback) {
    PrepareHttpException();
    Api::Http::Messenger::TakeAll([callback](Ref<HttpClient::Handler> handle) {
        if (!IsOpened()) return;
        const HttpResult result = ToResult(handle->Status());
        if (result == HttpResult::OK) {
            const Ref<ObtainTransaction> transaction = TakeRewards(handle->Response());
            List<Ref<Message>>& messages = *Singleton().messages;
            for (int index = 0; index < messages.Count();) {
                const Ref<Message> message = messages[index];
                // Only messages with a currency item leave the list; those with another item, or
                // with none, stay.
                if (message->GetItem() && message->GetItem()->IsCurrencyType()) {
                    SendGainLog(*message, transaction);
                    // The index stays put because the next message moves into this place. With A
                    // and C as currency in [A, B, C], A goes at 0, B is kept at 0, C goes at 1,
                    // and [B] remains.
                    messages.RemoveAt(index);
                } else {
                    ++index;
                }
            }
        }
        if (callback) callback(result, Any());
    });
}

void Messenger::SendGainLog(const Message& message, const Ref<ObtainTransaction>& transaction) {
    const Domain::TextId subject = message.LocaleSubject();
    // The cash shop is searched before the item shop, and a match in either ends the method, so
    // the subject table is used only for messages that no shop row names.
    if (LogShopDelivery<Domain::Asset::ShopCashData>(subject, transaction)) return;
    if (LogShopDelivery<Domain::Asset::ShopItemData>(subject, transaction)) return;
    ObtainingItem::SendAnalystLog(LocaleToGetReason(subject), transaction);
}

AnalystGainReason Messenger::LocaleToGetReason(Domain::TextId subject) {
    using enum AnalystGainReason;
    // Indexed by the subject's distance from First, so position is meaning: 60002000 gives
    // Attendance and 60002005 gives ShopBuy_Package. An entry inserted in the middle would shift
    // the reason of every subject after it.
    static constexpr AnalystGainReason Reasons[] = {
        Attendance, Rank_Grade, Rank_Sticker, ShopBuy_DailyPackage, Mission, ShopBuy_Package, Community_HelpBox,
        Rank_Community, Rank_Top, Stage_Continue,
        // The coupon campaigns.
        Coupon_HomepageReservation, Coupon_GoogleReservation, Coupon_PortalPopupStore, Coupon_Pellora,
        Coupon_VantorMember, Coupon_Kestami, Coupon_FalvaneUnique, Coupon_FalvanePlus, Coupon_YorritVip, Coupon_Tamsel,
        Event, Event, Event, Event, Event, Event, Event, Event, Event, Event, Event, Raduv};
    constexpr Domain::TextId First = 60002000;
    const int64_t index = subject - First;
    // Subjects outside the table on either side count as Event.
    if (index < 0 || index >= static_cast<int64_t>(std::size(Reasons))) return Event;
    return Reasons[index];
}

}
