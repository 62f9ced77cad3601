/*
 * Checks the player's data models against sample sheets and hand-made records, without a server.
 * The first two tests run the ticket rule as plain arithmetic on a State that Step changes in
 * place. The others use a fixture that puts in the sheets, opens the static models on top of them
 * and closes them again at the end, so that one test's rows do not reach the next. Nobody is
 * signed in there, so the own user id is -1 until a test creates an own profile.
 */
#include "core/data/model.h"
#include "core/files/app_storage.h"
#include "features/player/model/ticket_regeneration.h"
#include "foundation/time/time_extension.h"
#include "runtime/system/file.h"
#include "tests/features/player/player_fixture.h"

namespace Program::Model::Service::Content {
namespace {

namespace Rule = Rules::TicketRegeneration;

TEST(TicketRegenerationTest, EachPeriodCountsFromTheEndOfTheOneBefore) {
    // 3 of 10 tickets, the last charge half an hour ago, a period of 600.
    Rule::State state{3, -1800};
    // Step returns the end of the period it looked at, and adds one ticket if that end has been
    // reached. From -1800 the first end is -1800 + 600 = -1200, then -600, then 0, which counts as
    // reached at time 0. The fourth end, 600, lies ahead, so three tickets are added: 3 + 3 = 6.
    List<int64_t> remains;
    for (int step = 0; step < 4; ++step) remains.Add(Rule::Step(state, 0, 600, 10) - 0);
    EXPECT_EQ(remains, (List<int64_t>{-1200, -600, 0, 600}));
    EXPECT_EQ(state.count, 6);
    EXPECT_EQ(state.lastCharge, 0);

    // At the maximum the period follows the clock; tickets above it stay.
    Rule::State full{12, -5000};
    Rule::Step(full, 70, 600, 10);
    EXPECT_EQ(full.count, 12);
    EXPECT_EQ(full.lastCharge, 70);
}

TEST(TicketRegenerationTest, CatchingUpAtOnceEndsWhereStepsEnd) {
    // The times lie around the ends of periods: 599 gives nothing, 600 one ticket, 1799 two with
    // the last charge at 1200, 1800 three. At 100000 seven charges fill the count to 10, and a
    // further step moves the last charge to the clock, so CatchUp has to do that too.
    for (const int64_t now : {0, 599, 600, 1799, 1800, 100000}) {
        Rule::State stepped{3, 0};
        for (int step = 0; step < 20; ++step) Rule::Step(stepped, now, 600, 10);
        const Rule::State caught = Rule::CatchUp({3, 0}, now, 600, 10);
        EXPECT_EQ(caught.count, stepped.count) << now;
        EXPECT_EQ(caught.lastCharge, stepped.lastCharge) << now;
    }
}

/// The content services without the network.
class RecordsTest : public EngineTest {
protected:
    RecordsTest() {
        Core::GlobalEventManager::Open();
        // The rows go in before the models that look them up; Item::DataCount is later compared
        // with the number of rows in these sheets.
        sheets.Open();
        Item::Open();
        UserItem::Open();
        Messenger::Open();
    }
    ~RecordsTest() override {
        // This body runs before the sheets member is destroyed, so the models are closed while the
        // sample rows still exist.
        Core::ContentsSingletonDisposer::Run();
        Core::GlobalEventManager::Close();
        MVC::ModelDisposer::CloseAll();
    }

    SampleSheets sheets = SampleSheets::Make();
};

TEST_F(RecordsTest, TheMailboxMarksLoadOnlyFromThePlayersOwnFile) {
    const std::string path = Core::AppStorage::FolderDocument().GetFilename("data/messenger_cache.json");
    // Two of the five entries are kept: 5 with its flag, and 6, which has no flag and so counts as
    // new. The id -1, the missing id and the bare number 7 are dropped without failing the load.
    // The file's myUserId of -1 matches the own id while nobody is signed in.
    File::WriteAtomic(path, R"({"name":"MessengerCache","myUserId":-1,"messages":[
        {"instanceId":5,"isNew":false},{"instanceId":6},{"instanceId":-1,"isNew":false},{"isNew":false},7]})");
    Messenger::Cache().Load();
    EXPECT_EQ(Messenger::Cache().Datas.Keys(), (List<int64_t>{5, 6}));
    EXPECT_FALSE(Messenger::Cache().IsNew(5));
    EXPECT_TRUE(Messenger::Cache().IsNew(6));
    // One that it does not know reads as seen once, and is new from then on.
    EXPECT_FALSE(Messenger::Cache().IsNew(8));
    EXPECT_TRUE(Messenger::Cache().IsNew(8));

    // A file of another user, of another cache or without valid JSON leaves the loaded marks as
    // they were. The three marks are 5, 6 and 8, the last one added by the question about it
    // above.
    for (const char* other : {R"({"name":"MessengerCache","myUserId":42,"messages":[]})",
                              R"({"name":"AccountCache","myUserId":-1,"messages":[]})", "not json"}) {
        File::WriteAtomic(path, other);
        Messenger::Cache().Load();
        EXPECT_EQ(Messenger::Cache().Datas.Count(), 3) << other;
    }
    // Here the header matches and only the messages are missing, so the load is accepted and
    // replaces the old marks with none.
    File::WriteAtomic(path, R"({"name":"MessengerCache","myUserId":-1})");
    Messenger::Cache().Load();
    EXPECT_TRUE(Messenger::Cache().Datas.IsEmpty());

    Messenger::Cache().SetNew(9, false);
    Messenger::Cache().Datas.Clear();
    Messenger::Cache().Load();
    EXPECT_FALSE(Messenger::Cache().IsNew(9));
}

TEST_F(RecordsTest, AMessageReadsItsRecordAndItsItem) {
    const auto record = MakeRef<Domain::Entity::MessageEntity>();
    record->objectId = 11;
    // The sheets have no item 999, so the message has no item. The expiry counts in milliseconds
    // from BaseTime, so 1000 is one second after it.
    record->itemId = 999;
    record->expiredAt = 1000;
    const Message unknown(record);
    EXPECT_FALSE(unknown.GetItem());
    EXPECT_FALSE(unknown.Unlimited());
    EXPECT_EQ(unknown.ExpiredAt(), ::Extension::TimeExtension::BaseTime.AddSeconds(1));

    // A message without a record answers with defaults: id -1, no expiry and subject -1.
    const Message empty(nullptr);
    EXPECT_EQ(empty.InstanceId(), -1);
    EXPECT_TRUE(empty.Unlimited());
    EXPECT_EQ(empty.LocaleSubject(), -1);
}

TEST_F(RecordsTest, AMessagesSubjectNamesTheReasonOfItsGain) {
    using enum Domain::Type::AnalystGainReason;
    // The last two subjects lie one below and one above the range from 60002000 to 60002031, and
    // fall back to Event.
    const std::pair<Domain::TextId, Domain::Type::AnalystGainReason> cases[] = {
        {60002000, Attendance},         {60002004, Mission},        {60002010, Coupon_HomepageReservation},
        {60002011, Coupon_GoogleReservation}, {60002019, Coupon_Tamsel}, {60002024, Event},
        {60002031, Raduv},              {60001999, Event},          {60002032, Event},
    };
    for (const auto& [subject, reason] : cases) EXPECT_EQ(Messenger::LocaleToGetReason(subject), reason) << subject;
}

TEST_F(RecordsTest, TheCatalogueResolvesItsRowsByType) {
    EXPECT_EQ(Item::DataCount(), sheets.items.Count());
    const Ref<Item> bundle = Item::GetData(SampleSheets::Bundle);
    // Asserted, not just expected, because the next lines index the list.
    ASSERT_EQ(bundle->PackageItems().Count(), 2);
    EXPECT_EQ(bundle->PackageItems()[0].item, Item::GetData(SampleSheets::Gold));
    EXPECT_EQ(bundle->PackageItems()[1].amount, 5);
    EXPECT_EQ(bundle->GetSubItem(ItemType::Ticket, 2), (List<Ref<Item>>{Item::GetData(SampleSheets::Ticket)}));
    EXPECT_TRUE(Item::GetData(SampleSheets::Coupon)->IsCurrencyType());
    EXPECT_FALSE(bundle->IsCurrencyType());
    EXPECT_EQ(Item::GetData(SampleSheets::Gold)->GetLocaleName(), 60002200);
    EXPECT_EQ(bundle->GetLocaleName(), 60002501);
    EXPECT_TRUE(Item::GetData(SampleSheets::Cash)->GetSprite());
    // A box names its grade; one without a picture of its own shows the built-in box.
    EXPECT_EQ(Item::GetData(SampleSheets::LockedBox)->GetLocaleName(), 100000);
    const Ref<CdnHelper::CdnSprite> box = Item::GetData(SampleSheets::LockedBox)->GetCdnSprite();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Sprite(), Item::GetData(SampleSheets::LockedBox)->GetSprite());
    // The fashion coupon's amounts all show the coupon; types that are no currency have no picture.
    const Ref<CdnHelper::CdnSprite> coupons = Item::GetCurrencySprite(ItemType::FashionCoupon, 30);
    ASSERT_TRUE(coupons);
    EXPECT_EQ(coupons->Sprite(), Item::GetData(SampleSheets::Coupon)->GetSprite());
    EXPECT_FALSE(Item::GetCurrencySprite(ItemType::Package, 1));
    EXPECT_EQ(Item::GetAssembledItem(SampleSheets::Coupon)->ItemType(), ItemType::FashionCoupon);
    EXPECT_FALSE(Item::GetAssembledItem(999));
}

TEST_F(RecordsTest, AProfileFetchesOnlyWhatItLacks) {
    // Creating the item also stores it under its id, so GetData(77) further down finds this same
    // object.
    const Ref<UserItem> user = UserItem::CreateUserItem(77);
    const auto detail = MakeRef<Domain::Entity::UserDetailEntity>();
    detail->objectId = 77;
    detail->comment = "안녕";
    user->SetFromUserDetail(detail);
    // A detail without its card is fetched again next time.
    EXPECT_FALSE(user->HasState(UserItem::State::ReceiveUserDetail));
    EXPECT_EQ(user->Comment(), "안녕");
    // The cell lists exist although the detail brought no cells.
    ASSERT_EQ(user->Cells().Count(), 4);
    EXPECT_EQ(user->Cells()[0]->Count(), 0);

    detail->user = MakeRef<Domain::Entity::UserManifestEntity>();
    detail->user->nickname = "이웃";
    user->SetFromUserDetail(detail);
    EXPECT_TRUE(user->HasState(UserItem::State::ReceiveUserDetail | UserItem::State::ReceiveManifest));
    EXPECT_EQ(user->NickName(), "이웃");

    // No frame runs between the calls and the checks, so both callbacks have to be answered inside
    // GetData.
    const auto called = MakeRef<List<Ref<UserItem>>>();
    UserItem::GetData(77, UserItem::State::ReceiveUserDetail, [called](Ref<UserItem> got) { called->Add(got); });
    EXPECT_EQ(*called, (List<Ref<UserItem>>{user}));
    // Having the detail is not enough here: the rank statistics are missing too, and as there is
    // no server to fetch them from, the callback gets null.
    UserItem::GetData(77, UserItem::State::ReceiveUserDetail | UserItem::State::ReceiveRankStatistics,
                      [called](Ref<UserItem> got) { called->Add(got); });
    EXPECT_EQ(called->Last(), nullptr);

    // A copy is not stored, and the store keeps the first own profile.
    EXPECT_EQ(UserItem::GetData(77), user);
    EXPECT_NE(UserItem::CreateFakeUserItem(user), user);
    EXPECT_EQ(UserItem::MyUserId(), -1);
    // While nobody is signed in the own id is -1, so a profile with that id counts as the player's
    // own.
    EXPECT_TRUE(UserItem::CreateUserItem(-1)->isMine());
    Domain::Entity::SelfUserEntity self;
    self.objectId = 5;
    UserItem::CreateMyUserItem(self);
    self.objectId = 6;
    UserItem::CreateMyUserItem(self);
    EXPECT_EQ(UserItem::MyUserId(), 5);
    EXPECT_FALSE(user->isMine());
}

TEST_F(RecordsTest, InvitationRewardsAreListedByTheirCount) {
    List<Ref<InviteData>> rows;
    // The codes come unsorted on purpose. Once sorted, index 1 is code 5, whose item 999 is not in
    // the sheets and gives no item info, and index 0 is code 1.
    for (const int64_t code : {10, 1, 5}) {
        const auto row = MakeRef<InviteData>();
        row->code = code;
        row->item = code == 5 ? 999 : SampleSheets::Cash;
        row->quantity = 3;
        rows.Add(row);
    }
    // The rows have to be in their model, keyed by code, before Invite::Open makes the invites
    // from them.
    MVC::Model<int64_t, InviteData>::Open([](const Ref<InviteData>& row) { return row->code; }, rows);
    Invite::Open();
    EXPECT_EQ(Invite::Datas().Map([](const Ref<Invite>& invite) { return invite->Code(); }), (List<int64_t>{1, 5, 10}));
    EXPECT_FALSE(Invite::Datas()[1]->GetItemInfo());
    EXPECT_EQ(Invite::Datas()[0]->GetItemInfo()->Quantity(), 3);
}

}
}
