/*
 * Plays the club features of the client against a running test server, with further players, the
 * peers, who call that server directly. A test signs up a player, starts a request through
 * CommunityItem or Bridge, waits for its callback through Answer or Until, and then compares the
 * client's record with what the server did. The client keeps one request lock for club calls and
 * its own copy of the club, so a change made by a peer shows only after a refresh. Several tests
 * count the calls that reached the server, to prove that something was or was not sent.
 */
#include <gtest/gtest.h>

#include "server/store/store.h"
#include "tests/features/community/community_fixture.h"

namespace Program::Model::Service::Content {
namespace {

// Follows one membership from start to end: the club is found, joined, used for chat and lost by
// expulsion. Each stage needs the state left by the one before, which is why the steps that later
// ones rest on are asserted and not merely expected.
TEST_F(CommunityStandInTest, AMemberJoinsChatsBothWaysAndIsExpelled) {
    NewClubPlayer("가입선수");
    EXPECT_FALSE(CommunityItem::IsJoined());

    Peer master = SignUpPeer("클럽장님");
    const Json founded = PeerCall(master, "create", Json::Array({"별빛모임", 3, "같이 놀아요", 0, 1}));
    ASSERT_EQ(founded["status"].As<int>(), ApiCode::SUCCESS) << founded.ToString();
    const int64_t clubId = founded["result"]["objectId"].As<int64_t>();

    // The club must have been seen before it can be joined.
    const auto [unseen, none] =
        Answer<Result, Ref<CommunityItem>>([](auto done) { CommunityItem::Join(424242, done); });
    EXPECT_EQ(unseen, Result::Exception);
    // Search only sets up the query; GetNextList fetches the page, and that page makes the club
    // known to Join.
    ASSERT_TRUE(CommunityItem::Search("별빛모임"));
    const auto [found, list] =
        Answer<Result, Ref<List<Ref<CommunityItem>>>>([](auto done) { ASSERT_TRUE(CommunityItem::GetNextList(done)); });
    ASSERT_EQ(found, Result::OK);
    ASSERT_TRUE(list && list->Count() >= 1);

    int joinedEvents = 0;
    // Holds the local counter by reference, so it may stay registered only while this test runs.
    const Core::CallbackGlobalEvent onJoin = [&joinedEvents](const Core::EventValues&) { ++joinedEvents; };
    Core::GlobalEventManager::Regist(Core::GlobalEvents::Category::Community,
                                     Core::GlobalEvents::CommunityType::CommunityJoin, onJoin);
    const auto [joined, club] =
        Answer<Result, Ref<CommunityItem>>([clubId](auto done) { ASSERT_TRUE(CommunityItem::Join(clubId, done)); });
    // Unregistered before the assertion on the result: a failed ASSERT returns from the test, and
    // the callback would then point at a counter that is gone.
    Core::GlobalEventManager::Unregist(Core::GlobalEvents::Category::Community,
                                       Core::GlobalEvents::CommunityType::CommunityJoin, onJoin);
    ASSERT_EQ(joined, Result::OK);
    EXPECT_EQ(joinedEvents, 1);
    ASSERT_TRUE(CommunityItem::IsMyCommunity(clubId));
    // Membership is held in several places, the club record, ClubMembership and the player's own
    // data, and a join has to update all of them.
    EXPECT_TRUE(ClubMembership::IsMyCommunity(clubId));
    EXPECT_EQ(UserItem::GetMyData()->Community().Grade(), Grade::Member);
    // The master and the player who just joined.
    EXPECT_EQ(club->TotalMemberCount(), 2);
    EXPECT_TRUE(club->GetMember(master.id));
    ASSERT_FALSE(club->ChatUrl().empty());

    // The chat: the player's words reach the master, and the master's the player, each once.
    const auto received = MakeRef<Box<List<Ref<ChatMessage>>>>();
    // Shared storage and not a local variable, because the bridge keeps the listener and may call
    // it after this function has returned.
    Answer<>([](auto done) { Bridge::Connect([done] { done(); }); });
    ASSERT_TRUE(Bridge::IsConnected());
    Bridge::AddListenerOnReceived([received](Ref<ChatMessage> message) { received->value.Add(message); });
    const auto [paged, hasNew] = Answer<bool, bool>([](auto done) { Bridge::LoadPrevPage(true, false, done); });
    EXPECT_TRUE(paged);
    bool sawJoinAlert = false;
    // The server wrote the join notice before the player was connected, so it can arrive only
    // through the loaded history and not through the listener.
    for (const Ref<ChatMessage>& message : ChatManager::History().Messages()) {
        sawJoinAlert = sawJoinAlert || message->messageType == CommunityChatType::AlertJoin;
    }
    EXPECT_TRUE(sawJoinAlert);

    // The master enters the channel before anything is sent, since a peer collects in heard only
    // what arrives while it is inside.
    PeerEnters(master, club->ChatUrl());
    const auto [sent] = Answer<Ref<ChatMessage>>(
        [](auto done) { Bridge::SendMessage("안녕하세요", "{}", CommunityChatType::Message, done); });
    ASSERT_TRUE(sent);
    ASSERT_TRUE(Until([&] { return !master.heard.IsEmpty(); }));
    EXPECT_EQ(master.heard[0].message, "안녕하세요");
    ASSERT_EQ(received->value.Count(), 1) << "the sender hears its own message once, through the bridge";

    // Sent straight through the master's channel, so it must reach the player by way of the
    // listener; it becomes the second entry after the player's own message.
    master.channel->SendUserMessage("어서 와요", "{}", "", Ignore);
    ASSERT_TRUE(Until([&] { return received->value.Count() == 2; }));
    EXPECT_EQ(received->value[1]->message, "어서 와요");
    EXPECT_EQ(received->value[1]->senderUserId, master.id);

    // A member cannot forge the server's expulsion notice: the chat refuses it, and the player stays.
    const auto forged = MakeRef<Box<std::optional<int>>>();
    // The error is kept in an optional, so that no answer yet and an answer with code 0 can be
    // told apart.
    master.channel->SendUserMessage("", "{\"ban.objectId\": 1}", "AB",
                                    [forged](const ChatApi::Message&, const ChatApi::Error& error) {
                                        forged->value = error.code;
                                    });
    ASSERT_TRUE(Until([&] { return forged->value.has_value(); }));
    EXPECT_NE(*forged->value, 0);
    // The condition never holds, so this simply lets half a second pass. A notice that was
    // delivered after all would have arrived by then and raised the count above 2.
    Until([] { return false; }, 0.5f);
    EXPECT_EQ(received->value.Count(), 2);
    EXPECT_TRUE(CommunityItem::IsJoined());

    // Expelled: the next connection finds the player no member, and the club is gone from the client.
    const Json banned = PeerCall(master, "ban", Json::Array({UserItem::MyUserId()}));
    // The ban goes to the server alone, so the client still believes in its membership until it
    // connects again.
    ASSERT_EQ(banned["status"].As<int>(), ApiCode::SUCCESS) << banned.ToString();
    ChatManager::Instance().OnAppResume();
    // Connect has to call back even though no connection comes about, or the wait would not end.
    Answer<>([](auto done) { Bridge::Connect([done] { done(); }); });
    // All traces must go together: the club, the connection, the chat history, the player's grade
    // and ClubMembership. A single one left over would show a club that the player is no longer
    // in.
    EXPECT_FALSE(CommunityItem::IsJoined());
    EXPECT_FALSE(Bridge::IsConnected());
    EXPECT_TRUE(ChatManager::History().Messages().IsEmpty());
    EXPECT_EQ(UserItem::GetMyData()->Community().Grade(), Grade::None);
    EXPECT_FALSE(ClubMembership::IsJoined());
}

// Walks through the master's side: founding, refreshing, editing and expelling, with the request
// lock held on purpose in the middle to see what a second request gets.
TEST_F(CommunityStandInTest, AMasterFoundsEditsUnderTheLockAndExpelsAMember) {
    NewClubPlayer("창단선수");
    const auto [created, mine] = Answer<Result, Ref<CommunityItem>>([](auto done) {
        ASSERT_TRUE(CommunityItem::Create("달빛클럽", "소개", 3, CommunityTendencyType::Gaming,
                                          CommunityOpenType::Public, done));
    });
    ASSERT_EQ(created, Result::OK);
    ASSERT_TRUE(mine);
    EXPECT_EQ(CommunityItem::MyGrade(), Grade::Master);
    // A player belongs to one club at a time, so a second creation is refused by the return value
    // before anything is sent.
    EXPECT_FALSE(
        CommunityItem::Create("또클럽", "", 3, CommunityTendencyType::Gaming, CommunityOpenType::Public, nullptr));

    Peer member = SignUpPeer("클럽회원");
    // The peer joins on the server only; the local record still lists the master alone.
    ASSERT_EQ(PeerCall(member, "join", Json::Array({mine->ObjectId()}))["status"].As<int>(), ApiCode::SUCCESS);
    // Marks both parts as out of date, so that Update fetches them: Basic for the club's figures
    // and Members for the list.
    mine->SetDirtyStatus(CommunityItem::InfoType::Basic);
    mine->SetDirtyStatus(CommunityItem::InfoType::Members);
    const auto [updated] = Answer<Result>([&](auto done) { mine->Update(done); });
    ASSERT_EQ(updated, Result::OK);
    ASSERT_TRUE(mine->GetMember(member.id));
    EXPECT_EQ(mine->TotalMemberCount(), 2);

    // While a request holds the lock, an edit is answered RequestLocked and leaves that request's lock alone; an
    // update waits for the request to end, its marks kept, and is sent then.
    ASSERT_TRUE(CommunityItem::GetMyStatistics(nullptr));
    // Collects every answer, so that a second call of the same callback would be noticed and not
    // just the first value checked.
    const auto edits = MakeRef<Box<List<Result>>>();
    // The refusal comes twice, as a false return and as an answer to the callback, and the answer
    // is there before Edit returns. That is why the next line checks it without waiting.
    EXPECT_FALSE(CommunityItem::Edit("새 소개", 3, CommunityTendencyType::Gaming, CommunityOpenType::Public,
                                     [edits](Result result, Ref<CommunityItem>) { edits->value.Add(result); }));
    ASSERT_EQ(edits->value.Count(), 1);
    EXPECT_EQ(edits->value[0], Result::RequestLocked);
    EXPECT_FALSE(CommunityItem::GetMyUser(nullptr)) << "the statistics request still holds the lock";
    const auto updates = MakeRef<Box<List<Result>>>();
    // Unlike the edit, an update under the lock is postponed and not refused: no answer yet here,
    // and exactly one after the wait.
    mine->SetDirtyStatus(CommunityItem::InfoType::Basic);
    mine->Update([updates](Result result) { updates->value.Add(result); });
    EXPECT_TRUE(updates->value.IsEmpty());
    // Waits out the full default time, long enough for the statistics request to end and the
    // postponed update to follow.
    Until([] { return false; });
    ASSERT_EQ(updates->value.Count(), 1);
    EXPECT_EQ(updates->value[0], Result::OK);

    // The same call goes through once the lock is free. The tendency changes from Gaming to
    // Society, so the check cannot pass on the old value.
    const auto [edited, item] = Answer<Result, Ref<CommunityItem>>([](auto done) {
        ASSERT_TRUE(CommunityItem::Edit("새 소개", 3, CommunityTendencyType::Society, CommunityOpenType::Public, done));
    });
    EXPECT_EQ(edited, Result::OK);
    EXPECT_EQ(item->Desc(), "새 소개");
    EXPECT_EQ(item->TendencyType(), CommunityTendencyType::Society);

    const auto [expelled] = Answer<Result>([&](auto done) { ASSERT_TRUE(CommunityItem::Ban(member.id, done)); });
    EXPECT_EQ(expelled, Result::OK);
    // The local list and the count drop the member without another refresh.
    EXPECT_FALSE(mine->GetMember(member.id));
    EXPECT_EQ(mine->TotalMemberCount(), 1);
    // Asks as the expelled player, so the server's own view is checked too; it gives -1 as the
    // grade of somebody without a club.
    EXPECT_EQ(PeerCall(member, "getMyUser")["result"]["user"]["communityGrade"].As<int>(), -1);

    // Alone in the club, the master cannot step down.
    const auto [down, list] =
        Answer<Result, Ref<List<Ref<UserItem>>>>([](auto done) { CommunityItem::Demote(UserItem::MyUserId(), done); });
    // Demoting oneself as master hands the club to another member, and there is none after the
    // expulsion.
    EXPECT_EQ(down, Result::ThereIsNoMember);
}

// Pages listen for the events, so these must be out before the caller's callback runs; a caller
// that opens a page from its callback would otherwise find the old state there.
TEST_F(CommunityStandInTest, LeavingTellsThePagesBeforeItAnswers) {
    NewClubPlayer("떠날선수");
    const auto [created, mine] = Answer<Result, Ref<CommunityItem>>([](auto done) {
        ASSERT_TRUE(CommunityItem::Create("잠깐클럽", "소개", 3, CommunityTendencyType::Gaming,
                                          CommunityOpenType::Public, done));
    });
    ASSERT_EQ(created, Result::OK);

    // No outfit holds shared clothes, so the clean-up ends at once, inside the reply.
    namespace Events = Core::GlobalEvents;
    // One list for both events and the answer, since the order among the three is what is being
    // checked.
    const auto heard = MakeRef<Box<List<std::string>>>();
    const Core::CallbackGlobalEvent onLeave = [heard](const Core::EventValues&) { heard->value.Add("CommunityLeave"); };
    const Core::CallbackGlobalEvent onMine = [heard](const Core::EventValues&) { heard->value.Add("UpdateMine"); };
    Core::GlobalEventManager::Regist(Events::Category::Community, Events::CommunityType::CommunityLeave, onLeave);
    Core::GlobalEventManager::Regist(Events::Category::Community, Events::CommunityType::UpdateMine, onMine);
    const auto [left] = Answer<Result>([heard](auto done) {
        // Notes the answer before passing it on: done ends the wait, and the entry must be in the
        // list by then.
        ASSERT_TRUE(CommunityItem::Leave([heard, done](Result result) {
            heard->value.Add("answer");
            done(result);
        }));
    });
    // Removed before the checks, so that nothing a later test does is written into this list.
    Core::GlobalEventManager::Unregist(Events::Category::Community, Events::CommunityType::CommunityLeave, onLeave);
    Core::GlobalEventManager::Unregist(Events::Category::Community, Events::CommunityType::UpdateMine, onMine);

    EXPECT_EQ(left, Result::OK);
    EXPECT_EQ(heard->value, (List<std::string>{"CommunityLeave", "UpdateMine", "answer"}));
    EXPECT_FALSE(CommunityItem::IsJoined());
    EXPECT_EQ(UserItem::GetMyData()->Community().Grade(), Grade::None);
}

TEST_F(CommunityStandInTest, SearchPagesUntilAShortPageAndSeasonsCloseOneAtATime) {
    NewClubPlayer("검색선수");
    ASSERT_TRUE(CommunityItem::Search());
    int pages = 0;
    // The limit of 20 pages keeps a list that never reports its end from looping for ever; the
    // assertion after the loop then fails instead.
    while (!CommunityItem::IsCachedListDone() && pages < 20) {
        const auto [result, list] = Answer<Result, Ref<List<Ref<CommunityItem>>>>(
            [](auto done) { ASSERT_TRUE(CommunityItem::GetNextList(done)); });
        ASSERT_EQ(result, Result::OK);
        ++pages;
        EXPECT_EQ(list->Count(), CommunityItem::CachedListOffset()) << "the whole list so far, page after page";
    }
    ASSERT_TRUE(CommunityItem::IsCachedListDone());
    EXPECT_TRUE(CommunityItem::HasCachedList()) << "the stand-in seeds clubs";
    // Asking again after the end is answered from the cache, so the number of searches on the
    // server has to stay the same.
    const int searches = server.CarriedOut("Community/search");
    const auto [cached, list] =
        Answer<Result, Ref<List<Ref<CommunityItem>>>>([](auto done) { ASSERT_TRUE(CommunityItem::GetNextList(done)); });
    EXPECT_EQ(cached, Result::OK);
    EXPECT_EQ(server.CarriedOut("Community/search"), searches);
    EXPECT_EQ(CommunityItem::LastSearchType(), CommunityItem::SearchType::Recommended);

    const auto info = MakeRef<CommunityInfoData>();
    info->MaxMemberCount = 30;
    // A filter makes the search Advanced even with no text, and a new search drops the previous
    // list at once, before the first page of its own arrives.
    ASSERT_TRUE(CommunityItem::Search("", info));
    EXPECT_EQ(CommunityItem::LastSearchType(), CommunityItem::SearchType::Advanced);
    EXPECT_FALSE(CommunityItem::HasCachedList());
    const auto [advanced, found] =
        Answer<Result, Ref<List<Ref<CommunityItem>>>>([](auto done) { ASSERT_TRUE(CommunityItem::GetNextList(done)); });
    EXPECT_EQ(advanced, Result::OK) << "the nine arguments of an advanced search";

    // Without a finished season there is nothing to close, and nothing is sent.
    const auto [past] = Answer<Result>([](auto done) { CommunityItem::GetPastSeasons(done); });
    EXPECT_EQ(past, Result::OK);
    EXPECT_FALSE(CommunityItem::HasPastSeasons());
    // Closing with no season to close is still answered OK, but without a list, so a caller has to
    // check the reference before reading it.
    const auto [off, values] = Answer<Result, Ref<List<Json>>>([](auto done) { CommunityItem::SeasonOff(done); });
    EXPECT_EQ(off, Result::OK);
    EXPECT_FALSE(values);
    EXPECT_EQ(server.CarriedOut("Community/seasonOff"), 0);
}

// The members come a page at a time until a short page; a server that answers a full page whatever the offset gets
// one more call, which names nobody new, and the refresh ends there.
TEST_F(CommunityStandInTest, MemberPagesEndAtAShortPageOrOneThatNamesNobodyNew) {
    NewClubPlayer("명단선수");
    const auto [created, mine] = Answer<Result, Ref<CommunityItem>>([](auto done) {
        ASSERT_TRUE(CommunityItem::Create("명단클럽", "", 3, CommunityTendencyType::Gaming, CommunityOpenType::Public,
                                          done));
    });
    ASSERT_EQ(created, Result::OK);
    // Exactly as many rows as one page holds, so the client cannot tell from the length that the
    // list has ended. The rows carry no club id and are taken as the club's own.
    std::string fullPage = "[";
    for (int number = 1; number <= CommunityItem::LimitMemberCount(); ++number) {
        const std::string owner = std::to_string(900'000 + number);
        fullPage += (number > 1 ? "," : "") + std::string(R"({"user":{"owner":)") + owner + R"(,"nickname":"회원)" +
                    owner + R"("}})";
    }
    fullPage += "]";
    // A page is read up to what it was asked for, and only for the rows of the club's own members; whatever a lie
    // brought is gone with the next honest refresh.
    std::string longerPage = "[";
    for (int number = 1; number <= 3000; ++number) {
        longerPage += (number > 1 ? "," : "") + std::string(R"({"user":{"owner":)") + std::to_string(800'000 + number) +
                      R"(,"nickname":"긴쪽"}})";
    }
    longerPage += "]";
    // A full page again, but each row names the id after this club's, so none of them may enter
    // the list.
    std::string otherClubs = "[";
    for (int number = 1; number <= CommunityItem::LimitMemberCount(); ++number) {
        otherClubs += (number > 1 ? "," : "") + std::string(R"({"user":{"owner":)") + std::to_string(700'000 + number) +
                      R"(,"nickname":"남의회원","communityId":)" + std::to_string(mine->ObjectId() + 1) + "}}";
    }
    otherClubs += "]";
    // Each lie is followed or preceded by honest rounds, which show that nothing invented stays
    // behind. An honest page has 1 row, is short and ends after 1 call. A repeated full page takes
    // 2: the first fills the list, the second names nobody new. The page of another club's members
    // brings nobody new at the first call, so it ends there with 0 members.
    const struct {
        const char* server;
        std::optional<std::string> lie;
        int calls;
        int members;
    } cases[] = {
        {"honest", std::nullopt, 1, 1},
        {"the same full page at every offset", fullPage, 2, CommunityItem::LimitMemberCount()},
        {"honest again", std::nullopt, 1, 1},
        {"3,000 rows a page", longerPage, 2, CommunityItem::LimitMemberCount()},
        {"another club's members", otherClubs, 1, 0},
        {"honest at last", std::nullopt, 1, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.server);
        if (test.lie) server.Faults().Lie("Community/getMembersUser", *test.lie, true);
        // The server's counter runs on over all rounds, so only the difference belongs to this
        // one.
        const int before = server.CarriedOut("Community/getMembersUser");
        CommunityItem::UpdateStatus members;
        members.Members = true;
        // The list was fetched in the round before, so it has to be marked out of date for this
        // update to ask again.
        mine->SetDirtyStatus(CommunityItem::InfoType::Members);
        const auto [result, item] =
            Answer<Result, Ref<CommunityItem>>([&](auto done) { mine->Update(members, done); });
        EXPECT_EQ(result, Result::OK);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Members().Count(), test.members);
        EXPECT_EQ(server.CarriedOut("Community/getMembersUser") - before, test.calls);
        // A true return shows that the lock was free, but the call now holds it itself. The wait
        // on the next line lets that request finish, or the following round would start under the
        // lock.
        EXPECT_TRUE(CommunityItem::GetMyStatistics(nullptr)) << "the lock is free again";
        Until([] { return false; }, 1);
        server.Faults().ClearAll();
    }
}

// A club's listing is its cap of members and as many applicants, which is all that the server reads the statistics
// of. A server that lists more, a page of new members after another, is read up to that: the statistics are asked for
// the members listed so far and answered, where one more page would have made a call that the server refuses. Once
// the server lists the club as it is, so does the record.
TEST_F(CommunityStandInTest, MemberPagesEndWhereTheStatisticsCallEnds) {
    NewClubPlayer("명단끝선수");
    const auto [created, mine] = Answer<Result, Ref<CommunityItem>>([](auto done) {
        ASSERT_TRUE(CommunityItem::Create("명단끝클럽", "", 3, CommunityTendencyType::Gaming, CommunityOpenType::Public,
                                          done));
    });
    ASSERT_EQ(created, Result::OK);
    const int32_t cap = CommunityItem::LimitMemberCount();
    // Writes the rows into the store directly, since joining would stop at the club's cap. Three
    // times the cap is more than the client may read, so it is the client's own limit that ends
    // the paging. The player's row is left out to keep the master's grade.
    server.Store().InTransaction([&](Server::Database& db) {
        db.Prepare("INSERT OR REPLACE INTO community_members (user_id, community_id, grade, joined_at) "
                   "SELECT id, ?, 1, id FROM users WHERE id != ? ORDER BY id LIMIT ?")
            .BindAll(mine->ObjectId(), UserItem::MyUserId(), int64_t{cap} * 3)
            .Run();
    });
    // Then the club as it is: the next refresh lists its one member, and nobody else.
    for (const auto& [listed, pages] : {std::pair{cap * 2, 2}, std::pair{1, 1}}) {
        SCOPED_TRACE(listed);
        const int pagesBefore = server.CarriedOut("Community/getMembersUser");
        const int statisticsBefore = server.CarriedOut("Community/getMembersStatistics");
        CommunityItem::UpdateStatus status;
        status.Members = true;
        // Both parts are asked for in one update, because the statistics call is built from the
        // members listed just before it; one call has to serve the whole list.
        status.MemberStatistics = true;
        mine->SetDirtyStatus(CommunityItem::InfoType::Members);
        mine->SetDirtyStatus(CommunityItem::InfoType::MemberStatistics);
        const auto [result, item] = Answer<Result, Ref<CommunityItem>>([&](auto done) { mine->Update(status, done); });
        EXPECT_EQ(result, Result::OK);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Members().Count(), listed);
        EXPECT_EQ(server.CarriedOut("Community/getMembersUser") - pagesBefore, pages);
        EXPECT_EQ(server.CarriedOut("Community/getMembersStatistics") - statisticsBefore, 1);
        EXPECT_TRUE(CommunityItem::GetMyStatistics(nullptr)) << "the lock is free again";
        Until([] { return false; }, 1);
        // Takes out everybody but the player, which sets up the second round; after that round
        // there is nothing left to delete.
        server.Store().InTransaction([&](Server::Database& db) {
            db.Prepare("DELETE FROM community_members WHERE community_id = ? AND user_id != ?")
                .BindAll(mine->ObjectId(), UserItem::MyUserId())
                .Run();
        });
    }
}

// A join takes more than one step: the server accepts it, then the client fetches the club. The
// test slips another request in between and expects the caller to be answered all the same.
TEST_F(CommunityStandInTest, AJoinIsAnsweredWhenAnotherRequestTakesTheLockOnTheWay) {
    NewClubPlayer("끼어든선수");
    Peer master = SignUpPeer("방장님");
    const int64_t clubId =
        PeerCall(master, "create", Json::Array({"붐비는클럽", 3, "소개", 0, 1}))["result"]["objectId"].As<int64_t>();
    ASSERT_TRUE(CommunityItem::Search("붐비는클럽"));
    // The values are of no interest here; the page only has to arrive, so that the club is known
    // to Join.
    Answer<Result, Ref<List<Ref<CommunityItem>>>>([](auto done) { ASSERT_TRUE(CommunityItem::GetNextList(done)); });

    const auto answers = MakeRef<Box<List<Result>>>();
    // Started without Answer, which would wait for the end and leave no chance to act halfway.
    ASSERT_TRUE(
        CommunityItem::Join(clubId, [answers](Result result, Ref<CommunityItem>) { answers->value.Add(result); }));
    // The grade changes as soon as the server's acceptance is read, which marks the moment between
    // the two steps.
    ASSERT_TRUE(Until([] { return CommunityItem::MyGrade() == Grade::Member; }));
    // The follow-up has not fetched yet; another request takes the lock first.
    EXPECT_TRUE(CommunityItem::GetMyStatistics(nullptr));
    ASSERT_TRUE(Until([&] { return !answers->value.IsEmpty(); }));
    // Compared as a whole list: one answer and no second one, and OK, because the player is a
    // member by then whatever became of the fetch.
    EXPECT_EQ(answers->value, List<Result>{Result::OK});
    EXPECT_TRUE(CommunityItem::IsMyCommunity(clubId));
}

}
}
