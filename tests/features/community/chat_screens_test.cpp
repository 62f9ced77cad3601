/*
 * Checks the club chat behind its screens: how messages turn into rows, how cards dress the
 * heroine, how flooding earns bans, and when a ticket may be asked for again. Messages go into the
 * shared ChatManager history, and the converter builds a row from one message together with what
 * the history holds about it. Ban levels live in the shared ChatManager cache and not in
 * ChatFloodBan, so the fixtures reset these stores. Times are passed in as arguments in the ban
 * and cool time tests, which keeps them free of real waiting.
 */
#include <gtest/gtest.h>

#include "content/domain/asset/clothes_data.h"
#include "content/images/folder.h"
#include "content/services/locale.h"
#include "features/community/screens/chat_flood_ban.h"
#include "features/community/screens/chat_list.h"
#include "features/community/screens/chat_message_data.h"
#include "features/community/screens/chat_request_ticket.h"
#include "features/community/screens/community_registered_chat.h"
#include "features/dressroom/model/clothes.h"
#include "features/dressroom/model/clothes_slot.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "foundation/time/time_extension.h"
#include "runtime/time/clock.h"
#include "tests/features/community/community_fixture.h"
#include "tests/support/sheet_rows.h"

namespace Program::Model::Service::Content {
namespace {

using Presents::LobbyPage::ChatFloodBan;
using Presents::LobbyPage::CommunityRegisteredChat;
using Presents::LobbyPage::CommunityChat::ChatMessageData;
using Presents::LobbyPage::CommunityChat::ChatRequestTicket;
using View::Content::Community::Chat::AlertType;
using View::Content::Community::Chat::ChatType;
namespace ConfigCode = Domain::Code::ConfigCode;

/// The club limits, with a third ban of an hour that outlasts the ten minutes after which the levels start again.
SampleSheets FloodSheets() {
    SampleSheets sheets = ClubSheets();
    // The units differ from row to row. The window for repeated sends and the three bans are in
    // seconds; the reset of the levels and the cool time of a ticket request are in minutes.
    for (const auto& [code, value] : std::initializer_list<std::pair<int64_t, int32_t>>{
             {ConfigCode::COMMUNITY_CHAT_DUPLICATION_CONDITION_TIME, 10},
             {ConfigCode::COMMUNITY_CHAT_DUPLICATION_BAN_TIME_LEVEL_1, 30},
             {ConfigCode::COMMUNITY_CHAT_DUPLICATION_BAN_TIME_LEVEL_2, 60},
             {ConfigCode::COMMUNITY_CHAT_DUPLICATION_BAN_TIME_LEVEL_3, 3600},
             {ConfigCode::COMMUNITY_CHAT_DUPLICATION_RESET, 10},
             {ConfigCode::COMMUNITY_REQUEST_TICKET_COOL_TIME, 90}}) {
        // Walks a separate list made from the config, because Remove changes the config itself
        // during the loop.
        for (const auto& row : List<Ref<GameConfigData>>(sheets.config)) {
            if (row->code == code) sheets.config.Remove(row);
        }
        // Added after any old row with this code has gone, so the code is left with one value.
        const auto row = MakeRef<GameConfigData>();
        row->code = code;
        row->integerValue = value;
        sheets.config.Add(row);
    }
    return sheets;
}

/// A member of a club of their own, whose chat the screens draw.
class ChatScreensTest : public CommunityStandInTest {
protected:
    // Sets up in the order the parts need: a player, then a club created by that player, then the
    // user id, an empty history, the locale and last the converter. A club that fails to be
    // created is reported here, before any test body runs.
    ChatScreensTest() : CommunityStandInTest() {
        NewClubPlayer("화면선수");
        // Answer hands back what the callback received as a tuple. The ASSERT_TRUE sits in a
        // lambda that returns nothing, since that macro returns from its function, which a
        // constructor does not allow.
        const auto [created, club] = Answer<Result, Ref<CommunityItem>>([](auto done) {
            ASSERT_TRUE(CommunityItem::Create("화면클럽", "소개", 3, CommunityTendencyType::Society,
                                              CommunityOpenType::Public, done));
        });
        EXPECT_EQ(created, Result::OK);
        me = UserItem::MyUserId();
        // The history is reached through a static call and outlives the fixture. It is cleared
        // here and again in the destructor, so no message of one test counts in another.
        ChatManager::History().Clear();
        Locale::Open();
        converter.Open(nullptr);
    }
    ~ChatScreensTest() override {
        Locale::Close();
        ChatManager::History().Clear();
    }

    // Builds a message whose creation time follows from its id: id 20 gives 20000, so a higher id
    // is also a later message. A negative sender leaves the user id empty, as for admin messages;
    // other senders get the "production-" prefix before their number.
    Ref<ChatMessage> Message(int64_t id, int64_t sender, const std::string& customType, const std::string& data = "{}",
                             const std::string& text = "", ChatApi::MessageKind kind = ChatApi::MessageKind::User) {
        return MakeRef<ChatMessage>(
            ChatApi::Message{.messageId = id,
                             .kind = kind,
                             .createdAt = id * 1000,
                             .message = text,
                             .data = data,
                             .customType = customType,
                             .senderUserId = sender < 0 ? std::string() : "production-" + std::to_string(sender),
                             .senderNickname = "회원"});
    }
    /// The row of the message after the history has taken it, or none.
    std::optional<ChatMessageData::Row> RowOf(const Ref<ChatMessage>& message) {
        // The message enters the history before it is converted, as a row can depend on other
        // messages there. A test that needs later messages in place first adds them all and calls
        // Convert itself.
        ChatManager::History().AddMessage(message);
        ChatMessageData::Row row;
        if (!converter.Convert(message, row, 0)) return std::nullopt;
        return row;
    }

    /// Another member, whom the club's record does not know.
    static constexpr int64_t Other = 777;
    ChatMessageData converter;
    // Stays -1 until the constructor has signed the player in, and -1 is what Message takes as no
    // sender.
    int64_t me = -1;
};

// Runs a table of custom types through RowOf. Reactions, likes and ticket helps give no row of
// their own, since they belong to another message; the rest must give the listed type.
TEST_F(ChatScreensTest, EveryKindOfMessageGivesItsRowOrNone) {
    struct Case {
        const char* customType;
        bool mine;
        ChatApi::MessageKind kind;
        // An empty optional means that the message must give no row.
        std::optional<ChatType> row;
    };
    using Kind = ChatApi::MessageKind;
    const Case cases[] = {
        {"", true, Kind::User, ChatType::MessageMine},
        {"Emoji", true, Kind::User, ChatType::EmojiMine},
        {"Like", true, Kind::User, std::nullopt},
        {"MiniEmoji", true, Kind::User, std::nullopt},
        {"RequestTicketHelp", true, Kind::User, std::nullopt},
        {"ARG", true, Kind::User, ChatType::RankUpMine},
        {"SC", true, Kind::User, ChatType::ShareClothesSlot},
        {"N", true, Kind::User, ChatType::Notice},
        {"USB", false, Kind::Admin, ChatType::SupportBoxLevelUp},
        {"AP", false, Kind::Admin, ChatType::Alert},
        {"AJ", false, Kind::Admin, ChatType::Alert},
        // A kind that no client knows reads as a line of text; a member cannot forge an alert.
        {"Unheard", true, Kind::User, ChatType::MessageMine},
        {"AB", true, Kind::User, ChatType::MessageMine},
    };
    // Counts up before each use, so every message has its own id and the row can be traced back to
    // it.
    int64_t id = 100;
    for (const Case& each : cases) {
        const auto row =
            RowOf(Message(++id, each.kind == Kind::Admin ? -1 : me, each.customType, "{}", "20", each.kind));
        ASSERT_EQ(row.has_value(), each.row.has_value()) << each.customType;
        // Both sides agree at this point, so an absent row was expected and has nothing more to
        // check.
        if (!row) continue;
        EXPECT_EQ(row->chatType, *each.row) << each.customType;
        EXPECT_EQ(row->mine, each.mine) << each.customType;
        EXPECT_EQ(row->messageId, id);
    }
    // The row type is Alert for several kinds; the alert type tells them apart. Here the row
    // becomes a promotion.
    const auto promote = RowOf(Message(++id, -1, "AP", R"({"promote.grade": 3})", "", Kind::Admin));
    ASSERT_TRUE(promote);
    EXPECT_EQ(promote->alertType, AlertType::Promote);
}

TEST_F(ChatScreensTest, AFormerMembersLineHasNoGradeAndTheirRequestNoRow) {
    // An id that the club has no member for, as when somebody has left.
    constexpr int64_t Gone = 4242;
    const auto line = RowOf(Message(10, Gone, "", "{}", "안녕"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->chatType, ChatType::MessageOther);
    EXPECT_EQ(line->localeMemberGrade.text.Text(), "");
    // A plain line survives without its member, but a ticket request from the same id gives no
    // row.
    EXPECT_FALSE(RowOf(Message(11, Gone, "RequestTicket", R"({"request.id": 9})", "100003302")));
    // A rank-up whose text is no number shows grade 0; a support box code that names no level shows its title only.
    const auto rank = RowOf(Message(12, me, "ARG", "{}", "높음"));
    ASSERT_TRUE(rank);
    EXPECT_EQ(rank->extraNumber, 0);
    const auto box =
        RowOf(Message(13, -1, "USB", R"({"CommunityActRewardData.code": 999})", "", ChatApi::MessageKind::Admin));
    ASSERT_TRUE(box);
    // The unknown code 999 still gives a row, with its message left empty.
    EXPECT_TRUE(View::UILocale::Data::IsEmpty(box->localeMessage));
}

// Both requests carry request id 5, which marks message 22 as the renewal of message 20. The
// conversion waits until everything is in the history, because the older request loses its row on
// account of the later one.
TEST_F(ChatScreensTest, ARenewedRequestHidesItsOlderRowAndCountsItsHelps) {
    const std::string request = R"({"request.id": 5, "request.gauge": 0})";
    const auto first = Message(20, me, "RequestTicket", request, "100003303");
    ChatManager::History().AddMessage(first);
    // The help names the older message by messageId and the request by request.id, and comes in
    // before the renewal.
    ChatManager::History().AddMessage(
        Message(21, Other, "RequestTicketHelp", R"({"messageId": 20, "request.id": 5, "help.gauge": 2})"));
    const auto renewed = Message(22, me, "RequestTicket", request, "시작");
    ChatManager::History().AddMessage(renewed);
    ChatMessageData::Row row;
    EXPECT_FALSE(converter.Convert(first, row, 0));
    ASSERT_TRUE(converter.Convert(renewed, row, 0));
    EXPECT_EQ(row.chatType, ChatType::RequestTicketMine);
    // A phrase that is no text id reads as the first one.
    EXPECT_EQ(row.localeMessage.text.Code(), 100003302);
}

TEST_F(ChatScreensTest, ReactionsAndLikesCountOnTheirTargetsRow) {
    const auto target = Message(30, Other, "", "{}", "좋아요");
    ChatManager::History().AddMessage(target);
    ChatManager::History().AddMessage(Message(31, me, "MiniEmoji", R"({"messageId": 30})", "Tear"));
    ChatManager::History().AddMessage(Message(32, Other, "MiniEmoji", R"({"messageId": 30})", "Tear"));
    ChatManager::History().AddMessage(Message(33, me, "Like", R"({"messageId": 30})"));
    ChatMessageData::Row row;
    // Only the target is converted. The reactions and the like reach its row through the messageId
    // 30 in their data.
    ASSERT_TRUE(converter.Convert(target, row, 0));
    // Two members sent the same emoji, so its count is 2; the array is indexed by the emoji's
    // number.
    EXPECT_EQ(row.miniEmojiCount[static_cast<int>(Domain::Type::EmojiType::Tear)], 2);
    EXPECT_FALSE(row.miniEmojiAddButton);
    EXPECT_EQ(row.likeCount, 1);
    // True because the one like was sent by the player, unlike a count, which does not tell by
    // whom.
    EXPECT_TRUE(row.myLike);
    // After Close the converter refuses the very message that it converted a moment ago.
    converter.Close();
    EXPECT_FALSE(converter.Convert(target, row, 0));
}

/// The member's club with a small wardrobe: the default hair, top, bottoms and one-piece (1 to 4) and another top, 10.
/// The default outfit is the hair and the one-piece.
class ChatCardsTest : public ChatScreensTest {
protected:
    using Parts = Domain::Type::ClothesPartsType;

    // Opens the stores from the bottom up: config and folder, then the rows of clothes, then
    // Clothes and ClothesSlot. The destructor closes them in the opposite order.
    ChatCardsTest() {
        // Names the default piece for each part by its code in the wardrobe below.
        Testing::SheetRows::SetConfigRows({{ConfigCode::DEFAULT_CLOTHES_HAIR, 1},
                                           {ConfigCode::DEFAULT_CLOTHES_TOP, 2},
                                           {ConfigCode::DEFAULT_CLOTHES_BOTTOMS, 3},
                                           {ConfigCode::DEFAULT_CLOTHES_ONEPIECE, 4}});
        Folder::Open();
        List<Ref<Domain::Asset::ClothesData>> rows;
        for (const auto& [code, parts] : {std::pair{1, Parts::Hair},
                                          {2, Parts::Top},
                                          {3, Parts::Bottoms},
                                          {4, Parts::Onepiece},
                                          {10, Parts::Top}}) {
            rows.Add(
                Testing::SheetRows::Coded<Domain::Asset::ClothesData>(code, [parts](Domain::Asset::ClothesData& row) {
                    row.type = parts;
                    // Each piece gets a picture name made from its code, so that Worn can tell two
                    // tops apart by their pictures.
                    row.imageFront = "front_" + std::to_string(row.code);
                }));
        }
        Testing::SheetRows::OpenStore(rows);
        Clothes::Open();
        ClothesSlot::Open();
    }
    ~ChatCardsTest() override {
        ClothesSlot::Close();
        Clothes::Close();
        MVC::Model<int64_t, Domain::Asset::ClothesData>::Close();
        Folder::Close();
    }

    /// The clothes of the wardrobe that the card's heroine wears, told by their pictures.
    static std::vector<int64_t> Worn(const std::optional<ChatMessageData::Row>& row) {
        // Goes through the wardrobe in ascending order of code, so the result is sorted and can be
        // compared with a plain list. A missing row or a row without a look gives an empty list.
        std::vector<int64_t> codes;
        if (!row || !row->nuvoLook) return codes;
        for (const int64_t code : {1, 2, 3, 4, 10}) {
            const Ref<Clothes> piece = Clothes::GetData(code);
            // Looks at the one place where a piece of this kind would be worn.
            const auto& part = row->nuvoLook->parts[static_cast<size_t>(piece->Parts())];
            // The picture must exist before it is compared; otherwise a piece without one would
            // match a part without one and count as worn.
            if (piece->CdnSpriteFront() && part && part->front == piece->CdnSpriteFront()) codes.push_back(code);
        }
        return codes;
    }
};

TEST_F(ChatCardsTest, RequestRankUpAndSharedOutfitCardsDressTheHeroineInTheMembersClothes) {
    // Hair 1, top 10 and bottoms 3. The top is not the default 2, so a card that fell back to the
    // default outfit would show.
    const auto outfit = MakeRef<ClothesSlot>();
    outfit->PartsItem().Set(ClothesSlot::PartsType::Hair, Clothes::GetData(1));
    outfit->PartsItem().Set(ClothesSlot::PartsType::Top, Clothes::GetData(10));
    outfit->PartsItem().Set(ClothesSlot::PartsType::Bottoms, Clothes::GetData(3));
    UserItem::GetMyData()->SetClothes(outfit);
    const auto request =
        RowOf(Message(40, me, "RequestTicket", R"({"request.id": 8, "request.gauge": 0})", "100003302"));
    const auto rankUp = RowOf(Message(41, me, "ARG", "{}", "20"));
    EXPECT_EQ(Worn(request), std::vector<int64_t>({1, 3, 10}));
    EXPECT_EQ(Worn(rankUp), std::vector<int64_t>({1, 3, 10}));
    // A shared outfit wears the pieces that it names and nothing else, whoever shares it.
    const auto shared = RowOf(Message(42, Other, "SC", R"({"clothesSlot2": 10})"));
    // The data names a top alone, so the sharer's hair and bottoms must not be filled in.
    EXPECT_EQ(Worn(shared), std::vector<int64_t>({10}));
    // A member without an outfit of their own wears the default one.
    UserItem::GetMyData()->SetClothes(nullptr);
    // The default outfit takes the one-piece 4, and with it neither the top 2 nor the bottoms 3 is
    // worn.
    EXPECT_EQ(Worn(RowOf(Message(43, me, "ARG", "{}", "20"))), std::vector<int64_t>({1, 4}));
}

// Lets a second user join the club and ask for a ticket, then checks that opening the list fetches
// that user's details. The second half uses the same request to check when the player may help
// again.
TEST_F(ChatCardsTest, OpeningTheChatFetchesTheProfilesOfTheMembersWhoAskForTickets) {
    const Ref<CommunityItem> club = CommunityItem::MyData();
    Peer member = SignUpPeer("부탁회원");
    ASSERT_EQ(PeerCall(member, "join", Json::Array({club->ObjectId()}))["status"].As<int>(), ApiCode::SUCCESS);
    // The peer joined without going through this club object, so its member list is marked as out
    // of date before the update; GetMember can then find the newcomer.
    club->SetDirtyStatus(CommunityItem::InfoType::Members);
    ASSERT_EQ(std::get<0>(Answer<Result>([&](auto done) { club->Update(done); })), Result::OK);
    const Ref<UserItem> asking = club->GetMember(member.id);
    ASSERT_TRUE(asking);
    // The details must still be absent here, or the check after the refresh would prove nothing.
    ASSERT_FALSE(asking->HasState(UserItem::State::ReceiveUserDetail));
    ChatManager::History().AddMessage(Message(50, member.id, "RequestTicket", R"({"request.id": 9})", "100003303"));

    const auto list = MakeRef<Presents::LobbyPage::CommunityChat::ChatList>();
    // Shared with the callback, which keeps the counter alive even if the callback outlasts this
    // scope.
    const auto calls = std::make_shared<int>(0);
    Extension::Lumo3D::CoroutineTaskManager::AddTask(list->RefreshMembersClothes([calls] { ++*calls; }));
    // Runs until the callback has come once, which marks the end of the refresh.
    EXPECT_TRUE(Until([&] { return *calls == 1; }));
    EXPECT_TRUE(asking->HasState(UserItem::State::ReceiveUserDetail));

    // The player helped that request 10 minutes ago: with an hour of cool time the next help waits 50 minutes.
    Testing::SheetRows::SetConfigRows({{ConfigCode::COMMUNITY_HELP_TICKET_COOL_TIME, 60}});
    const int64_t helpedAt = Extension::TimeExtension::DateTimeToUnixTimeMs(DateTime(2027, 3, 1, 12, 0, 0));
    // Built directly and not through Message, because the creation time has to be a real date and
    // not one derived from the id.
    ChatManager::History().AddMessage(
        MakeRef<ChatMessage>(ChatApi::Message{.messageId = 51,
                                              .createdAt = helpedAt,
                                              .data = R"({"messageId": 50, "request.id": 9, "help.gauge": 1})",
                                              .customType = "RequestTicketHelp",
                                              .senderUserId = "production-" + std::to_string(me)}));
    ChatMessageData::Row row;
    ASSERT_TRUE(converter.Convert(ChatManager::History().GetMessage(50), row, 0));
    EXPECT_EQ(row.chatType, ChatType::RequestTicketOther);
    EXPECT_EQ(row.extraNumber, 1);
    // The help at 12:00 plus 60 minutes of cool time gives 13:00.
    EXPECT_EQ(row.helpAgainAt, DateTime(2027, 3, 1, 13, 0, 0));
}

/// A member of a club, with the flood rules of FloodSheets.
class FloodBanTest : public CommunityStandInTest {
protected:
    // Hands FloodSheets to the base fixture, so these tests run on its ban times.
    FloodBanTest() : CommunityStandInTest(&FloodSheets) {
        NewClubPlayer("도배선수");
        // The cache outlasts a ChatFloodBan, so a level left from before would lengthen the first
        // ban here.
        ChatManager::Cache().SetChattingBanCount(0);
    }

    /// Five sends a second apart from `first` on the frame clock, at `now` on the device's; whether the last banned.
    static bool Flood(ChatFloodBan& ban, float first, DateTime now) {
        bool banned = false;
        // Just the frame time moves, by four seconds from first to fifth send, well inside the
        // window of ten. The device time stays put, and the answer to the fifth send is the one
        // returned.
        for (int send = 0; send < 5; ++send) banned = ban.OnSend(first + static_cast<float>(send), now);
        return banned;
    }
    /// One look of the ban timer, which looks only while a level stands: whether the buttons are to come back.
    static bool SecondLater(ChatFloodBan&, DateTime now) {
        // Checks the level first, so CheckChattingBan is not called while no level stands. True
        // means that the ban is over and sending is possible again.
        return ChatManager::Cache().ChattingBanCount() >= 1 && ChatFloodBan::CheckChattingBan(now);
    }
};

TEST_F(FloodBanTest, QuickSendsBanLongerEachTimeAndTheLevelsOutlastARestartUntilTheReset) {
    ChatFloodBan ban;
    const DateTime start(2027, 3, 1, 12, 0, 0);
    // Four sends within the window are still allowed; it takes a fifth.
    for (int send = 0; send < 4; ++send) EXPECT_FALSE(ban.OnSend(static_cast<float>(send), start));
    // Five sends spread wider than the window ban nothing.
    EXPECT_FALSE(ban.OnSend(20, start));
    // A new object starts with no sends remembered. The level carries on all the same, because it
    // is kept in the cache.
    ChatFloodBan level1;
    EXPECT_TRUE(Flood(level1, 100, start));
    EXPECT_EQ(ChatManager::Cache().ChattingBanCount(), 1);
    EXPECT_TRUE(ChatFloodBan::IsStillChattingBan(start.AddSeconds(29)));
    // At 29 of the 30 seconds the ban still holds, and at 31 it has ended.
    EXPECT_FALSE(SecondLater(level1, start.AddSeconds(29)));
    EXPECT_TRUE(SecondLater(level1, start.AddSeconds(31)));

    ChatFloodBan level2;
    // Two minutes after the first ban lies within the reset of ten minutes, so the level rises to
    // 2 and the ban lasts 60 seconds.
    EXPECT_TRUE(Flood(level2, 200, start.AddMinutes(2)));
    EXPECT_EQ(ChatManager::Cache().ChattingBanCount(), 2);
    // Reads the cache again from what was saved, as a restart would, and the level is still there.
    ChatManager::Cache().Load();
    EXPECT_EQ(ChatManager::Cache().ChattingBanCount(), 2);
    EXPECT_TRUE(ChatFloodBan::IsStillChattingBan(start.AddMinutes(2).AddSeconds(59)));

    // Past the reset the levels start again.
    ChatFloodBan again;
    // Eighteen minutes have passed since the last ban, more than the ten of the reset, so this
    // flood counts as the first again.
    EXPECT_TRUE(Flood(again, 300, start.AddMinutes(20)));
    EXPECT_EQ(ChatManager::Cache().ChattingBanCount(), 1);
}

TEST_F(FloodBanTest, ABanThatOutlastsTheResetPeriodGivesTheButtonsBackWhenTheLevelIsForgotten) {
    ChatFloodBan ban;
    const DateTime start(2027, 3, 1, 12, 0, 0);
    // Sets up a second ban from a minute ago directly in the cache, so that one flood is enough to
    // reach the third level.
    ChatManager::Cache().SetChattingBanCount(2);
    ChatManager::Cache().SetChattingBanStart(start.AddMinutes(-1));
    ASSERT_TRUE(Flood(ban, 0, start));
    ASSERT_EQ(ChatManager::Cache().ChattingBanCount(), 3);
    // Five minutes in, neither the hour of the ban nor the ten minutes of the reset have passed.
    EXPECT_FALSE(SecondLater(ban, start.AddMinutes(5)));
    // An hour's ban, but the levels are forgotten after ten minutes, and with them the ban.
    EXPECT_TRUE(SecondLater(ban, start.AddMinutes(11)));
    // The look itself clears the level, so the cache no longer holds a ban to wait for.
    EXPECT_EQ(ChatManager::Cache().ChattingBanCount(), 0);
    EXPECT_FALSE(ChatFloodBan::IsStillChattingBan(start.AddMinutes(11)));
}

TEST(ChatHelpCoolDownTest, TheToastGivesTheWholeMinutesLeft) {
    struct Case {
        double minutesLeft;
        int64_t shown;
    };
    // 80 minutes read as 80, not as the 20 past the hour; a part of a minute counts as a minute.
    for (const Case& each : {Case{80, 80}, Case{59.5, 60}, Case{1, 1}, Case{0.2, 1}, Case{0, 0}, Case{-3, 0}}) {
        // A wait that ended three minutes ago, given as -3, shows 0 and not a negative number.
        EXPECT_EQ(CommunityRegisteredChat::HelpWaitMinutes(TimeSpan::FromMinutes(each.minutesLeft)), each.shown)
            << each.minutesLeft;
    }
}

// Status gives a pair: whether a request may be made now, and the text for the button. The last
// argument chooses between a plain text for waiting and one with the time left.
TEST_F(FloodBanTest, TheRequestButtonTellsTheWaitingOrTheTimeLeft) {
    const DateTime now(2027, 3, 1, 12, 0, 0);
    // Sets the last resend that many minutes before now, which is the time the cool time runs
    // from.
    const auto madeAgo = [&](double minutes) {
        const auto request = MakeRef<ChatRequestTicket::Request>();
        request->lastResendAt = Extension::TimeExtension::DateTimeToUnixTimeMs(now.AddMinutes(-minutes));
        return request;
    };
    // Without an earlier request there is nothing to wait for.
    EXPECT_TRUE(ChatRequestTicket::Status(nullptr, now, true).first);
    // 91 minutes are past the cool time of 90, so the button is free again.
    EXPECT_TRUE(ChatRequestTicket::Status(madeAgo(91), now, false).first);
    const auto [waiting, plain] = ChatRequestTicket::Status(madeAgo(10), now, false);
    EXPECT_FALSE(waiting);
    EXPECT_EQ(plain.text.Code(), 100003005);
    // 90 minutes of cool time, 10 gone: 1 hour and 20 minutes, then 50 minutes with 40 gone.
    const auto [hours, long_] = ChatRequestTicket::Status(madeAgo(10), now, true);
    EXPECT_EQ(long_.text.Code(), 100003006);
    // Checked by an assert, because the next lines index into the values.
    ASSERT_EQ(long_.values->Count(), 2);
    EXPECT_EQ((*long_.values)[0].Text(), "1");
    EXPECT_EQ((*long_.values)[1].Text(), "20");
    const auto [minutes, short_] = ChatRequestTicket::Status(madeAgo(40), now, true);
    // Below an hour a different text is used, whose first value is the minutes.
    EXPECT_EQ(short_.text.Code(), 100003007);
    EXPECT_EQ((*short_.values)[0].Text(), "50");
}

}
}
