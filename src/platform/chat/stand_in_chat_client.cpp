#include "platform/chat/stand_in_chat_client.h"

#include "engine/web/web_request.h"
#include "runtime/log.h"
#include "runtime/time/clock.h"
#include "runtime/time/date_time.h"

namespace Platform::Chat {

namespace {

/// How often a signed-in client asks for the events of its channels.
constexpr double PollSeconds = 0.2;
constexpr const char* SessionHeader = "X-Chat-Session";

/// Runs `read` on a reply that came without an error. A reply of another shape than the wire's is a failure of its
/// own: its caller hears of it as of any other, rather than waiting for an answer that never comes.
Error Read(const Error& error, const std::function<void()>& read) {
    if (error) return error;
    try {
        read();
        return {};
    } catch (const JsonException& unreadable) {
        Log::Warning("CHAT:REPLY:UNREADABLE: " + unreadable.Message());
        return {StandInChatClient::Unreachable, "the chat's reply cannot be read"};
    }
}

/// Runs one answer on its own: one that fails is logged and ends there, so that the other answers of the same pump still
/// reach their callers, who would otherwise wait for them for good.
void AnswerAlone(const std::function<void()>& answer) {
    try {
        answer();
    } catch (const JsonException& error) {
        // Each answer reads its reply itself and tells its caller; this only keeps the other exchanges going.
        Log::Warning("CHAT: a reply that cannot be read: " + error.Message());
    } catch (const std::exception& error) {
        Log::Error(std::string("CHAT: an answer failed: ") + error.what());
    }
}

Error ErrorOf(const Json& reply) {
    const Json* error = reply.Find("error");
    if (!error || error->IsNull()) return {};
    // An error whose fields cannot be read, or whose code says none, is still an error.
    try {
        const int code = error->Get<int>("code", StandInChatClient::Unreachable);
        return {code != 0 ? code : StandInChatClient::Unreachable, error->Get<std::string>("text")};
    } catch (const JsonException&) {
        return {StandInChatClient::Unreachable, "the chat's error cannot be read"};
    }
}

/// A last-seen time that no date can hold reads as never seen: the member stays listed, and only the time is lost.
int64_t ReadLastSeen(const Json& json) {
    const Json& lastSeenAt = json["lastSeenAt"];
    try {
        const int64_t ms = lastSeenAt.IsNull() ? 0 : lastSeenAt.As<int64_t>();
        if (DateTime::CanHoldUnixMs(ms)) return ms;
    } catch (const JsonException&) {
    }
    Log::Warning("CHAT:MEMBER:LAST_SEEN_UNREADABLE: " + lastSeenAt.ToString());
    return 0;
}

/// A member that cannot be read is left out, as a message is: the others still arrive, and the channel with them.
std::optional<Member> ReadMember(const Json& json) {
    try {
        if (!json.IsObject()) json.ThrowMismatch("a member");
        const std::string status = json.Get<std::string>("status");
        return Member{json.Get<std::string>("userId"), json.Get<std::string>("nickname"),
                      status == "online"    ? ConnectionStatus::Online
                      : status == "offline" ? ConnectionStatus::Offline
                                            : ConnectionStatus::NonAvailable,
                      ReadLastSeen(json)};
    } catch (const JsonException& error) {
        Log::Warning("CHAT:MEMBER:UNREADABLE: " + error.Message());
        return std::nullopt;
    }
}

OrderedMap<std::string, std::string> ReadMap(const Json& json) {
    OrderedMap<std::string, std::string> values;
    for (const Json::Member& member : json.Members()) {
        values.Set(member.key, member.value.IsString() ? member.value.As<std::string>() : member.value.ToString());
    }
    return values;
}

/// The channel's metadata that a reply carries, or none with the error.
void AnswerMap(const Json& reply, const Error& error,
               const Delegate<void(const OrderedMap<std::string, std::string>&, const Error&)>& done) {
    OrderedMap<std::string, std::string> values;
    const Error failure = Read(error, [&] { values = ReadMap(reply["metadata"]); });
    done(failure ? OrderedMap<std::string, std::string>() : values, failure);
}

Json MapJson(const OrderedMap<std::string, std::string>& values) {
    Json object = Json::Object();
    for (const auto& [key, value] : values) object.Set(key, value);
    return object;
}

class Channel;

class Query final : public PreviousMessageQuery {
public:
    Query(Ref<StandInChatClient> client, std::string url) : client(std::move(client)), url(std::move(url)) {}

    bool HasMore() const override { return hasMore; }
    bool IsLoading() const override { return isLoading; }

    void Load(int limit, Delegate<void(const List<Message>&, const Error&)> done) override {
        if (isLoading) {
            client->Later([done] { done({}, {Error::QueryAlreadyLoading, "a page is being loaded"}); });
            return;
        }
        isLoading = true;
        Json request = Json::Object({{"url", url}, {"limit", limit}});
        if (before) request.Set("before", *before);
        // The client holds its requests, so whatever their answers hold strongly must not hold the client.
        client->Send("messages", request, [self = Handle<Query>(this), done](const Json& reply, const Error& error) {
            List<Message> page;
            bool hasMore = true;
            const Error failure = Read(error, [&] {
                for (const Json& item : reply["messages"].Items()) {
                    if (auto message = StandInChatClient::ReadMessage(item)) page.Add(std::move(*message));
                }
                hasMore = reply.Get<bool>("hasMore");
            });
            // A page that cannot be read is no page: the next load asks for the same messages again.
            if (failure) page.Clear();
            if (self) {
                self->isLoading = false;
                if (!failure) self->hasMore = hasMore;
                if (!page.IsEmpty()) self->before = page[page.Count() - 1].messageId;
            }
            done(page, failure);
        });
    }

private:
    Ref<StandInChatClient> client;
    std::string url;
    std::optional<int64_t> before;
    bool hasMore = true;
    bool isLoading = false;
};

class Channel final : public GroupChannel {
public:
    Channel(Ref<StandInChatClient> client, std::string url) : client(std::move(client)), url(std::move(url)) {}

    const std::string& Url() const override { return url; }
    Ref<PreviousMessageQuery> CreatePreviousMessageListQuery() override { return MakeRef<Query>(client, url); }

    void SendUserMessage(const std::string& message, const std::string& data, const std::string& customType,
                         Delegate<void(const Message&, const Error&)> done) override {
        const Json request =
            Json::Object({{"url", url}, {"message", message}, {"data", data}, {"customType", customType}});
        client->Send("send", request, [done](const Json& reply, const Error& error) {
            if (error) return done(Message(), error);
            const std::optional<Message> sent = StandInChatClient::ReadMessage(reply["message"]);
            done(sent.value_or(Message()), sent ? Error() : Error{StandInChatClient::Unreachable, "the chat's copy cannot be read"});
        });
    }

    void DeleteMessage(std::int64_t messageId, Delegate<void(const Error&)> done) override {
        client->Send("delete", Json::Object({{"url", url}, {"messageId", messageId}}),
                     [done](const Json&, const Error& error) { done(error); });
    }

    const List<Member>& Members() const override { return members; }

    void Refresh(Delegate<void(const Error&)> done) override {
        client->Send("channel", Json::Object({{"url", url}}),
                     [self = Handle<Channel>(this), done](const Json& reply, const Error& error) {
                         if (!error && self) self->SetMembers(reply);
                         done(error);
                     });
    }

    void GetMetaData(const List<std::string>& keys,
                     Delegate<void(const OrderedMap<std::string, std::string>&, const Error&)> done) override {
        client->Send("metadata", Json::Object({{"url", url}, {"keys", Json(keys)}}),
                     [done](const Json& reply, const Error& error) { AnswerMap(reply, error, done); });
    }

    void UpdateMetaData(const OrderedMap<std::string, std::string>& values,
                        Delegate<void(const OrderedMap<std::string, std::string>&, const Error&)> done) override {
        client->Send("updateMetadata", Json::Object({{"url", url}, {"values", MapJson(values)}}),
                     [done](const Json& reply, const Error& error) { AnswerMap(reply, error, done); });
    }

    void SetMembers(const Json& reply) {
        members.Clear();
        const Json& listed = reply["members"];
        if (!listed.IsArray() && !listed.IsNull()) {
            Log::Warning("CHAT:MEMBER:UNREADABLE: the members are no list: " + listed.ToString());
            return;
        }
        for (const Json& item : listed.Items()) {
            if (std::optional<Member> member = ReadMember(item)) members.Add(std::move(*member));
        }
    }

private:
    Ref<StandInChatClient> client;
    std::string url;
    List<Member> members;
};

}

std::optional<Message> StandInChatClient::ReadMessage(const Json& json) {
    try {
        const std::string kind = json.Get<std::string>("kind");
        const Message message{json["messageId"].As<int64_t>(),
                              kind == "user"    ? MessageKind::User
                              : kind == "admin" ? MessageKind::Admin
                                                : MessageKind::Other,
                              json["createdAt"].As<int64_t>(),
                              json.Get<std::string>("message"),
                              json.Get<std::string>("data"),
                              json.Get<std::string>("customType"),
                              json.Get<std::string>("senderUserId"),
                              json.Get<std::string>("senderNickname")};
        // The service began counting in 1970, and a line's time is shown as a date.
        if (message.createdAt < 0 || !DateTime::CanHoldUnixMs(message.createdAt)) {
            json["createdAt"].ThrowMismatch("a date");
        }
        return message;
    } catch (const JsonException& error) {
        Log::Warning("CHAT:MESSAGE:UNREADABLE: " + error.Message());
        return std::nullopt;
    }
}

void StandInChatClient::Pump() {
    // What this pump found queued; work that it queues in turn waits for the next one.
    std::deque<std::function<void()>> ready;
    ready.swap(queued);
    for (const auto& work : ready) AnswerAlone(work);

    std::deque<Exchange> finished;
    for (auto exchange = exchanges.begin(); exchange != exchanges.end();) {
        if (exchange->request->IsDone()) {
            finished.push_back(std::move(*exchange));
            exchange = exchanges.erase(exchange);
        } else {
            ++exchange;
        }
    }
    for (const Exchange& exchange : finished) {
        const Engine::WebRequest& request = *exchange.request;
        std::optional<Json> reply;
        if (request.Error().empty()) reply = Json::TryParse(request.Body());
        if (!reply || !reply->IsObject()) {
            const std::string why = request.Error().empty() ? "the chat answered no JSON object" : request.Error();
            AnswerAlone([&] { exchange.answer(Json::Object(), {Unreachable, why}); });
            continue;
        }
        AnswerAlone([&] { exchange.answer(*reply, ErrorOf(*reply)); });
    }

    if (!session.empty() && !isPolling && Clock::ElapsedSeconds() - lastPollSeconds >= PollSeconds) PollEvents();
}

void StandInChatClient::Post(const std::string& action, const Json& request, const std::string& key, Answer answer) {
    Engine::WebRequest::Headers headers{{"Content-Type", "application/json"}};
    if (!key.empty()) headers.Set(SessionHeader, key);
    exchanges.push_back(
        {Engine::WebRequest::Post(address() + "/chat/" + action, request.ToString(), headers, MaxReplyBytes),
         std::move(answer)});
}

void StandInChatClient::Send(const std::string& action, Json request, Answer answer) {
    if (session.empty()) {
        Later([answer] { answer(Json::Object(), {NotConnected, "not connected"}); });
        return;
    }
    Post(action, request, session, std::move(answer));
}

void StandInChatClient::Connect(const std::string& userId, const std::string& accessToken,
                                Delegate<void(const User&, const Error&)> done) {
    const Json request = Json::Object({{"userId", userId}, {"accessToken", accessToken}});
    const int64_t attempt = ++generation;
    Post("connect", request, {},
         [self = Handle<StandInChatClient>(this), done, attempt](const Json& reply, const Error& error) {
             User signedIn;
             std::string session;
             const Error failure = Read(error, [&] {
                 const Json& user = reply.Has("user") ? reply["user"] : Json::Object();
                 signedIn = {user.Get<std::string>("userId"), user.Get<std::string>("nickname")};
                 session = reply["session"].As<std::string>();
                 if (session.empty()) reply["session"].ThrowMismatch("a session");
             });
             // A sign-out or another sign-in since then has the last word.
             if (!failure && attempt != self->generation) {
                 done(signedIn, {NotConnected, "signed out while signing in"});
                 return;
             }
             if (!failure) {
                 self->session = session;
                 self->isPolling = false;
                 self->lastPollSeconds = -1;
             }
             done(failure ? User() : signedIn, failure);
         });
}

void StandInChatClient::UpdateCurrentUserInfo(const std::string& nickname, Delegate<void(const Error&)> done) {
    // The game brings the chat's name up to date without waiting to hear how it went.
    Send("updateUser", Json::Object({{"nickname", nickname}}),
         [done](const Json&, const Error& error) { done.CallIfSet(error); });
}

void StandInChatClient::GetGroupChannel(const std::string& url, Delegate<void(Ref<GroupChannel>, const Error&)> done) {
    Send("channel", Json::Object({{"url", url}}),
         [self = Handle<StandInChatClient>(this), url, done](const Json& reply, const Error& error) {
             if (error) {
                 done(nullptr, error);
                 return;
             }
             const auto channel = MakeRef<Channel>(Ref(self.Get()), url);
             channel->SetMembers(reply);
             done(channel, error);
         });
}

void StandInChatClient::AddChannelHandler(const std::string& id, ChannelHandler handler) {
    handlers.Set(id, std::move(handler));
}

void StandInChatClient::RemoveChannelHandler(const std::string& id) { handlers.Remove(id); }

void StandInChatClient::Disconnect(Delegate<void()> done) {
    ++generation;
    if (!session.empty()) Post("disconnect", Json::Object(), session, [](const Json&, const Error&) {});
    session.clear();
    isPolling = false;
    Later([done] {
        if (done) done();
    });
}

void StandInChatClient::PollEvents() {
    isPolling = true;
    lastPollSeconds = Clock::ElapsedSeconds();
    const int64_t polled = generation;
    const int64_t poll = ++polls;
    Post("events", Json::Object(), session,
         [self = Handle<StandInChatClient>(this), polled, poll](const Json& reply, const Error& error) {
             self->OnEvents(reply, error, polled, poll);
         });
}

void StandInChatClient::OnEvents(const Json& reply, const Error& error, int64_t polled, int64_t poll) {
    if (poll == polls) isPolling = false;
    // The events of a session that has ended since.
    if (polled != generation) return;
    if (error) {
        // The session is over on the server's side (it was quiet too long): the game connects again when it wants.
        if (error.code == NotConnected) session.clear();
        Log::Info("CHAT: events: " + error.text);
        return;
    }
    for (const Json& event : reply["events"].Items()) {
        // An event that cannot be read is left out, as its message would be: the events after it still arrive.
        bool deleted = false;
        int64_t deletedId = 0;
        try {
            deleted = event.Get<std::string>("kind") == "deleted";
            if (deleted) deletedId = event.Get<int64_t>("messageId");
        } catch (const JsonException& error) {
            Log::Warning("CHAT:EVENT:UNREADABLE: " + error.Message());
            continue;
        }
        const std::optional<Message> message = deleted ? std::nullopt : ReadMessage(event["message"]);
        if (!deleted && !message) continue;
        // A handler may remove itself, or another, while it runs.
        const List<ChannelHandler> listening = handlers.Values();
        for (const ChannelHandler& handler : listening) {
            if (deleted && handler.onMessageDeleted) {
                handler.onMessageDeleted(deletedId);
            } else if (!deleted && handler.onMessageReceived) {
                handler.onMessageReceived(*message);
            }
        }
    }
}

}
