/*
 * Plays whole player stories through the client's models against the fixture's server: mailbox,
 * invitations, tutorials, tickets, profiles and an expired login. A call goes out, frames run
 * until its callback answers, and the client's own state is checked. Several tests then call
 * SignInAfresh, which returns to the player made by NewPlayer, and check again, so that a change
 * made on the client alone would show as a difference. The models are static and shared, so the
 * latest sign-in decides whose data the calls read.
 */
#include "core/analytics/client_error_log_handler.h"
#include "tests/features/player/player_fixture.h"

namespace Program::Model::Service::Content {
namespace {

using Kind = ObtainingItem::ObtainItemType;
using Result = Account::HttpResult;

TEST_F(PlayerTest, ANewPlayerTakesMailAndTheServerAgreesAfterAFreshLogin) {
    NewPlayer("새내기");
    EXPECT_TRUE(Account::IsLoggedIn());
    EXPECT_GT(UserItem::MyUserId(), 0);
    EXPECT_EQ(UserItem::GetMyData()->NickName(), "새내기");
    EXPECT_EQ(Balances::OfClient(), (Balances{SampleSheets::StartCash, SampleSheets::StartGold, 0,
                                              SampleSheets::StartTickets, 10}));
    // The status is brought up to date before it is asked; a new account already has its
    // CREATE_ACCOUNT step.
    TutorialController::UpdateAllStatus();
    EXPECT_TRUE(TutorialController::IsCleared(Domain::Type::TutorialCode::CREATE_ACCOUNT));
    EXPECT_FALSE(TutorialController::IsCleared(Domain::Type::TutorialCode::IN_GAME_1));

    // The welcome waits in the mailbox, and a take applies it at once.
    const Ref<List<Ref<Message>>> messages = ListMessages();
    ASSERT_EQ(messages->Count(), 1);
    const Ref<Message> welcome = (*messages)[0];
    EXPECT_EQ(welcome->GetItem()->Type(), ItemType::Cash);
    EXPECT_EQ(welcome->Quantity(), SampleSheets::WelcomeCash);
    EXPECT_TRUE(welcome->Unlimited());
    EXPECT_TRUE(welcome->IsNew());
    ASSERT_EQ(Take(welcome->InstanceId()), Messenger::HttpResult::OK);
    EXPECT_EQ(Account::Cash(), SampleSheets::StartCash + SampleSheets::WelcomeCash);
    EXPECT_TRUE(Messenger::GetCurrentMessages()->IsEmpty());
    // A successful take leaves one transaction on the stack for the display of what was gained,
    // and Pop removes it.
    ASSERT_EQ(ObtainingItem::StackCount(), 1);
    const Ref<ObtainingItem::ObtainTransaction> taken = ObtainingItem::Pop();
    ASSERT_EQ(taken->Get(Kind::Cash).Count(), 1);
    EXPECT_EQ(taken->Get(Kind::Cash)[0]->AppliedQuantity(), SampleSheets::WelcomeCash);

    // A second take finds nothing, and gives nothing.
    EXPECT_EQ(Take(welcome->InstanceId()), Messenger::HttpResult::NOT_EXISTS_MESSAGE);
    EXPECT_EQ(Account::Cash(), SampleSheets::StartCash + SampleSheets::WelcomeCash);
    EXPECT_TRUE(host->dialogs.IsEmpty());

    // A new name costs cash, which the client takes by itself; so does the stand-in.
    EXPECT_EQ(std::get<0>(Await<Result>([](Account::CallbackDelegate done) { Account::ChangeNickname("새이름", done); })),
              Result::Success);
    EXPECT_EQ(UserItem::GetMyData()->NickName(), "새이름");
    EXPECT_EQ(Account::Cash(), SampleSheets::StartCash + SampleSheets::WelcomeCash - SampleSheets::RenamePrice);

    // Tickets come back by the game clock, one a period, here and on the server alike.
    const Ref<HttpClient::Handler> synced = Core::NetTime::Resync({});
    ASSERT_TRUE(FramesUntil([&] { return synced->IsDone(); }));
    // Half an hour holds three periods of ten minutes, and the five seconds carry the clock past
    // the end of the third.
    clock->Advance(TimeSpan::FromMinutes(30) + TimeSpan::FromSeconds(5));
    // An update charges at most one ticket, so three of the five rounds add one and the others
    // find nothing due. The net time is updated ahead of the charger, which counts by it.
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
        Core::NetTime::Update();
        TicketCharger::Update();
    }
    EXPECT_EQ(Account::Ticket(), SampleSheets::StartTickets + 3);
    EXPECT_GT(TicketCharger::RemainMs(), 0);

    // Taken before the new sign-in, which fills the account again from the server. The comparison
    // covers the welcome's cash, the price of the name and the three tickets together.
    const Balances worked = Balances::OfClient();
    SignInAfresh();
    EXPECT_EQ(Balances::OfClient(), worked);
    EXPECT_EQ(UserItem::GetMyData()->NickName(), "새이름");
}

TEST_F(PlayerTest, AnInvitationCountsOnceAndOnlyWithAnotherPlayersRealToken) {
    NewPlayer("초대왕");
    const auto [linked, link] =
        Await<Invite::HttpResult, std::string>([](auto done) { Invite::HttpGetLink(done); });
    ASSERT_EQ(linked, Invite::HttpResult::OK);
    const std::string prefix = "nuvoworld://invite/";
    // Asserted because substr throws when the link is shorter than the prefix.
    ASSERT_TRUE(link.starts_with(prefix)) << link;
    const std::string token = link.substr(prefix.size());
    const auto accept = [&](const std::string& given) {
        return std::get<0>(Await<Invite::HttpResult>([given](auto done) { Invite::HttpAccept(given, done); }));
    };
    // The inviter is still signed in here, so this is the refusal of a player's own token.
    EXPECT_EQ(accept(token), Invite::HttpResult::INVITE_TOKEN_UNVERIFIED);

    // A friend starts from the link.
    SignIn(Created("새친구"));
    // Changes only the last character, and always to a different one: 0 becomes 1, and anything
    // else becomes 0.
    std::string forged = token;
    forged.back() = forged.back() == '0' ? '1' : '0';
    EXPECT_EQ(accept(forged), Invite::HttpResult::INVITE_TOKEN_UNVERIFIED);
    EXPECT_EQ(accept(""), Invite::HttpResult::INVITE_TOKEN_UNVERIFIED);
    EXPECT_EQ(accept(token), Invite::HttpResult::OK);
    EXPECT_EQ(accept(token), Invite::HttpResult::INVITE_TOKEN_UNVERIFIED);
    EXPECT_TRUE(host->dialogs.IsEmpty());
    // Each refusal is reported to the operators, without the token that would let a reader claim the invitation.
    const auto reports = Implement::ClientErrorLogHandler::GetInstance().Records().FindAll([](const auto& report) {
        return report.errorCode == static_cast<int32_t>(Domain::Type::AnalystClientErrorCode::Invite_HttpAccept_Invalid_Result);
    });
    // The four are the player's own token, the forged one, the empty one and the repeat after the
    // success.
    EXPECT_EQ(reports.Count(), 4);
    for (const auto& report : reports) {
        EXPECT_EQ(report.value1, "Result : INVITE_TOKEN_UNVERIFIED");
        // The values are joined so that one search covers all three. Looking for the first eight
        // characters also finds a token that was cut short.
        EXPECT_EQ((report.value1 + report.value2 + report.value3).find(token.substr(0, 8)), std::string::npos);
    }

    // Back to the inviter, for whom the refused tries must not have counted. The two messages are
    // the welcome and the invitation's reward.
    SignInAfresh();
    const auto [counted, count] = Await<Invite::HttpResult, int32_t>([](auto done) { Invite::HttpGetCount(done); });
    EXPECT_EQ(counted, Invite::HttpResult::OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ListMessages()->Count(), 2);
}

TEST_F(PlayerTest, TakeAllLeavesThePresentsWhoseContentsTheRevealApplies) {
    NewPlayer("선물함");
    std::string token;
    {
        const auto [linked, link] = Await<Invite::HttpResult, std::string>([](auto done) { Invite::HttpGetLink(done); });
        token = link.substr(std::string("nuvoworld://invite/").size());
    }
    // This sign-in replaces the inviter's, so the token had to be fetched before it.
    SignIn(Created("친구"));
    ASSERT_EQ(std::get<0>(Await<Invite::HttpResult>([token](auto done) { Invite::HttpAccept(token, done); })),
              Invite::HttpResult::OK);
    SignInAfresh();
    ASSERT_EQ(ListMessages()->Count(), 2);

    // Take-all takes the welcome's cash and leaves the bundle, here and on the server.
    const auto [tookAll, none] = Await<Messenger::HttpResult, Any>([](auto done) { Messenger::HttpTakeAll(done); });
    ASSERT_EQ(tookAll, Messenger::HttpResult::OK);
    EXPECT_EQ(Account::Cash(), SampleSheets::StartCash + SampleSheets::WelcomeCash);
    ASSERT_EQ(Messenger::GetCurrentMessages()->Count(), 1);
    const Ref<Message> bundle = (*Messenger::GetCurrentMessages())[0];
    EXPECT_EQ(bundle->GetItem()->Type(), ItemType::Package);
    // The current messages are the client's own list; this call asks the server again and has to
    // find the same single message.
    EXPECT_EQ(ListMessages()->Count(), 1);

    // The take leaves the bundle's contents to the reveal, which applies each once and counts up from before it.
    ObtainingItem::Pop();
    ASSERT_EQ(Take(bundle->InstanceId()), Messenger::HttpResult::OK);
    EXPECT_EQ(Account::Gold(), SampleSheets::StartGold);
    const Ref<ObtainingItem::ObtainTransaction> taken = ObtainingItem::Pop();
    ASSERT_EQ(taken->Get(Kind::Package).Count(), 1);
    const auto package = taken->Get(Kind::Package)[0].Cast<ObtainingItem::ObtainPackage>();
    ASSERT_EQ(package->openResult.Count(), 2);
    ObtainingItem::UpdateData reveal;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& entry : package->openResult) {
            // The bundle holds only gold and tickets, so whatever is not gold is read as tickets.
            const int32_t before = entry->GetObtainItemType() == Kind::Gold ? Account::Gold() : Account::Ticket();
            entry->AddToClientData(reveal);
            const int32_t after = entry->GetObtainItemType() == Kind::Gold ? Account::Gold() : Account::Ticket();
            // The left side is the number that the reveal counts up from. With gold G and an entry
            // of 500, the first pass goes from G to G + 500, and less 500 that is G. In the second
            // pass before and after are both G + 500, so the result must be G again, which is
            // before less 500.
            EXPECT_EQ(after - entry->AppliedQuantity(), pass == 0 ? before : before - entry->quantity);
        }
    }
    EXPECT_EQ(Account::Gold(), SampleSheets::StartGold + 500);
    EXPECT_EQ(Account::Ticket(), SampleSheets::StartTickets + 5);

    const Balances worked = Balances::OfClient();
    SignInAfresh();
    EXPECT_EQ(Balances::OfClient(), worked);
}

TEST_F(PlayerTest, ATutorialIsDoneAtOnceAndOnTheServerOnceItsCallSucceeds) {
    using Domain::Type::TutorialCode;
    NewPlayer("배우는중");
    TutorialController::UpdateAllStatus();
    TutorialController::SetCleared(TutorialCode::IN_GAME_1);
    // No frame has run since the call, so this answer comes from the client and does not wait for
    // the server.
    EXPECT_TRUE(TutorialController::IsCleared(TutorialCode::IN_GAME_1));
    ASSERT_TRUE(FramesUntil([&] { return server.CarriedOut("Account/setTutorialStep") == 1; }));
    // Clearing a step twice must not call the server twice; the ten frames give a second call the
    // time to arrive and be counted.
    TutorialController::SetCleared(TutorialCode::IN_GAME_1);
    for (int frame = 0; frame < 10; ++frame) Frame();
    EXPECT_EQ(server.CarriedOut("Account/setTutorialStep"), 1);

    SignInAfresh();
    // Two bits are set: the step that a new account starts with, and IN_GAME_1.
    EXPECT_EQ(Account::TutorialStatus(), 0b11);
}

TEST_F(PlayerTest, NobodyTakesAnotherPlayersMail) {
    NewPlayer("우편주인");
    const int64_t welcome = (*ListMessages())[0]->InstanceId();
    SignIn(Created("엿보기"));
    EXPECT_EQ(Take(welcome), Messenger::HttpResult::NOT_EXISTS_MESSAGE);
    EXPECT_EQ(Take(-1), Messenger::HttpResult::NOT_EXISTS_MESSAGE);
    // A refused take leaves no transaction behind, so nothing would be shown as gained.
    EXPECT_EQ(ObtainingItem::StackCount(), 0);

    // Signed in as the owner again, whose message must have survived the other player's attempts.
    SignInAfresh();
    EXPECT_EQ(ListMessages()->Count(), 1);
    EXPECT_EQ(Take(welcome), Messenger::HttpResult::OK);
}

TEST_F(PlayerTest, TicketsComeBackOneAFrameAndTellTheTimeToTheNext) {
    using Core::GlobalEvents::SystemType;
    NewPlayer("충전중");
    const Ref<HttpClient::Handler> synced = Core::NetTime::Resync({});
    ASSERT_TRUE(FramesUntil([&] { return synced->IsDone(); }));
    const auto heard = MakeRef<List<int32_t>>();
    Core::GlobalEventManager::Regist(Core::GlobalEvents::Category::System, SystemType::UpdateTicketMs,
                                     [heard](const Core::EventValues& values) { heard->Add(values[0].As<int32_t>()); });

    // 3 of 10, the last charge half an hour ago by the game clock, which stands still between these steps.
    Account::SetTicket(3);
    Account::SetLastTicketCharge(Core::NetTime::Time() - TimeSpan::FromMinutes(30));
    // The values heard count in seconds: half an hour is 1800, and the first period of 600 ends at
    // -1800 + 600 = -1200. Three updates charge, 3 to 6, and the fourth reports 600 to go. The
    // fifth finds 600 again and sends no event, so five updates give four values.
    for (int step = 0; step < 5; ++step) TicketCharger::Update();
    EXPECT_EQ(Account::Ticket(), 6);
    EXPECT_EQ(*heard, (List<int32_t>{-1200, -600, 0, 600}));

    TicketCharger::SetEnabled(false);
    // Two hours would be worth twelve periods, so the unchanged count shows that the switch holds
    // the charger back.
    Account::SetLastTicketCharge(Core::NetTime::Time() - TimeSpan::FromHours(2));
    TicketCharger::Update();
    EXPECT_EQ(Account::Ticket(), 6);
    TicketCharger::SetEnabled(true);
    // Ten is the maximum, so no period runs and the remaining time reads -1. The last charge moves
    // along with the clock, so that a ticket spent later waits a full period.
    Account::SetTicket(10);
    TicketCharger::Update();
    EXPECT_EQ(TicketCharger::RemainMs(), -1);
    EXPECT_EQ(Account::LastTicketCharge(), Core::NetTime::Time());

    Account::Logout(nullptr);
    TicketCharger::Update();
    // Without a login the remaining time is 0, unlike the -1 of a full count, and the listeners
    // are told of the change.
    EXPECT_EQ(TicketCharger::RemainMs(), 0);
    EXPECT_EQ(heard->Last(), 0);
}

TEST_F(PlayerTest, AProfileIsFetchedOnceItIsAskedFor) {
    NewPlayer("구경꾼");
    const int64_t neighbour = 1;
    const auto [fetched] = Await<Ref<UserItem>>([neighbour](auto done) {
        UserItem::GetData(neighbour, UserItem::State::ReceiveUserDetail, done);
    });
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->NickName(), "별빛소나타");
    EXPECT_EQ(fetched->Comment(), "오늘도 한 곡 더!");
    EXPECT_FALSE(fetched->isMine());
    EXPECT_TRUE(UserItem::GetMyData()->isMine());
    // Noted before the second request, which has to be answered from the stored profile without
    // another call.
    const int before = server.CarriedOut("Account/getUserDetail");
    const auto [again] = Await<Ref<UserItem>>([neighbour](auto done) {
        UserItem::GetData(neighbour, UserItem::State::ReceiveUserDetail, done);
    });
    EXPECT_EQ(again, fetched);
    EXPECT_EQ(server.CarriedOut("Account/getUserDetail"), before);
}

TEST_F(PlayerTest, AFailedProfileFetchThatReachesItsEndAnswersNoUser) {
    NewPlayer("구경꾼");
    // The switch is static and outlasts the test, so it is turned back on right after the fetch.
    Core::ExceptHandler::SetEnabled(false);
    const auto [nobody] = Await<Ref<UserItem>>([](auto done) {
        UserItem::GetData(987654, UserItem::State::ReceiveUserDetail, done);
    });
    Core::ExceptHandler::SetEnabled(true);
    EXPECT_FALSE(nobody);
    // The user's entry exists after the failure but lacks the state, so a later request would
    // fetch it again.
    EXPECT_FALSE(UserItem::GetData(987654)->HasState(UserItem::State::ReceiveUserDetail));
}

TEST_F(PlayerTest, AnExpiredTokenSignsInAgainWithTheSavedLoginAndTheCallGoesOn) {
    NewPlayer("오랜만");
    // Only the server's clock moves, so the client learns that its token has expired from the
    // refusal of its next call.
    server.Clock().Advance(TimeSpan::FromDays(1));
    EXPECT_EQ(ListMessages()->Count(), 1);
    // The first login is NewPlayer's and the second is the automatic one, made without a dialog.
    EXPECT_EQ(server.CarriedOut("Account/login"), 2);
    EXPECT_TRUE(Account::IsLoggedIn());
    EXPECT_EQ(Account::Cash(), SampleSheets::StartCash);
    EXPECT_TRUE(host->dialogs.IsEmpty());
}

}
}
