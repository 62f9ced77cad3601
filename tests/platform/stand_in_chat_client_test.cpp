#include "platform/chat/stand_in_chat_client.h"

#include <map>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "net/api_code.h"
#include "runtime/system/file.h"
#include "runtime/system/program_folder.h"
#include "runtime/text/regex.h"
#include "server/stand_in.h"
#include "tests/server/wire_client.h"
#include "tests/support/engine_test.h"
#include "tests/support/process.h"

namespace Platform::Chat {
namespace {

using Program::Server::WireClient;

/// What a client's handler heard.
struct Heard : Object {
    // Filled in the order in which the pump delivers, so tests may index into it once they have
    // waited for the count they need.
    List<Message> received;
    List<int64_t> deleted;

    // Both callbacks hold a counted reference to this object, so it lives as long as the client
    // keeps the handler, even if the test's own reference goes first.
    ChannelHandler Handler() {
        return {[self = Ref(this)](const Message& message) { self->received.Add(message); },
                [self = Ref(this)](std::int64_t id) { self->deleted.Add(id); }};
    }
};

/// The answer of one completion, and whether it came.
template <class T>
struct Answer : Object {
    // Stays false until the completion has run; the pump loops watch this flag, not the value,
    // since an empty value can be a real answer.
    bool isDone = false;
    // Value-initialised, so a number, flag or reference reads as zero, false or null if a check
    // looks at it before any answer came.
    T value{};
    Error error;

    // Called from the completion, for failures as well as successes. The value is stored even
    // beside an error, so a test can check that a failed call brought nothing with it.
    void Set(T given, const Error& failure) {
        isDone = true;
        value = std::move(given);
        error = failure;
    }
};

/// A player of the stand-in, signed in on the game's wire and on its chat.
struct Member {
    // Remains 0 for members made without a sign-up, as the canned tests do.
    int64_t id = 0;
    std::string token;
    // Shared with the fixture's list of clients: pumping the one in the list delivers the answers
    // of this one.
    Ref<StandInChatClient> chat;
    // Null until an entry into a channel succeeds, and replaced on each later entry.
    Ref<GroupChannel> channel;
    // Made with the struct and held by reference, so copies of a member share one record of what
    // was heard.
    Ref<Heard> heard = MakeRef<Heard>();

    // The chat knows a player by the game's object id behind a fixed prefix: id 7 becomes
    // "production-7".
    std::string ChatUserId() const { return "production-" + std::to_string(id); }
};

// Gives each test the steps of a chat session as blocking calls. What the helpers share is the
// list of clients to pump; a client that is missing from it gets no answers here.
class StandInChatClientTest : public EngineTest {
protected:
    // Creates an account, then logs in with the id and password that the creation returned. The
    // login reply supplies both the player's object id and the wire token. The chat client is made
    // and listed for pumping but not connected, so a test can choose the token it signs in with.
    Member SignUp(WireClient& wire, const std::string& address, const std::string& nickname) {
        const Json created = wire.Call("Account/create", Json::Array({nickname}));
        const Json login =
            wire.Call("Account/login", Json::Array({0, created["result"]["id"], created["result"]["password"], 1, 1}));
        Member member{.id = login["result"]["objectId"].As<int64_t>(), .token = Program::Server::PushedToken(login)};
        // The address is captured by value, so the client does not depend on the caller's string
        // staying alive.
        member.chat = MakeRef<StandInChatClient>([address] { return address; });
        member.chat->Init("nuvo-test");
        members.Add(member.chat);
        return member;
    }

    // The chat has a token of its own, which the player asks for on the game's wire with the login
    // token. The two are not interchangeable here: this one goes to Connect, the other to wire
    // calls.
    std::string ChatToken(WireClient& wire, const Member& member) {
        return wire.Call("Community/getMyUser", Json::Array(), member.token)["result"]["chatAccessToken"]
            .As<std::string>();
    }

    /// Pumps every client until the answer has come.
    template <class T>
    bool Await(const Ref<Answer<T>>& answer) {
        // Every listed client is pumped in each round, not just the one that asked, so that events
        // for the other members keep flowing while one waits. The flag is read after the pumping,
        // so an answer delivered in this round ends the wait at once.
        return StepUntil([&] {
            for (const Ref<StandInChatClient>& client : members) client->Pump();
            return answer->isDone;
        });
    }
    // The same loop for things that no completion reports, such as a message arriving at another
    // member. The condition is tested after every client has been pumped.
    bool PumpUntil(const std::function<bool()>& isDone) {
        return StepUntil([&] {
            for (const Ref<StandInChatClient>& client : members) client->Pump();
            return isDone();
        });
    }

    Error Connect(Member& member, const std::string& token) {
        // The completion shares ownership of the answer, so one that runs after the wait has given
        // up still writes to a live object.
        const auto answer = MakeRef<Answer<User>>();
        member.chat->Connect(member.ChatUserId(), token,
                             [answer](const User& user, const Error& error) { answer->Set(user, error); });
        // A completion must not run inside the call that takes it. Checking it here covers the
        // refused sign-ins as well as the good ones.
        EXPECT_FALSE(answer->isDone) << "answered inside the call";
        EXPECT_TRUE(Await(answer));
        return answer->error;
    }

    Error Enter(Member& member, const std::string& url) {
        const auto answer = MakeRef<Answer<Ref<GroupChannel>>>();
        member.chat->GetGroupChannel(
            url, [answer](Ref<GroupChannel> channel, const Error& error) { answer->Set(channel, error); });
        EXPECT_TRUE(Await(answer));
        // Overwritten on failure too, so a refused entry can leave it null; callers assert a zero
        // code before they use the channel.
        member.channel = answer->value;
        // The handler is added only once the channel is there. Events pumped before this point are
        // not recorded, so a test must cause the ones it expects after entering.
        if (member.channel) member.chat->AddChannelHandler("0", member.heard->Handler());
        return answer->error;
    }

    // Needs a channel from Enter. The whole answer is returned, not just the error, because tests
    // go on to use the id and sender of the message that the service stored.
    Ref<Answer<Message>> Say(Member& member, const std::string& text) {
        const auto answer = MakeRef<Answer<Message>>();
        member.channel->SendUserMessage(
            text, "{}", "", [answer](const Message& message, const Error& error) { answer->Set(message, error); });
        EXPECT_TRUE(Await(answer));
        return answer;
    }

    Error Delete(Member& member, int64_t messageId) {
        // Deleting reports only an error, so the value is a filler that is set to true even when
        // the call fails; only the error means anything.
        const auto answer = MakeRef<Answer<bool>>();
        member.channel->DeleteMessage(messageId, [answer](const Error& error) { answer->Set(true, error); });
        EXPECT_TRUE(Await(answer));
        return answer->error;
    }

    // Returns the map that came back along with the error, so a test can see what the channel
    // holds after the write.
    Ref<Answer<OrderedMap<std::string, std::string>>> Write(Member& member,
                                                            const OrderedMap<std::string, std::string>& values) {
        const auto answer = MakeRef<Answer<OrderedMap<std::string, std::string>>>();
        member.channel->UpdateMetaData(values, [answer](const OrderedMap<std::string, std::string>& map,
                                                        const Error& error) { answer->Set(map, error); });
        EXPECT_TRUE(Await(answer));
        return answer;
    }

    // Holds the chat clients, not the fixture's Member structs. A test that builds its own client
    // must add it here before waiting on it.
    List<Ref<StandInChatClient>> members;
};

// The steps build on each other: the message count, the pages and the deletion all depend on which
// of the earlier sends were accepted.
TEST_F(StandInChatClientTest, TwoMembersTalkPageBackDeleteAndKeepTheNotice) {
    Program::Server::StandIn server({.dataFolder = TempFolder() + "/data"});
    WireClient wire(server.Address());
    Member master = SignUp(wire, server.Address(), "대화방장");
    Member member = SignUp(wire, server.Address(), "대화회원");
    const Json club = wire.Call("Community/create", Json::Array({"수다클럽", 1, "", 2, 1}), master.token);
    const std::string url = club["result"]["chatUrl"].As<std::string>();
    // Joining answers with a chat token directly, so this member signs in with it while the master
    // asks for one separately; both ways are covered.
    const std::string memberToken =
        wire.Call("Community/join", Json::Array({club["result"]["objectId"]}), member.token)["result"]
            .As<std::string>();

    EXPECT_EQ(Connect(master, ChatToken(wire, master)).code, 0);
    EXPECT_EQ(Connect(member, memberToken).code, 0);
    ASSERT_EQ(Enter(master, url).code, 0);
    ASSERT_EQ(Enter(member, url).code, 0);
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(master.channel->Members().Count(), 2);
    EXPECT_EQ(master.channel->Members()[0].userId, master.ChatUserId());
    EXPECT_EQ(master.channel->Members()[0].status, ConnectionStatus::Online);

    // A sent message reaches the other member and is not echoed to its sender.
    const Ref<Answer<Message>> hello = Say(master, "안녕하세요");
    ASSERT_EQ(hello->error.code, 0);
    EXPECT_EQ(hello->value.senderUserId, master.ChatUserId());
    ASSERT_TRUE(PumpUntil([&] { return member.heard->received.Count() == 1; }));
    EXPECT_EQ(member.heard->received[0].message, "안녕하세요");
    EXPECT_EQ(member.heard->received[0].senderNickname, "대화방장");
    EXPECT_EQ(Say(member, std::string(101, 'a'))->error.code, 400105); // past the club's limit of a line
    // A member cannot pass for the game server, nor post a notice.
    const auto forged = MakeRef<Answer<Message>>();
    // The type and data are those of the server's own expulsion message, which the next test
    // receives for real. Coming from a player, they are refused.
    member.channel->SendUserMessage("", "{\"ban.objectId\": 1}", "AB",
                                    [forged](const Message& m, const Error& e) { forged->Set(m, e); });
    ASSERT_TRUE(Await(forged));
    EXPECT_EQ(forged->error.code, 400105);
    const auto notice = MakeRef<Answer<Message>>();
    member.channel->SendUserMessage("공지", "{}", "N",
                                    [notice](const Message& m, const Error& e) { notice->Set(m, e); });
    ASSERT_TRUE(Await(notice));
    EXPECT_EQ(notice->error.code, 400109);
    // Arms one refusal of the next send. The code must reach the caller unchanged, and the two
    // sends after it must go through again.
    server.Faults().Refuse("Chat/send", 900500, 1);
    EXPECT_EQ(Say(member, "한 번은 거절")->error.code, 900500);
    Say(member, "반가워요");
    Say(member, "잘 부탁해요");
    // Exactly two lines reach the master: the four sends refused above were never passed on.
    ASSERT_TRUE(PumpUntil([&] { return master.heard->received.Count() == 2; }));
    // Nothing signals that an echo will not come, so the test lets half a second pass and pumps
    // once more. Without the wait, the count could be read before a late echo arrived and the
    // check would pass for no reason.
    StepSeconds(0.5f);
    for (const Ref<StandInChatClient>& client : members) client->Pump();
    // Still only the greeting from the master, although this member has sent two accepted lines of
    // its own.
    EXPECT_EQ(member.heard->received.Count(), 1);

    // Pages run from the newest back; the oldest is the join alert that the club posted.
    const Ref<PreviousMessageQuery> query = master.channel->CreatePreviousMessageListQuery();
    List<std::string> texts;
    List<MessageKind> kinds;
    // Four messages in pages of two take two rounds: first the member's two lines, newest first,
    // then the greeting and the join alert.
    while (query->HasMore()) {
        const auto page = MakeRef<Answer<List<Message>>>();
        query->Load(2, [page](const List<Message>& messages, const Error& error) { page->Set(messages, error); });
        const auto second = MakeRef<Answer<List<Message>>>();
        // Asked while the first load is still on its way, so it must be refused without disturbing
        // that load. Only the first is awaited: the refusal has to have come by the time the page
        // does.
        query->Load(2, [second](const List<Message>& messages, const Error& error) { second->Set(messages, error); });
        ASSERT_TRUE(Await(page));
        EXPECT_EQ(second->error.code, Error::QueryAlreadyLoading);
        ASSERT_EQ(page->error.code, 0);
        for (const Message& message : page->value) {
            texts.Add(message.message);
            kinds.Add(message.kind);
        }
    }
    // None of the refused sends shows up here, so a refusal also means that the message was not
    // stored. The join alert has an empty text and is told apart by its kind.
    EXPECT_EQ(texts, (List<std::string>{"잘 부탁해요", "반가워요", "안녕하세요", ""}));
    EXPECT_EQ(kinds[3], MessageKind::Admin);

    // Only the author deletes a message, and the others hear of it.
    EXPECT_EQ(Delete(member, hello->value.messageId).code, 400110);
    EXPECT_EQ(Delete(master, hello->value.messageId).code, 0);
    ASSERT_TRUE(PumpUntil([&] { return member.heard->deleted.Count() == 1; }));
    EXPECT_EQ(member.heard->deleted[0], hello->value.messageId);

    // Only operators change the notice; a member's write of the whole map may carry it unchanged.
    ASSERT_EQ(Write(master, {{"notice", "매주 목요일 모여요"}})->error.code, 0);
    const auto unchanged = Write(member, {{"notice", "매주 목요일 모여요"}, {"season.start", "42"}});
    EXPECT_EQ(unchanged->error.code, 0);
    EXPECT_EQ(unchanged->value.GetOrDefault("season.start"), "42");
    // The same key with a different value is refused, and the read below shows that the old notice
    // is still in place.
    EXPECT_EQ(Write(member, {{"notice", "제 마음대로"}})->error.code, 400109);
    const auto read = MakeRef<Answer<OrderedMap<std::string, std::string>>>();
    member.channel->GetMetaData(
        {"notice", "season.start", "missing"},
        [read](const OrderedMap<std::string, std::string>& map, const Error& error) { read->Set(map, error); });
    ASSERT_TRUE(Await(read));
    // Three keys are asked for and two come back: a key that is not set is left out rather than
    // returned empty.
    EXPECT_EQ(read->value.Count(), 2);
    EXPECT_EQ(read->value.GetOrDefault("notice"), "매주 목요일 모여요");

    // Signed out, a channel's calls fail, and say so from the pump as well.
    master.chat->Disconnect({});
    const auto late = MakeRef<Answer<Message>>();
    master.channel->SendUserMessage("늦은 말", "{}", "",
                                    [late](const Message& message, const Error& error) { late->Set(message, error); });
    // Even a failure that the client knows at once waits for the pump, so callers see one order of
    // events whether a call succeeds or fails.
    EXPECT_FALSE(late->isDone);
    ASSERT_TRUE(Await(late));
    EXPECT_EQ(late->error.code, StandInChatClient::NotConnected);
}

// Being expelled ends a player's access to the channel, not to the chat: the same token still
// signs in afterwards, while entering is refused both before and after.
TEST_F(StandInChatClientTest, AnExpelledMemberHearsOfItAndIsThenRefusedTheChannel) {
    Program::Server::StandIn server({.dataFolder = TempFolder() + "/data"});
    WireClient wire(server.Address());
    Member master = SignUp(wire, server.Address(), "추방방장");
    Member member = SignUp(wire, server.Address(), "추방회원");
    const Json club = wire.Call("Community/create", Json::Array({"엄격클럽", 1, "", 0, 1}), master.token);
    const std::string url = club["result"]["chatUrl"].As<std::string>();
    wire.Call("Community/join", Json::Array({club["result"]["objectId"]}), member.token);
    const std::string token = ChatToken(wire, member);

    // A bad token, and a good token for somebody else, are refused.
    EXPECT_EQ(Connect(member, "0123456789abcdef").code, 400302);
    // The token is valid but was issued to the member, and the master presents it under its own
    // user id.
    EXPECT_EQ(Connect(master, token).code, 400302);
    ASSERT_EQ(Connect(member, token).code, 0);
    ASSERT_EQ(Enter(member, url).code, 0);

    // The expulsion goes over the game's wire, not the chat; the member learns of it only through
    // its chat events.
    ASSERT_EQ(wire.Call("Community/ban", Json::Array({member.id}), master.token)["status"].As<int>(),
              Program::ApiCode::SUCCESS);
    ASSERT_TRUE(PumpUntil([&] { return !member.heard->received.IsEmpty(); }));
    EXPECT_EQ(member.heard->received[0].customType, "AB");
    EXPECT_EQ(member.heard->received[0].kind, MessageKind::Admin);
    // The data arrives as a string that itself holds JSON, so it is parsed before the expelled
    // player's id can be read.
    EXPECT_EQ(Json::Parse(member.heard->received[0].data)["ban.objectId"].As<int64_t>(), member.id);
    EXPECT_EQ(Enter(member, url).code, Error::NotAMember);

    // After a sign-out the pump still answers, so a new sign-in goes through.
    const auto out = MakeRef<Answer<bool>>();
    // This completion takes no arguments, so the flag is set directly instead of through Set.
    member.chat->Disconnect([out] { out->isDone = true; });
    EXPECT_FALSE(out->isDone);
    ASSERT_TRUE(Await(out));
    EXPECT_EQ(Connect(member, token).code, 0);
    EXPECT_EQ(Enter(member, url).code, Error::NotAMember);
}

// Covers the same talk across a process boundary, where the address is known only from what the
// program prints.
TEST_F(StandInChatClientTest, MembersTalkThroughTheServerProgram) {
    const std::filesystem::path folder = TempFolder();
    // Port 0 lets the system pick a free port, so runs side by side do not collide; the real
    // number is read from the output file.
    Process program(
        {ProgramFolder() / "nuvo-server", "--port", "0", "--data-dir", folder / "data", "--content", folder / "none"},
        folder / "output");
    // The line break is part of the pattern on purpose. The file is read while the program writes
    // it, and without the break a half-written port such as 54 of 54321 would match.
    const Regex ready(R"(listening on (http://127\.0\.0\.1:\d+)\n)");
    std::optional<Regex::Match> match;
    // The file may not exist yet on the first tries; that reads as empty text, which does not
    // match, and the wait goes on.
    ASSERT_TRUE(Eventually([&] { return bool(match = ready.Find(File::TryReadAll(folder / "output").value_or(""))); }));
    const std::string address = match->groups[1];

    WireClient wire(address);
    Member first = SignUp(wire, address, "첫째");
    Member second = SignUp(wire, address, "둘째");
    const Json club = wire.Call("Community/create", Json::Array({"두사람", 1, "", 2, 1}), first.token);
    const std::string url = club["result"]["chatUrl"].As<std::string>();
    wire.Call("Community/join", Json::Array({club["result"]["objectId"]}), second.token);
    ASSERT_EQ(Connect(first, ChatToken(wire, first)).code, 0);
    ASSERT_EQ(Connect(second, ChatToken(wire, second)).code, 0);
    ASSERT_EQ(Enter(first, url).code, 0);
    ASSERT_EQ(Enter(second, url).code, 0);
    Say(second, "들리나요?");
    ASSERT_TRUE(PumpUntil([&] { return !first.heard->received.IsEmpty(); }));
    EXPECT_EQ(first.heard->received[0].message, "들리나요?");
    EXPECT_EQ(first.heard->received[0].senderUserId, second.ChatUserId());
}


/// A chat service that answers its pages, events and sends with the messages that a test gives it.
class CannedChat {
public:
    // Returns only when the server is running, so a test's first request and the destructor's stop
    // both meet a live server. The port is bound before the thread starts, which is why the
    // address is already known here.
    CannedChat() {
        server.Post(R"(/chat/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string action = request.matches[1].str();
            // Requests are handled on the server's threads while the test changes the replies, so
            // the lock is held from here until the reply has been written out.
            const std::lock_guard lock(mutex);
            // An action with no canned reply gets an empty object.
            Json reply = Json::Object();
            if (action == "connect") reply = Json::Object({{"session", "s"}, {"user", Json::Object()}});
            if (action == "channel") reply = Json::Object({{"members", members}});
            if (action == "messages") reply = Json::Object({{"messages", page}, {"hasMore", false}});
            // The events are handed out once and the list is emptied in the same step; otherwise
            // every poll would deliver them again.
            if (action == "events") reply = Json::Object({{"events", std::exchange(events, Json::Array())}});
            if (action == "send") reply = Json::Object({{"message", sent}});
            if (action == "metadata") reply = Json::Object({{"metadata", Json::Object()}});
            // A raw text wins over the canned reply and is sent exactly as it stands, so it can
            // have a shape that the canned replies never take.
            if (const auto told = raw.find(action); told != raw.end()) {
                return response.set_content(told->second, "application/json");
            }
            response.set_content(reply.ToString(), "application/json");
        });
        address = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    // Stopping makes the listening call return, and only then can the thread be joined. Destroying
    // a thread that has not been joined would end the whole test program.
    ~CannedChat() {
        server.stop();
        thread.join();
    }

    // The id and time are taken as Json rather than numbers, so a test can put a text or nothing
    // where the wire has a number.
    static Json Message(Json id, Json createdAt, const std::string& text) {
        return Json::Object({{"messageId", std::move(id)},
                             {"kind", "user"},
                             {"createdAt", std::move(createdAt)},
                             {"message", text},
                             {"data", "{}"},
                             {"customType", ""},
                             {"senderUserId", "production-2"},
                             {"senderNickname", "별"}});
    }

    // Guards the reply fields below it. The address needs no lock, since it is written before the
    // server thread starts and not changed afterwards.
    std::mutex mutex;
    Json members = Json::Array();
    Json page = Json::Array();
    Json events = Json::Array();
    Json sent;
    /// Replies given as the text stands, by action, in place of the canned ones.
    std::map<std::string, std::string> raw;
    std::string address;

private:
    httplib::Server server;
    std::thread thread;
};

TEST_F(StandInChatClientTest, AMessageThatCannotBeReadIsLeftOutAndTheRestArrive) {
    CannedChat chat;
    constexpr int64_t At = 1'710'471'600'000;
    // Each one is broken in a single field, its id or its time, and sound in the rest. The third
    // holds the largest 64-bit number, which is a proper integer and fails only as a date.
    const Json unreadable[] = {
        CannedChat::Message("열둘", At, "a text for an id"),
        CannedChat::Message(Json(), At, "no id"),
        CannedChat::Message(12, int64_t{9'223'372'036'854'775'807}, "a time that is no date"),
        CannedChat::Message(13, -1, "a time before 1970"),
        CannedChat::Message(14, "soon", "a text for a time"),
    };
    {
        // The readable messages stand at both ends of the page, so a reader that gave up at the
        // first bad one would lose the second of them.
        const std::lock_guard lock(chat.mutex);
        chat.page.Add(CannedChat::Message(1, At, "첫째"));
        for (const Json& message : unreadable) chat.page.Add(message);
        chat.page.Add(CannedChat::Message(2, At + 1, "둘째"));
        chat.sent = unreadable[2];
    }
    // No account is needed: the canned service accepts any user id and token.
    Member member{.chat = MakeRef<StandInChatClient>([address = chat.address] { return address; })};
    members.Add(member.chat);
    ASSERT_EQ(Connect(member, "token").code, 0);
    ASSERT_EQ(Enter(member, "club").code, 0);
    {
        // Queued only after the entry. Events are handed out once, so any that were fetched before
        // the handler was added would be lost to the test.
        const std::lock_guard lock(chat.mutex);
        chat.events.Add(Json::Object({{"kind", "received"}, {"message", unreadable[0]}}));
        // Events that cannot be read themselves are left out too, and the ones after them arrive.
        chat.events.Add(Json::Object({{"kind", Json::Object()}, {"message", CannedChat::Message(4, At, "넷째")}}));
        chat.events.Add(Json::Object({{"kind", "deleted"}, {"messageId", Json::Array({1})}}));
        chat.events.Add(Json::Object({{"kind", "received"}, {"message", CannedChat::Message(3, At + 2, "셋째")}}));
        // The deletion comes last, so once it has been heard the events before it have had their
        // turn and the list of received messages can be checked.
        chat.events.Add(Json::Object({{"kind", "deleted"}, {"messageId", 2}}));
    }

    const auto loaded = MakeRef<Answer<List<Message>>>();
    member.channel->CreatePreviousMessageListQuery()->Load(
        30, [loaded](const List<Message>& page, const Error& error) { loaded->Set(page, error); });
    ASSERT_TRUE(Await(loaded));
    EXPECT_EQ(loaded->error.code, 0);
    EXPECT_EQ(loaded->value.Map([](const Message& message) { return message.message; }),
              (List<std::string>{"첫째", "둘째"}));

    ASSERT_TRUE(PumpUntil([&] { return !member.heard->deleted.IsEmpty(); }));
    EXPECT_EQ(member.heard->received.Map([](const Message& message) { return message.messageId; }),
              (List<int64_t>{3}));
    EXPECT_EQ(member.heard->deleted, List<int64_t>{2});
    // One for the event whose kind is an object and one for the deletion whose id is a list. The
    // event that carries a bad message is counted as a message instead.
    EXPECT_EQ(TakeLog("CHAT:EVENT:UNREADABLE"), 2);

    // The sender hears that its line did not come back readable, rather than nothing.
    EXPECT_EQ(Say(member, "넷째")->error.code, StandInChatClient::Unreachable);
    // Seven in all: five from the page, one from the received event and one from the reply to the
    // send just above.
    EXPECT_EQ(TakeLog("CHAT:MESSAGE:UNREADABLE"), static_cast<int>(std::size(unreadable)) + 2);
}

// A member's last-seen time is shown as a date: one that no date can hold reads as never seen, and the member, the
// others and the channel itself still arrive.
TEST_F(StandInChatClientTest, AMemberWhoseLastSeenTimeIsNoDateIsListedAsNeverSeen) {
    CannedChat chat;
    constexpr int64_t At = 1'710'471'600'000;
    // The second value is what the client should report. The first four rows read without a
    // warning, including the missing time, which is simply 0; the two limits themselves are still
    // valid dates. The last five fall back to 0 and are each logged.
    const struct {
        Json lastSeenAt;
        int64_t read;
    } cases[] = {
        {At, At},
        {Json(), 0},
        {DateTime::LatestUnixMs, DateTime::LatestUnixMs},
        {DateTime::EarliestUnixMs, DateTime::EarliestUnixMs},
        {DateTime::LatestUnixMs + 1, 0},
        {DateTime::EarliestUnixMs - 1, 0},
        {int64_t{9'223'372'036'854'775'807}, 0},
        {"soon", 0},
        {Json::Object(), 0},
    };
    {
        const std::lock_guard lock(chat.mutex);
        for (size_t index = 0; index < std::size(cases); ++index) {
            chat.members.Add(Json::Object({{"userId", "production-" + std::to_string(index + 1)},
                                           {"nickname", "별"},
                                           {"status", "offline"},
                                           {"lastSeenAt", cases[index].lastSeenAt}}));
        }
    }
    Member member{.chat = MakeRef<StandInChatClient>([address = chat.address] { return address; })};
    members.Add(member.chat);
    ASSERT_EQ(Connect(member, "token").code, 0);
    ASSERT_EQ(Enter(member, "club").code, 0);
    // Asserted first, because the loop below indexes the list by case: a member dropped for its
    // bad time would shift all the later ones.
    ASSERT_EQ(member.channel->Members().Count(), static_cast<int>(std::size(cases)));
    for (size_t index = 0; index < std::size(cases); ++index) {
        // The full name is needed: a plain Member here would be the test's own struct, not the
        // chat's.
        const Platform::Chat::Member& listed = member.channel->Members()[static_cast<int>(index)];
        EXPECT_EQ(listed.userId, "production-" + std::to_string(index + 1));
        EXPECT_EQ(listed.lastSeenAt, cases[index].read) << cases[index].lastSeenAt.ToString();
    }
    EXPECT_EQ(TakeLog("CHAT:MEMBER:LAST_SEEN_UNREADABLE"), 5);
}

// A member that cannot be read is left out with a warning, as a line is: the other members arrive, and so does the
// channel, on entering and on every refresh.
TEST_F(StandInChatClientTest, AMemberThatCannotBeReadIsLeftOutAndTheOthersArrive) {
    CannedChat chat;
    // Each field is taken as Json, so a case can put an object or a list where the wire has a
    // text.
    const auto listed = [](Json userId, Json nickname, Json status) {
        return Json::Object({{"userId", std::move(userId)},
                             {"nickname", std::move(nickname)},
                             {"status", std::move(status)},
                             {"lastSeenAt", 0}});
    };
    // Readable members stand first and last, with seven bad entries between them: five with one
    // field of the wrong type and two that are not objects at all.
    const struct {
        Json member;
        bool isRead;
    } cases[] = {
        {listed("production-1", "별", "online"), true},
        {listed(Json::Object({{"id", "production-2"}}), "별", "online"), false},
        {listed(Json::Array({"production-3"}), "별", "online"), false},
        {listed("production-4", "별", Json::Object({{"online", true}})), false},
        {listed("production-5", "별", Json::Array({"online"})), false},
        {listed("production-6", Json::Object(), "offline"), false},
        {Json(7), false},
        {Json("production-8"), false},
        {listed("production-9", "달", "offline"), true},
    };
    {
        const std::lock_guard lock(chat.mutex);
        for (const auto& test : cases) chat.members.Add(test.member);
    }
    Member member{.chat = MakeRef<StandInChatClient>([address = chat.address] { return address; })};
    members.Add(member.chat);
    ASSERT_EQ(Connect(member, "token").code, 0);
    ASSERT_EQ(Enter(member, "club").code, 0);
    // Asks the channel again on each call, so the same check works after every refresh.
    const auto userIds = [&member] {
        return member.channel->Members().Map([](const Platform::Chat::Member& listed) { return listed.userId; });
    };
    EXPECT_EQ(userIds(), (List<std::string>{"production-1", "production-9"}));
    EXPECT_EQ(member.channel->Members()[0].status, ConnectionStatus::Online);
    int unreadable = 0;
    for (const auto& test : cases) unreadable += test.isRead ? 0 : 1;
    EXPECT_EQ(TakeLog("CHAT:MEMBER:UNREADABLE"), unreadable);

    // Returns without waiting; the caller awaits the answer before it looks at the members.
    const auto refresh = [&member] {
        const auto answer = MakeRef<Answer<bool>>();
        member.channel->Refresh([answer](const Error& error) { answer->Set(true, error); });
        return answer;
    };
    {
        const std::lock_guard lock(chat.mutex);
        // A refresh replaces the list as a whole: members 1 and 9 are gone afterwards, and only
        // the readable newcomer is left.
        chat.members = Json::Array({cases[3].member, listed("production-10", "해", "online")});
    }
    const auto refreshed = refresh();
    ASSERT_TRUE(Await(refreshed));
    EXPECT_EQ(refreshed->error.code, 0);
    EXPECT_EQ(userIds(), List<std::string>{"production-10"});
    EXPECT_EQ(TakeLog("CHAT:MEMBER:UNREADABLE"), 1);
    // A list that is no list names nobody, and still answers.
    {
        const std::lock_guard lock(chat.mutex);
        chat.members = Json::Object({{"production-11", "online"}});
    }
    const auto noList = refresh();
    ASSERT_TRUE(Await(noList));
    EXPECT_EQ(noList->error.code, 0);
    EXPECT_TRUE(userIds().IsEmpty());
    // One warning for the whole list, not one for each entry in it.
    EXPECT_EQ(TakeLog("CHAT:MEMBER:UNREADABLE"), 1);
}

TEST_F(StandInChatClientTest, TheLargestFirstPageIsReadAndALongerReplyIsCutOff) {
    CannedChat chat;
    constexpr int64_t At = 1'710'471'600'000;
    // A message as long as the chat writes one: 8 KB of quotes in its data, a line of 100 control characters.
    const auto largest = [](int64_t id) {
        // Both fillers grow when written as JSON: a control character takes six bytes and a quote
        // two. So 100 characters become 600 bytes and 8,192 quotes become 16,384, about 17 KB a
        // message and 1.7 MB for the page of 100.
        Json message = CannedChat::Message(id, At, std::string(100, '\x01'));
        message.Set("data", std::string(size_t{8} << 10, '"'));
        return message;
    };
    {
        const std::lock_guard lock(chat.mutex);
        for (int64_t id = 1; id <= 100; ++id) chat.page.Add(largest(id));
    }
    Member member{.chat = MakeRef<StandInChatClient>([address = chat.address] { return address; })};
    members.Add(member.chat);
    ASSERT_EQ(Connect(member, "token").code, 0);
    ASSERT_EQ(Enter(member, "club").code, 0);
    const auto load = [&] {
        const auto loaded = MakeRef<Answer<List<Message>>>();
        // Every load makes a new query, because the canned reply says that there are no more pages
        // and would end the first one.
        member.channel->CreatePreviousMessageListQuery()->Load(
            100, [loaded](const List<Message>& page, const Error& error) { loaded->Set(page, error); });
        EXPECT_TRUE(Await(loaded));
        return loaded;
    };
    const auto first = load();
    EXPECT_EQ(first->error.code, 0);
    EXPECT_EQ(first->value.Count(), 100);

    {
        const std::lock_guard lock(chat.mutex);
        Json longer = CannedChat::Message(101, At, "");
        // The data alone is as long as the limit, so the rest of the reply around it is sure to
        // push it over.
        longer.Set("data", std::string(StandInChatClient::MaxReplyBytes, 'x'));
        chat.page = Json::Array({longer});
    }
    const auto cut = load();
    // A reply that was cut off counts as no reply at all: the caller gets an error and an empty
    // page, not the part that was read.
    EXPECT_EQ(cut->error.code, StandInChatClient::Unreachable);
    EXPECT_TRUE(cut->value.IsEmpty());
}

// A reply of another shape than the wire's fails the call that asked, as no reply does: its caller hears of it, and a
// query that could not read its page may load again.
TEST_F(StandInChatClientTest, AReplyOfTheWrongShapeIsAFailureThatItsCallerHears) {
    // Each reply is valid JSON with a wrong type or a missing field. An empty user is not the
    // fault in the connect cases, since the canned reply has one too and is accepted. The error
    // with code 0 matters because callers take 0 for success; it must come out as a failure.
    const struct {
        const char* action;
        const char* reply;
    } cases[] = {
        {"connect", R"({"session":{"id":5},"user":{}})"},
        {"connect", R"({"session":"s","user":{"userId":[7],"nickname":"별"}})"},
        {"connect", R"({"session":null,"user":null})"},
        {"connect", R"({"user":{}})"},
        {"connect", R"({"error":{"code":"busy"}})"},
        {"messages", R"({"messages":{}})"},
        {"messages", R"({"messages":"none","hasMore":false})"},
        {"messages", R"({"messages":[],"hasMore":"yes"})"},
        {"metadata", R"({"metadata":"notice"})"},
        {"metadata", R"({"metadata":[1,2]})"},
        {"metadata", R"({"error":{"code":0}})"},
    };
    CannedChat chat;
    // Clears whatever the case before left behind, so at most one action is answered out of shape.
    // An empty reply brings back the canned one.
    const auto tell = [&chat](const std::string& action, const std::string& reply) {
        const std::lock_guard lock(chat.mutex);
        chat.raw.clear();
        if (!reply.empty()) chat.raw[action] = reply;
    };
    Member member{.chat = MakeRef<StandInChatClient>([address = chat.address] { return address; })};
    members.Add(member.chat);
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.action) + " " + test.reply);
        if (std::string_view(test.action) == "connect") {
            tell("connect", test.reply);
            EXPECT_EQ(Connect(member, "token").code, StandInChatClient::Unreachable);
            continue;
        }
        // The sign-in and entry have to succeed first, so the broken reply of the previous case is
        // removed here and this case's own is set only after the channel is there.
        tell(test.action, "");
        ASSERT_EQ(Connect(member, "token").code, 0);
        ASSERT_EQ(Enter(member, "club").code, 0);
        tell(test.action, test.reply);
        if (std::string_view(test.action) == "messages") {
            const Ref<PreviousMessageQuery> query = member.channel->CreatePreviousMessageListQuery();
            const auto load = [&] {
                const auto loaded = MakeRef<Answer<List<Message>>>();
                query->Load(30, [loaded](const List<Message>& page, const Error& error) { loaded->Set(page, error); });
                EXPECT_TRUE(Await(loaded));
                return loaded;
            };
            EXPECT_EQ(load()->error.code, StandInChatClient::Unreachable);
            // A query that stayed in its loading state after the failure would refuse every later
            // load as already loading.
            EXPECT_FALSE(query->IsLoading());
            tell(test.action, "");
            const auto again = load();
            EXPECT_EQ(again->error.code, 0) << "the next load is asked and answered";
            EXPECT_FALSE(query->HasMore());
            continue;
        }
        const auto answer = MakeRef<Answer<OrderedMap<std::string, std::string>>>();
        member.channel->GetMetaData({"notice"}, [answer](const OrderedMap<std::string, std::string>& values,
                                                         const Error& error) { answer->Set(values, error); });
        ASSERT_TRUE(Await(answer));
        EXPECT_EQ(answer->error.code, StandInChatClient::Unreachable);
        EXPECT_TRUE(answer->value.IsEmpty());
    }
    // Takes the warnings out of the log without checking how many there were.
    TakeLog("CHAT:REPLY:UNREADABLE");
}

TEST_F(StandInChatClientTest, AnAnswerThatFailsEndsOnlyItselfAndTheOthersOfItsPumpArrive) {
    CannedChat chat;
    Member member{.chat = MakeRef<StandInChatClient>([address = chat.address] { return address; })};
    members.Add(member.chat);
    int answered = 0;
    int failed = 0;
    // Sends through the client directly, with a completion that either counts itself or counts
    // itself and then throws. The choice is captured by value because the completion runs long
    // after this call has returned.
    const auto send = [&](bool fails) {
        member.chat->Send("metadata", Json::Object(), [&answered, &failed, fails](const Json&, const Error&) {
            if (fails) {
                // Counted before the throw, so the test can tell that the completion ran.
                ++failed;
                throw std::out_of_range("no such row");
            }
            ++answered;
        });
    };
    // Before the sign-in the answers wait for the next pump; after it, for their replies, which may come in
    // either order.
    send(true);
    send(false);
    send(false);
    ASSERT_TRUE(PumpUntil([&] { return answered == 2 && failed == 1; }));
    ASSERT_EQ(Connect(member, "token").code, 0);
    send(true);
    send(false);
    ASSERT_TRUE(PumpUntil([&] { return answered == 3 && failed == 2; }));
    // One failure from before the sign-in and one from after it, each logged with the text of its
    // exception.
    EXPECT_EQ(TakeLog("CHAT: an answer failed: no such row"), 2);
}

}
}
