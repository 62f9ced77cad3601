#include <gtest/gtest.h>

#include "core/files/app_storage.h"
#include "foundation/time/time_extension.h"
#include "runtime/system/file.h"
#include "tests/features/community/community_fixture.h"
#include "tests/features/community/fake_chat_client.h"
#include "tests/support/kept_times.h"

namespace Program::Model::Service::Content {
namespace {

using Community::Chat::ChatHistory;
using Domain::Type::EmojiType;
using Testing::FakeChatClient;

// The time follows from the id: id 5 is created at 5000, so a higher id is also a later message
// unless a test overwrites createdAt. The sender takes the "production-" form with which
// PeerEnters also connects, so ChatMessage can read the player's number back out of it.
ChatApi::Message UserMessage(int64_t id, int64_t sender, const std::string& customType, const std::string& data,
                             const std::string& text = "") {
    return {.messageId = id,
            .kind = ChatApi::MessageKind::User,
            .createdAt = id * 1000,
            .message = text,
            .data = data,
            .customType = customType,
            .senderUserId = "production-" + std::to_string(sender),
            .senderNickname = "회원"};
}

/// The player founds a club on the stand-in; its chat runs on an in-memory service.
class ChatTest : public CommunityStandInTest {
protected:
    // The club is founded first, while the bridge still has the client that the base fixture set.
    // Only then is the bridge reset and given the fake, so nothing of the founding reaches the
    // fake's counters.
    ChatTest() {
        NewClubPlayer("대화선수");
        const auto [created, club] = Answer<Result, Ref<CommunityItem>>([](auto done) {
            ASSERT_TRUE(CommunityItem::Create("수다클럽", "소개", 3, CommunityTendencyType::Society,
                                              CommunityOpenType::Public, done));
        });
        EXPECT_EQ(created, Result::OK);
        me = UserItem::MyUserId();
        Bridge::Reset();
        // From here the fake and its channel refer to each other. The destructor has to cut this
        // link again.
        fake->channel->client = fake;
        Bridge::SetClient(fake);
        ChatManager::History().Clear();
        ChatManager::Instance().OnAppResume();
    }
    // Runs before the base destructor, which disconnects and resets the bridge once more. The
    // disconnect comes first, while the channel still has its client.
    ~ChatTest() override {
        Bridge::Disconnect();
        Bridge::Reset();
        fake->channel->client = nullptr;
        ChatManager::History().Clear();
    }

    // Returns once the bridge has answered, so a test may use the channel on its next line. A
    // failed ASSERT here leaves only this helper; the calling test goes on.
    void Connect() {
        Answer<>([](auto done) { Bridge::Connect([done] { done(); }); });
        ASSERT_TRUE(Bridge::IsConnected());
    }

    const Ref<FakeChatClient> fake = MakeRef<FakeChatClient>();
    // Holds -1 until the constructor has signed the player in, since the id is not known earlier.
    int64_t me = -1;
    /// Another member of the club, known to the record.
    static constexpr int64_t Peer = 777;
};

// One text with id 1 and 101 likes of it, ids 2 to 102, make 102 messages. Newest first, a page of
// 100 holds ids 102 down to 3, so the text is only on the second page.
TEST_F(ChatTest, PagesComeNewestFirstSkipPagesOfReactionsAndAnswerASecondLoadWithTheFirst) {
    fake->channel->messages.Add(UserMessage(1, me, "", "{}", "처음"));
    for (int64_t id = 2; id <= 102; ++id) {
        fake->channel->messages.Add(UserMessage(id, me, "Like", "{\"messageId\": 1}"));
    }
    Connect();
    const auto answers = MakeRef<Box<List<std::pair<bool, bool>>>>();
    const auto note = [answers](bool ok, bool hasNew) { answers->value.Add({ok, hasNew}); };
    Bridge::LoadPrevPage(true, false, note);
    // Asked while the first load is still unanswered. Both callbacks must be called with the same
    // outcome, and the count of 102 below shows that no message was taken twice.
    Bridge::LoadPrevPage(true, false, note);
    ASSERT_TRUE(Until([&] { return answers->value.Count() == 2; }));
    // The hundred likes of the first page show nothing, so paging went on to the text.
    for (const auto& answer : answers->value) EXPECT_EQ(answer, std::make_pair(true, true));
    ASSERT_EQ(ChatManager::History().Messages().Count(), 102);
    EXPECT_EQ(ChatManager::History().GetFirstMessage()->message, "처음");
    EXPECT_EQ(ChatManager::History().GetLikeCount(1), 1) << "one member's likes count once";
    // Of the player's 101 likes the one remembered is the earliest, id 2, although it arrives with
    // the last page.
    EXPECT_EQ(ChatManager::History().GetMyLikeMessage(1), 2);
}

TEST_F(ChatTest, ALoadOfAClosedConnectionIsDroppedAndAReconnectIsAnswered) {
    fake->channel->messages.Add(UserMessage(1, me, "", "{}", "하나"));
    Connect();
    // Held pages keep the load open across the disconnect, so its answer comes when the connection
    // that asked is already gone.
    fake->HoldPages(true);
    const auto answered = MakeRef<Box<int>>();
    Bridge::LoadPrevPage(true, false, [answered](bool, bool) { ++answered->value; });
    Bridge::Disconnect();
    fake->ReleasePages();
    // The condition is never true, so this simply runs frames for half a second and its false
    // result is ignored. Without the wait, the zero checked next would prove nothing, as a late
    // answer might still be under way.
    Until([] { return false; }, 0.5f);
    EXPECT_EQ(answered->value, 0);
    EXPECT_TRUE(ChatManager::History().Messages().IsEmpty());
    fake->HoldPages(false);
    Connect();
    // The handler of the new connection stays, whenever the old one's close is answered.
    const auto received = MakeRef<Box<int>>();
    Bridge::AddListenerOnReceived([received](Ref<ChatMessage>) { ++received->value; });
    // Delivered after the listener is added on the second connection. If the close of the first
    // connection took the new handler away, the wait below would run out.
    fake->Deliver(UserMessage(2, me, "", "{}", "둘"));
    ASSERT_TRUE(Until([&] { return received->value == 1; }));
}

// Three deletes are tried: a peer's message, the player's own with the service refusing, and the
// player's own with the service agreeing. Only the last may remove anything from the history.
TEST_F(ChatTest, OnlyTheAuthorDeletesAndARefusedDeleteKeepsTheMessage) {
    Connect();
    CommunityItem::MyData()->AddMember(UserItem::CreateUserItem(Peer));
    fake->Deliver(UserMessage(5, Peer, "", "{}", "남의 글"));
    const auto received = MakeRef<Box<List<Ref<ChatMessage>>>>();
    // The peer's message was delivered before this listener is added, yet it must still arrive
    // here, ahead of the player's own. The listener also files each message in the shared history,
    // which the GetMessage checks below read.
    Bridge::AddListenerOnReceived([received](Ref<ChatMessage> message) {
        received->value.Add(message);
        ChatManager::History().AddMessage(message);
    });
    const auto [sent] = Answer<Ref<ChatMessage>>(
        [](auto done) { Bridge::SendMessage("내 글", "{}", CommunityChatType::Message, done); });
    ASSERT_TRUE(sent);
    ASSERT_EQ(received->value.Count(), 2) << "the peer's message, then the player's own, each once";
    EXPECT_EQ(received->value[1]->id, sent->id);

    const auto [others] = Answer<bool>([](auto done) { Bridge::DeleteMessage(5, done); });
    EXPECT_FALSE(others);
    // A peer's message is turned down on the player's side: the fake sees no delete call at all.
    EXPECT_EQ(fake->deleteCalls, 0);
    // Now the call does reach the service and fails there. The message must stay in the history,
    // because the channel still has it.
    fake->deleteError = 400;
    const auto [refused] = Answer<bool>([&](auto done) { Bridge::DeleteMessage(sent->id, done); });
    EXPECT_FALSE(refused);
    EXPECT_TRUE(ChatManager::History().GetMessage(sent->id));
    fake->deleteError = 0;
    const auto [deleted] = Answer<bool>([&](auto done) { Bridge::DeleteMessage(sent->id, done); });
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(ChatManager::History().GetMessage(sent->id));
}

// No Connect comes before the send, so the emergency send has to reach the channel by itself. The
// answer must be that of the send, not of the connecting, which succeeds in both halves.
TEST_F(ChatTest, AnEmergencySendReportsTheSendsOwnOutcome) {
    fake->sendError = 500;
    const auto [failed] = Answer<bool>(
        [](auto done) { Bridge::EmergencySendMessage("22", "", CommunityChatType::AchieveRankGrade, done); });
    EXPECT_FALSE(failed);
    // A failed send is counted as well, so 1 shows that the send was tried once and not repeated.
    EXPECT_EQ(fake->sentCount, 1);
    EXPECT_FALSE(Bridge::IsConnected());
    fake->sendError = 0;
    const auto [sent] = Answer<bool>(
        [](auto done) { Bridge::EmergencySendMessage("22", "", CommunityChatType::AchieveRankGrade, done); });
    EXPECT_TRUE(sent);
    // Two sends were tried but only the second went through, so the channel holds a single
    // message.
    ASSERT_EQ(fake->channel->messages.Count(), 1);
    EXPECT_EQ(fake->channel->messages[0].customType, "ARG");
}

TEST_F(ChatTest, AFailedNoticeWriteLeavesTheNoticeThatTheChannelHolds) {
    // Set before connecting, so that the notice is read from the channel's data and not from an
    // earlier SetNoticeMessage.
    fake->channel->metaData.Set("notice", "옛 공지");
    Connect();
    EXPECT_EQ(ChatManager::Instance().GetNoticeMessage(), "옛 공지");
    fake->metaDataError = 500;
    const auto [failed] = Answer<bool>([](auto done) { ChatManager::Instance().SetNoticeMessage("새 공지", done); });
    EXPECT_FALSE(failed);
    EXPECT_EQ(ChatManager::Instance().GetNoticeMessage(), "옛 공지");
    // The channel's data is written before the notice is announced. When that write fails no
    // message may go out, or members would be told of a notice that the channel does not hold.
    EXPECT_EQ(fake->sentCount, 0);
    fake->metaDataError = 0;
    const auto [posted] = Answer<bool>([](auto done) { ChatManager::Instance().SetNoticeMessage("새 공지", done); });
    EXPECT_TRUE(posted);
    EXPECT_EQ(fake->channel->metaData.GetOrDefault("notice"), "새 공지");
    EXPECT_EQ(fake->channel->messages[0].customType, "N");

    // A season that the channel announced already is not announced again.
    fake->channel->metaData.Set("season.start", "1700000000000");
    const auto [again] = Answer<bool>([](auto done) { ChatManager::Instance().SetSeasonStart(1700000000000, done); });
    EXPECT_FALSE(again);
    // The one send is that of the posted notice. A count still at 1 shows that the season start
    // was turned down before a message was sent.
    EXPECT_EQ(fake->sentCount, 1);
}

// The first half reloads the player's own file, the second a file written under another player's
// id.
TEST_F(ChatTest, TheCacheOfAnotherPlayerIsNotTaken) {
    ChatManager::Cache().SetReadRecentMessageId(55);
    ChatManager::Cache().SetLastTimeRead(DateTime(2027, 1, 1));
    ChatManager::Cache().Load();
    EXPECT_EQ(ChatManager::Cache().ReadRecentMessageId(), 55);
    // The reload brings back message id 55 but not the read time, which falls back to millisecond
    // 0. Setting that time does not by itself make it last over a Load.
    EXPECT_EQ(ChatManager::Cache().LastTimeRead(), ::Extension::TimeExtension::MsToDateTime(0));
    const std::string path = Core::AppStorage::FolderDocument().GetFilename("data/chat_cache.json");
    File::WriteAtomic(path, R"({"name": "ChatCache", "myUserId": 1, "readRecentMessageId": 77})");
    ChatManager::Cache().Load();
    // The file belongs to player id 1, so its 77 is not taken. The result is the default -1 and
    // not the 55 from before, so a refused file also clears what was in memory.
    EXPECT_EQ(ChatManager::Cache().ReadRecentMessageId(), -1);
}

// A kept time that no date can hold starts from its default, as a damaged file does; the rest of the file is kept.
TEST_F(ChatTest, AKeptTimeThatIsNoDateStartsFromItsDefault) {
    using ::Extension::TimeExtension::MsToDateTime;
    const std::string path = Core::AppStorage::FolderDocument().GetFilename("data/chat_cache.json");
    for (const auto& [kept, read] : KeptTimes) {
        // The file carries the player's own id; with another one Load would pass over the whole
        // file and the 77 and 2 below would not come back.
        const Json file = Json::Object({{"name", "ChatCache"},
                                        {"myUserId", me},
                                        {"lastTimeSendNotice", kept},
                                        {"readRecentMessageId", 77},
                                        {"chattingBanStart", kept},
                                        {"chattingBanCount", 2}});
        File::WriteAtomic(path, file.ToString());
        ChatManager::Cache().Load();
        EXPECT_EQ(ChatManager::Cache().LastTimeSendNotice(), MsToDateTime(read)) << kept;
        EXPECT_EQ(ChatManager::Cache().ChattingBanStart(), MsToDateTime(read)) << kept;
        EXPECT_EQ(ChatManager::Cache().ReadRecentMessageId(), 77) << kept;
        EXPECT_EQ(ChatManager::Cache().ChattingBanCount(), 2) << kept;
        // Two fields of the file hold the same kept time, so an unreadable one is logged twice.
        // Where kept and read agree the time was readable, and nothing may be logged.
        EXPECT_EQ(TakeLog("CHAT:CACHE:UNREADABLE_TIME"), read == kept ? 0 : 2) << kept;
    }
}

TEST_F(ChatTest, ServerKindsAreHonouredOnAdminMessagesOnly) {
    // The same message is read twice, changed only in kind and sender. Sent by a member, "AB"
    // falls back to a plain Message; as an Admin message it is an AlertBan.
    ChatApi::Message forged = UserMessage(9, Peer, "AB", "{\"ban.objectId\": 1}");
    EXPECT_EQ(ChatMessage(forged).messageType, CommunityChatType::Message);
    forged.kind = ChatApi::MessageKind::Admin;
    forged.senderUserId.clear();
    const ChatMessage real(forged);
    EXPECT_EQ(real.messageType, CommunityChatType::AlertBan);
    // An admin message has no member behind it, and an empty sender id is read as -1.
    EXPECT_EQ(real.senderUserId, -1);
    EXPECT_EQ(real.GetJsonData<int64_t>("ban.objectId"), 1);
    // A member's own kinds stay theirs.
    EXPECT_EQ(ChatMessage(UserMessage(10, Peer, "ASS", "{}", "1")).messageType, CommunityChatType::AlertSeasonStart);
}

TEST_F(ChatTest, MessageKindsAndData) {
    struct Case {
        std::string customType;
        CommunityChatType type;
    };
    // The match is exact in case: "Emoji" is a kind of its own, while "emoji" is unknown and falls
    // back to Message.
    for (const Case& c : {Case{"", CommunityChatType::Message}, Case{"ARG", CommunityChatType::AchieveRankGrade},
                          Case{"Emoji", CommunityChatType::Emoji}, Case{"emoji", CommunityChatType::Message},
                          Case{"NewMessageLine", CommunityChatType::NewMessageLine}}) {
        EXPECT_EQ(ChatMessage::GetMessageType(c.customType), c.type) << c.customType;
    }
    // Each kind from 0 to 16 must survive the way to its string and back, so a change to one of
    // the two mappings needs the same change in the other. The upper bound is fixed here and has
    // to grow with the enum.
    for (int type = 0; type <= 16; ++type) {
        const auto kind = static_cast<CommunityChatType>(type);
        EXPECT_EQ(ChatMessage::GetMessageType(ChatMessage::GetMessageTypeString(kind)), kind) << type;
    }
    // Numbers may come as strings: "-1" is read as -1. Text that is no number and a key that is
    // absent both give 0 instead of an error.
    const ChatMessage outfit(UserMessage(3, Peer, "SC", "{\"clothesSlot0\": \"-1\", \"clothesSlot1\": \"x\"}"));
    EXPECT_EQ(outfit.GetJsonData<int64_t>("clothesSlot0"), -1);
    EXPECT_EQ(outfit.GetJsonData<int64_t>("clothesSlot1"), 0);
    EXPECT_EQ(outfit.GetJsonData<int32_t>("missing"), 0);
    EXPECT_EQ(ChatMessage(UserMessage(4, Peer, "MiniEmoji", "{}", "Tear")).GetEmoji(), EmojiType::Tear);
}

TEST_F(ChatTest, LinesOfTheSameMillisecondStayInTheOrderSent) {
    ChatHistory history;
    // A page, newest first, of lines that the server posted together.
    List<Ref<ChatMessage>> page;
    for (int64_t id = 13; id >= 10; --id) {
        ChatApi::Message line = UserMessage(id, Peer, "", "{}", std::to_string(id));
        // The helper would have given 13000, 12000 and so on. One shared time leaves only the
        // order of the page to go by.
        line.createdAt = 5000;
        page.Add(MakeRef<ChatMessage>(line));
    }
    history.AddPrevPage(page);
    ASSERT_EQ(history.Messages().Count(), 4);
    // The page came as 13, 12, 11, 10 and the history keeps the oldest first, so index 0 is id 10
    // and index 3 is id 13. Sorting by time alone, without turning the page round, would fail
    // here.
    for (int index = 0; index < 4; ++index) EXPECT_EQ(history.Messages()[index]->id, 10 + index);
}

TEST_F(ChatTest, ReactionsLikesAndHelpsOfTheHistory) {
    CommunityItem::MyData()->AddMember(UserItem::CreateUserItem(Peer));
    ChatHistory history;
    // Passes on AddMessage's answer, which tells whether the history took the message; the checks
    // at the end of the test rely on it.
    const auto add = [&history](const ChatApi::Message& message) {
        return history.AddMessage(MakeRef<ChatMessage>(message));
    };
    // A member's later reaction replaces the earlier one; deleting it leaves the member in no set.
    add(UserMessage(1, Peer, "", "{}", "글"));
    add(UserMessage(2, Peer, "MiniEmoji", "{\"messageId\": 1}", "Good"));
    add(UserMessage(3, Peer, "MiniEmoji", "{\"messageId\": 1}", "Angry"));
    // Each reaction has its own set of member ids: Good is set 0 and Angry is set 4. The peer must
    // move from one to the other and never stand in both.
    EXPECT_TRUE(history.GetMiniEmojiData(1)->userIds[0].empty());
    EXPECT_TRUE(history.GetMiniEmojiData(1)->userIds[4].contains(Peer));
    history.DeleteMessage(3);
    EXPECT_TRUE(history.GetMiniEmojiData(1)->userIds[4].empty());

    // A request posted with gauge 2 and helps of 2 steps; a peer's oversized help counts as a full gauge at most.
    add(UserMessage(10, Peer, "RequestTicket", "{\"request.id\": 99, \"request.gauge\": 2}", "1"));
    add(UserMessage(11, me, "RequestTicketHelp", "{\"request.id\": 99, \"help.gauge\": 2}"));
    EXPECT_EQ(history.GetRequestTicketData(99)->HelpedCount(), 4);
    EXPECT_FALSE(history.GetRequestTicketData(99)->IsHelpComplete());
    // 4 steps plus 2 would be 6, but a full gauge is 5, so the count stops there and the request
    // is complete.
    add(UserMessage(12, me, "RequestTicketHelp", "{\"request.id\": 99, \"help.gauge\": 2}"));
    EXPECT_EQ(history.GetRequestTicketData(99)->HelpedCount(), 5);
    EXPECT_TRUE(history.GetRequestTicketData(99)->IsHelpComplete());
    // No request message with id 98 was added, so the help alone has to create the entry.
    add(UserMessage(13, Peer, "RequestTicketHelp", "{\"request.id\": 98, \"help.gauge\": 2000000000}"));
    EXPECT_EQ(history.GetRequestTicketData(98)->helpers.GetOrDefault(Peer).Count(), 5);
    // Neither value is a number, so both are read as 0: the help is filed under request 0 and adds
    // no steps.
    add(UserMessage(14, Peer, "RequestTicketHelp", "{\"request.id\": \"x\", \"help.gauge\": \"lots\"}"));
    EXPECT_EQ(history.GetRequestTicketData(0)->helpers.GetOrDefault(Peer).Count(), 0);

    // A renewed request starts its help again, and only its newest message shows.
    add(UserMessage(20, Peer, "RequestTicket", "{\"request.id\": 99, \"request.gauge\": 0}", "1"));
    // The new message posts gauge 0 for the same request id, so the 5 steps gathered before are
    // gone.
    EXPECT_EQ(history.GetRequestTicketData(99)->HelpedCount(), 0);
    EXPECT_TRUE(history.IsRecentRequestTicket(history.GetMessage(20)));
    EXPECT_FALSE(history.IsRecentRequestTicket(history.GetMessage(10)));

    // A rank-up of a member who has left is not taken; plain text of theirs is.
    EXPECT_FALSE(add(UserMessage(30, 4242, "ARG", "", "20")));
    EXPECT_TRUE(add(UserMessage(31, 4242, "", "{}", "안녕")));
    // The same id a second time is a duplicate and is refused, although its first copy was taken.
    EXPECT_FALSE(add(UserMessage(31, 4242, "", "{}", "안녕")));
}

// A help carries the time of the request that it answers, for a request whose own message lies beyond the loaded pages.
// A time there that no date can hold leaves the request's time unknown: the help still counts, and the rest of its
// page arrives, whether it comes alone or on a page.
TEST_F(ChatTest, AHelpWhoseRequestTimeIsNoDateStillCounts) {
    using ::Extension::TimeExtension::MsToDateTime;
    CommunityItem::MyData()->AddMember(UserItem::CreateUserItem(Peer));
    // The cases sit on both sides of the limits: the latest date is still read, one millisecond
    // beyond either end is not, nor are the two extremes of a 64-bit number. A default DateTime
    // stands for an unknown time.
    const struct {
        std::string time;
        DateTime read;
    } cases[] = {
        {"1710471600000", MsToDateTime(1'710'471'600'000)},
        {std::to_string(DateTime::LatestUnixMs), MsToDateTime(DateTime::LatestUnixMs)},
        {std::to_string(DateTime::LatestUnixMs + 1), DateTime()},
        {std::to_string(DateTime::EarliestUnixMs - 1), DateTime()},
        {"9223372036854775807", DateTime()},
        {"-9223372036854775808", DateTime()},
    };
    int unreadable = 0;
    for (const auto& [time, read] : cases) {
        // The time is put in as a bare JSON number, not as a string. The other fields describe the
        // request itself, so the history can build its entry without the request's message.
        const std::string help = R"({"request.id": 99, "request.gauge": 1, "request.userId": 777, "messageId": 7,
                                     "help.gauge": 1, "request.time": )" +
                                 time + "}";
        ChatHistory live;
        EXPECT_TRUE(live.AddMessage(MakeRef<ChatMessage>(UserMessage(40, me, "RequestTicketHelp", help))));
        ChatHistory paged;
        // A page runs newest first, so message 41 stands before the help 40. Its arrival shows
        // that a bad time in one message does not cost the others of the page.
        List<Ref<ChatMessage>> page{MakeRef<ChatMessage>(UserMessage(41, Peer, "", "{}", "도와줘서 고마워")),
                                    MakeRef<ChatMessage>(UserMessage(40, me, "RequestTicketHelp", help))};
        paged.AddPrevPage(page);
        EXPECT_EQ(paged.Messages().Count(), 2) << time;
        for (const ChatHistory* history : {&live, &paged}) {
            const Ref<ChatHistory::RequestTicketData> request = history->GetRequestTicketData(99);
            ASSERT_TRUE(request) << time;
            EXPECT_EQ(request->requestTime, read) << time;
            EXPECT_EQ(request->recentMessageId, 7) << time;
            // One step that the request was posted with plus one step of this help.
            EXPECT_EQ(request->HelpedCount(), 2) << time;
        }
        // Each help is read twice, once live and once from the page. Four cases have no valid
        // date, so 8 log entries are expected in the end.
        if (read == DateTime()) unreadable += 2;
    }
    EXPECT_EQ(TakeLog("CHAT:HELP:REQUEST_TIME_UNREADABLE"), unreadable);
}

}
}
