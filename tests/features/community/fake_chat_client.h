/*
 * Stands in for the chat service in tests, without a network or threads. A send, a delete or a
 * connect takes its result from an error field at the moment of the call and queues its completion
 * with Later; Pump then runs what is queued. Older messages are paged through Query, which walks
 * backwards over the channel's list and whose answers can be held back with HoldPages until
 * ReleasePages. Tests set the error fields beforehand and read the counters, the channel and the
 * handler directly.
 */
#pragma once

#include <functional>

#include "platform/chat/chat_client.h"

namespace Program::Testing {

using namespace Platform::Chat;

/// An in-memory chat service with one client on it. Like the real one it answers nothing inside a call: completions
/// and events wait for `Pump`. Tests set the failures it should report.
class FakeChatClient : public ChatClient {
public:
    class Channel;

    struct Query : PreviousMessageQuery {
        Ref<FakeChatClient> client;
        /// How many of the channel's messages, newest first, are still to be paged.
        int left = 0;
        bool loading = false;

        bool HasMore() const override { return left > 0; }
        bool IsLoading() const override { return loading; }
        void Load(int limit, Delegate<void(const List<Message>&, const Error&)> done) override;
    };

    class Channel : public GroupChannel {
    public:
        Ref<FakeChatClient> client;
        std::string url;
        List<Message> messages;
        List<Member> members;
        OrderedMap<std::string, std::string> metaData;

        const std::string& Url() const override { return url; }
        Ref<PreviousMessageQuery> CreatePreviousMessageListQuery() override {
            const auto query = MakeRef<Query>();
            query->client = client;
            // The count is taken when the query is made. Messages that arrive later are appended
            // behind it, so this query does not page them: with 10 messages it starts at index 9,
            // even if two more come in before the first Load.
            query->left = messages.Count();
            return query;
        }
        void SendUserMessage(const std::string& message, const std::string& data, const std::string& customType,
                             Delegate<void(const Message&, const Error&)> done) override {
            // The id is raised even for a send that will fail. Fields are initialised in order, so
            // createdAt reads the new id: the first message gets 1001 and 1001000.
            Message sent{.messageId = ++client->lastId,
                         .kind = MessageKind::User,
                         .createdAt = client->lastId * 1000,
                         .message = message,
                         .data = data,
                         .customType = customType,
                         .senderUserId = client->userId,
                         .senderNickname = "나"};
            const Error error{client->sendError, ""};
            // A failed send stays out of the channel, but its completion still gets the message
            // beside the error, and sentCount counts it.
            if (!error) messages.Add(sent);
            client->sentCount++;
            client->Later([done, sent, error] { done(sent, error); });
        }
        // The message list is left as it is, whatever the result; a test sees the call in
        // deleteCalls and in the answer.
        void DeleteMessage(std::int64_t messageId, Delegate<void(const Error&)> done) override {
            const Error error{client->deleteError, ""};
            client->deleteCalls++;
            client->Later([done, error] { done(error); });
            (void)messageId;
        }
        const List<Member>& Members() const override { return members; }
        void Refresh(Delegate<void(const Error&)> done) override {
            client->Later([done] { done({}); });
        }
        void GetMetaData(const List<std::string>&,
                         Delegate<void(const OrderedMap<std::string, std::string>&, const Error&)> done) override {
            // Copied now, so an update made before the next Pump does not show in this answer. The
            // requested keys are not looked at: all values are returned.
            const auto values = metaData;
            client->Later([done, values] { done(values, {}); });
        }
        void UpdateMetaData(const OrderedMap<std::string, std::string>& values,
                            Delegate<void(const OrderedMap<std::string, std::string>&, const Error&)> done) override {
            const Error error{client->metaDataError, ""};
            // The new values replace the whole map, so keys missing from them are gone. On an
            // error the completion gets the old map.
            if (!error) metaData = values;
            const auto now = metaData;
            client->Later([done, now, error] { done(now, error); });
        }
    };

    void Init(const std::string&) override {}
    void Pump() override {
        std::vector<std::function<void()>> due;
        // The queue is emptied before its work runs. A completion that calls the client again adds
        // to the fresh queue and is answered at the next Pump, and the loop does not walk a vector
        // that grows under it.
        due.swap(queue);
        for (const auto& work : due) work();
    }
    void Connect(const std::string& user, const std::string&, Delegate<void(const User&, const Error&)> done) override {
        // Kept even when the connect is to fail; sent messages carry it as their sender.
        userId = user;
        const Error error{connectError, ""};
        Later([done, user, error] { done({user, "나"}, error); });
    }
    void UpdateCurrentUserInfo(const std::string&, Delegate<void(const Error&)> done) override {
        if (done) Later([done] { done({}); });
    }
    void GetGroupChannel(const std::string&, Delegate<void(Ref<GroupChannel>, const Error&)> done) override {
        const Error error{channelError, ""};
        const Ref<Channel> given = error ? nullptr : channel;
        Later([done, given, error] { done(given, error); });
    }
    // There is room for one handler, whatever its id: adding replaces the one before, and removing
    // clears the one that is set.
    void AddChannelHandler(const std::string&, ChannelHandler value) override { handler = std::move(value); }
    void RemoveChannelHandler(const std::string&) override { handler = {}; }
    void Disconnect(Delegate<void()> done) override {
        Later([done] { done(); });
    }

    /// A message of another member, or of the server, arrives.
    void Deliver(const Message& message) {
        channel->messages.Add(message);
        Later([this, message] {
            if (handler.onMessageReceived) handler.onMessageReceived(message);
        });
    }
    void Later(std::function<void()> work) { queue.push_back(std::move(work)); }
    /// While held, page loads stay loading and answer when released.
    void HoldPages(bool hold) { holdPages = hold; }
    // The released answers go through Later and still need a Pump. The hold itself stays on, so
    // loads started afterwards are held too until HoldPages(false).
    void ReleasePages() {
        auto held = std::move(heldPages);
        heldPages.clear();
        for (auto& work : held) Later(std::move(work));
    }

    // The channel starts without its client, which has to be set before a call that queues through
    // it, such as SendUserMessage.
    Ref<Channel> channel = [] {
        const auto made = MakeRef<Channel>();
        made->url = "club-1";
        return made;
    }();
    std::string userId;
    int64_t lastId = 1000;
    int connectError = 0, channelError = 0, sendError = 0, deleteError = 0, metaDataError = 0;
    int sentCount = 0, deleteCalls = 0;
    ChannelHandler handler;

private:
    friend struct Query;
    std::vector<std::function<void()>> queue;
    std::vector<std::function<void()>> heldPages;
    bool holdPages = false;
};

inline void FakeChatClient::Query::Load(int limit, Delegate<void(const List<Message>&, const Error&)> done) {
    // A second load during the first is refused with an error and does not touch the running one.
    if (loading) {
        client->Later([done] { done({}, {Error::QueryAlreadyLoading, "loading"}); });
        return;
    }
    loading = true;
    // The pending answer holds the query, so it survives even if the caller lets go of it before
    // the Pump.
    const Ref<Query> self(this);
    auto answer = [self, limit, done] {
        const List<Message>& all = self->client->channel->messages;
        List<Message> page;
        // Pages run from newest to oldest: with five messages and a limit of 2, the pages hold
        // indexes 4 and 3, then 2 and 1, then 0 alone.
        for (int taken = 0; taken < limit && self->left > 0; ++taken) page.Add(all[--self->left]);
        // Cleared before the completion runs, so that the completion can ask for the next page
        // right away.
        self->loading = false;
        done(page, {});
    };
    if (client->holdPages)
        client->heldPages.push_back(std::move(answer));
    else
        client->Later(std::move(answer));
}

}
