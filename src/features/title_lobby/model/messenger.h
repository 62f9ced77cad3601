#pragma once

#include "content/domain/entity/reward_entities.h"
#include "content/domain/type/analyst_reasons.h"
#include "core/services/contents_singleton.h"
#include "features/player/model/item.h"
#include "features/player/model/obtaining_item.h"
#include "runtime/any.h"
#include "runtime/time/date_time.h"

namespace Program::Model::Service::Content {

/// One mailbox message: one item with a quantity, which may expire.
class Message : public Object {
public:
    /// The expiry of a message that never expires.
    static constexpr int64_t UnlimitedMs = 32503647600000;

    explicit Message(Ref<Domain::Entity::MessageEntity> entity);

    int64_t InstanceId() const { return entityModel ? entityModel->objectId : -1; }
    bool Unlimited() const { return !entityModel || entityModel->expiredAt == UnlimitedMs; }
    DateTime ExpiredAt() const;
    Domain::TextId LocaleSubject() const { return entityModel ? entityModel->subjectId : -1; }
    std::string Param() const { return entityModel ? entityModel->param : std::string(); }
    Ref<Domain::Entity::UserManifestEntity> Sender() const { return entityModel ? entityModel->sender : nullptr; }
    int64_t ItemId() const { return entityModel ? entityModel->itemId : 0; }
    /// None when the catalogue does not know the item.
    const Ref<Item>& GetItem() const { return item; }
    int32_t Quantity() const { return entityModel ? entityModel->quantity : 0; }
    /// Whether the player has yet to see it.
    bool IsNew() const;
    void SetNew(bool value) const;
    void Dispose();

private:
    Ref<Domain::Entity::MessageEntity> entityModel;
    Ref<Item> item;
};

/// The mailbox: the messages that the server keeps for the player, their new marks, which outlive a run in
/// "data/messenger_cache.json", and the calls that list and take them. A take applies its rewards at once and keeps
/// them on the reward stack for the reveal.
class Messenger : public Core::ContentsSingleton<Messenger> {
public:
    enum class HttpResult { OK, EXCEPT, NOT_EXISTS_MESSAGE, UNAVAILABLE_MESSAGE };
    /// The listing gives the message list, a take the message's id, take-all nothing.
    using Callback = Delegate<void(HttpResult, Any)>;

    /// The new marks by message id.
    class LocalCache {
    public:
        struct LocalCacheData {
            bool isNew = true;
        };

        /// Ignores a file of another player or another cache.
        void Load();
        void Save() const;
        /// Makes the mark when it is missing, and saves.
        void SetNew(int64_t instanceId, bool isNew);
        /// A message that it does not know yet is marked new for the next time, and reads as not new now.
        bool IsNew(int64_t instanceId);

        OrderedMap<int64_t, LocalCacheData> Datas;
    };

    static const Ref<List<Ref<Message>>>& GetCurrentMessages() { return Singleton().messages; }
    static LocalCache& Cache() { return Singleton().cache; }

    static void HttpGetMessages(Callback callback);
    static void HttpTake(int64_t messageObjId, Callback callback);
    /// Takes the messages of currencies; the others stay.
    static void HttpTakeAll(Callback callback);

    /// The reason of a gain for a message's subject.
    static Domain::Type::AnalystGainReason LocaleToGetReason(Domain::TextId subject);

private:
    void OpenSingleton() override;
    void CloseSingleton() override;

    static void PrepareHttpException();
    static HttpResult ToResult(int32_t status);
    /// Applies the reply's rewards and keeps them for the reveal.
    static Ref<ObtainingItem::ObtainTransaction> TakeRewards(const Ref<Core::Web::HttpResponse>& reply);
    static void SendGainLog(const Message& message, const Ref<ObtainingItem::ObtainTransaction>& transaction);
    void RefreshConfigByNewMessage();

    Ref<List<Ref<Message>>> messages;
    LocalCache cache;
};

}
