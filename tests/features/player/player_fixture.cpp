/*
 * Builds the sheets of a small game, writes them as the content tree that the server reads, opens
 * the same rows as the client's stores, and runs the player's services on top. Setting up goes
 * from the core services through the stores to the content services, since each layer uses the one
 * before. The helpers turn calls with callbacks into plain results by running frames until the
 * answer comes. Tests with a clock add a time source and alarms above all this and remove them
 * first.
 */
#include "tests/features/player/player_fixture.h"

#include "content/domain/code/config_code.h"
#include "content/pipeline/sheet_file.h"
#include "content/services/config.h"
#include "core/app/alarm.h"
#include "core/app/build_settings.h"
#include "core/app/game_clock.h"
#include "core/app/versions.h"
#include "core/data/model.h"
#include "runtime/system/file.h"

namespace Program::Model::Service::Content {

namespace {

namespace ConfigCode = Domain::Code::ConfigCode;

// What option holds depends on the type: a package lists pairs of item code and quantity, so
// Bundle gives 500 gold and 5 tickets, while a box item names its row in the box sheet, so
// LockedBox leads to box 1.
Ref<ItemData> ItemRow(int64_t code, ItemType type, List<int64_t> option = {}) {
    const auto row = MakeRef<ItemData>();
    row->code = code;
    row->type = type;
    row->option = std::move(option);
    return row;
}

Ref<GameConfigData> ConfigRow(int64_t code, int32_t value) {
    const auto row = MakeRef<GameConfigData>();
    row->code = code;
    row->integerValue = value;
    return row;
}

template <class Row>
Json Plain(const List<Ref<Row>>& rows) {
    Json array = Json::Array();
    for (const Ref<Row>& row : rows) array.Add(row->ToJson());
    return array;
}

// The code is the key, so it has to be unique within a sheet.
template <class Row>
void OpenStore(const List<Ref<Row>>& rows) {
    MVC::Model<int64_t, Row>::Open([](const Ref<Row>& row) { return row->code; }, rows);
}

}

SampleSheets SampleSheets::Make() {
    SampleSheets sheets;
    sheets.items = {ItemRow(Gold, ItemType::Gold),
                    ItemRow(Cash, ItemType::Cash),
                    ItemRow(Ticket, ItemType::Ticket, {1}),
                    ItemRow(RankTicket, ItemType::RankTicket, {1}),
                    ItemRow(Coupon, ItemType::FashionCoupon),
                    ItemRow(Bundle, ItemType::Package, {Gold, 500, Ticket, 5}),
                    ItemRow(LockedBox, ItemType::ParcelBox, {1}),
                    ItemRow(OpenBox, ItemType::ParcelBox, {2})};
    const auto box = [](int64_t code, int32_t lockMinutes, int32_t gold) {
        const auto row = MakeRef<ParcelBoxData>();
        row->code = code;
        row->lockMinutes = lockMinutes;
        row->normalCellQuantity = 2;
        row->goldQuantity = gold;
        return row;
    };
    sheets.boxes = {box(1, 60, LockedBoxGold), box(2, 0, 100)};
    // Both missions share the type and a value of 1; they differ in their reward, the daily flag
    // and the option that follows from it.
    const auto mission = [](int64_t code, bool daily, int64_t item, int32_t quantity) {
        const auto row = MakeRef<AchieveMissionData>();
        row->code = code;
        row->type = Domain::Type::AchieveType::StageClearParcelBoxOpen;
        row->value = 1;
        row->rewardItem = item;
        row->rewardQuantity = quantity;
        row->daily = daily;
        row->option = daily ? 0 : 1;
        return row;
    };
    const auto board = MakeRef<Domain::Asset::AttendanceData>();
    board->code = Board;
    board->startAt = 0;
    board->endAt = 4102444800000; // 2100
    // The row has a separate field for each step, so these pointers let one loop fill all seven.
    // Both arrays must keep the same order: step 0 writes 10 to quantity1 and step 6 writes 70 to
    // quantity7.
    int64_t* items[] = {&board->rewardItem1, &board->rewardItem2, &board->rewardItem3, &board->rewardItem4,
                        &board->rewardItem5, &board->rewardItem6, &board->rewardItem7};
    int32_t* quantities[] = {&board->quantity1, &board->quantity2, &board->quantity3, &board->quantity4,
                             &board->quantity5, &board->quantity6, &board->quantity7};
    for (int step = 0; step < 7; ++step) {
        *items[step] = Gold;
        *quantities[step] = (step + 1) * 10;
    }
    sheets.attendances = {board};
    sheets.missions = {mission(DailyMission, true, Gold, DailyMissionGold),
                       mission(LimitedMission, false, Cash, LimitedMissionCash)};
    const auto reward = MakeRef<InviteData>();
    reward->code = 1;
    reward->item = Bundle;
    reward->quantity = 1;
    sheets.invites = {reward};
    sheets.config = {ConfigRow(ConfigCode::INIT_DIAMOND, StartCash),
                     ConfigRow(ConfigCode::INIT_GOLD, StartGold),
                     ConfigRow(ConfigCode::INIT_TICKET, StartTickets),
                     ConfigRow(ConfigCode::WELCOME_GIFT_QUANTITY, WelcomeCash),
                     ConfigRow(ConfigCode::NICKNAME_CHANGE_JEWEL_PRICE, RenamePrice),
                     ConfigRow(ConfigCode::MAX_TICKET_CHARGE, 10),
                     ConfigRow(ConfigCode::TICKET_CHARGE_PERIOD_IN_SECONDS, 600),
                     ConfigRow(ConfigCode::MAX_PARCEL_BOX_COUNT, BoxSlots),
                     ConfigRow(ConfigCode::IMMEDIATELY_BOX_OPEN_CASH_PER_MINUTES, BoxCashPerMinutes)};
    return sheets;
}

// The configuration is written as plain JSON, the other sheets encrypted with the key of the
// current build settings, so a reader needs the same settings.
void SampleSheets::Write(const std::filesystem::path& contentFolder) const {
    File::WriteAtomic(contentFolder / "builtin/Data/Config.Comm.json", Plain(config).ToString());
    const std::string& key = BuildSettings::Current().SheetKey();
    List<std::pair<std::string, std::string>> sheetFiles = {{"itemdata", Plain(items).ToString()},
                                                            {"invitedata", Plain(invites).ToString()},
                                                            {"parcelboxdata", Plain(boxes).ToString()},
                                                            {"achievemissiondata", Plain(missions).ToString()},
                                                            {"attendancedata", Plain(attendances).ToString()}};
    // Extra sheets go through the same loop; one that reuses a name from above is written later to
    // the same path.
    sheetFiles.AddRange(extraSheets);
    Json list = Json::Object();
    for (const auto& [name, plain] : sheetFiles) {
        File::WriteAtomic(contentFolder / ("data/client/common/1/" + name + ".json"), SheetFile::Encrypt(plain, key));
        list.Set(name, 1);
    }
    // Written last, from the names the loop has just handled, so the list names no sheet whose
    // file is still to come.
    File::WriteAtomic(contentFolder / "bundle/common.json", list.ToString());
}

// Leaves extraSheets out, as they are only names and JSON text without a row type. A test that
// adds some has to open their stores itself.
void SampleSheets::Open() const {
    OpenStore(items);
    OpenStore(invites);
    OpenStore(boxes);
    OpenStore(missions);
    OpenStore(attendances);
    OpenStore(config);
}

// Login starts as soon as Logout returns. Every result but Success counts as Failed, and the
// enum's name keeps the exact reason. The callback is captured by value because the answer may
// come after this method has returned.
void PlayerHost::Relogin(AccountCallback callback) {
    Account::Logout(nullptr);
    Account::Login(nullptr, [callback](Account::HttpResult result) {
        callback({result == Account::HttpResult::Success ? AccountResult::Kind::Success : AccountResult::Kind::Failed,
                  EnumName(result)});
    });
}

void PlayerHost::UpdateAccessToken(AccountCallback callback) {
    Account::UpdateAccessToken([callback](Account::HttpResult result) {
        callback({result == Account::HttpResult::Success ? AccountResult::Kind::Success : AccountResult::Kind::Failed,
                  EnumName(result)});
    });
}

// Make takes no folder, so its address selects the constructor for sheet makers, not the one for a
// ContentWriter.
PlayerTest::PlayerTest() : PlayerTest(&SampleSheets::Make) {}

PlayerTest::PlayerTest(const ContentWriter& moreContent) : PlayerTest(&SampleSheets::Make, moreContent) {}

// The base is constructed before the sheets member exists, so the writer makes its own set and the
// member gets a second one. Therefore make has to give the same rows each time, or client and
// server would disagree.
PlayerTest::PlayerTest(const std::function<SampleSheets()>& make, const ContentWriter& moreContent)
    : ClientTest([make, moreContent](const std::filesystem::path& folder) {
          make().Write(folder);
          if (moreContent) moreContent(folder);
      }),
      sheets(make()) {
    Versions::Open();
    Core::ExceptHandler::SetHost(host);
    Core::ExceptHandler::Open();
    Core::GlobalEventManager::Open();
    Core::NetTime::Open();
    // The stores must be filled before OpenContent, whose services work from these rows.
    sheets.Open();
    OpenContent();
    TutorialController::Open();
}

PlayerTest::~PlayerTest() {
    TutorialController::Close();
    CloseContent();
    Core::NetTime::Close();
    Core::GlobalEventManager::Close();
    Core::ExceptHandler::Close();
    // Lets go of the host before the member that holds it is destroyed.
    Core::ExceptHandler::SetHost(nullptr);
    Versions::Close();
    // Closes the stores that sheets.Open filled, after the services that use them are gone.
    MVC::ModelDisposer::CloseAll();
}

void PlayerTest::OpenContent() {
    Config::Open();
    Account::Open();
    TicketCharger::Open();
    Item::Open();
    Messenger::Open();
    ObtainingItem::Open();
    UserItem::Open();
    Invite::Open();
}

// The sheet stores stay open, which lets SignInAfresh call OpenContent straight afterwards.
void PlayerTest::CloseContent() { Core::ContentsSingletonDisposer::Run(); }

// A failed ASSERT leaves only this method; the calling test records the failure and runs on.
void PlayerTest::NewPlayer(const std::string& nickname) {
    const auto [created] = Await<Account::HttpResult>(
        [nickname](Account::CallbackDelegate done) { Account::CreateNewAccount(nickname, done); });
    ASSERT_EQ(created, Account::HttpResult::Success);
    // Run takes a plain function pointer, so its lambda may capture nothing. The call above needs
    // the nickname and therefore uses Await.
    ASSERT_EQ(Run([](Account::CallbackDelegate done) { Account::Login(nullptr, done); }), Account::HttpResult::Success);
}

void PlayerTest::SignInAfresh() {
    CloseContent();
    OpenContent();
    // The login has to survive the closing of the services; this checks that the reopened account
    // found it again.
    ASSERT_TRUE(Account::HasAuth());
    ASSERT_EQ(Run([](Account::CallbackDelegate done) { Account::Login(nullptr, done); }), Account::HttpResult::Success);
}

// Signs in to the server directly with the client's saved login, so the record does not come from
// the client's own state. It needs that login, so call it after NewPlayer.
Ref<Server::SelfUserEntity> PlayerTest::ServerRecord() {
    const Ref<AuthProviderData> login = Account::GetAuth();
    const auto created = MakeRef<Server::AuthenticationEntity>();
    created->provider = login->authProvider;
    created->id = login->userId;
    created->password = login->userKey;
    return SignIn(created)->value;
}

Messenger::HttpResult PlayerTest::Take(int64_t messageId) {
    return std::get<0>(Await<Messenger::HttpResult, Any>(
        [messageId](Messenger::Callback done) { Messenger::HttpTake(messageId, done); }));
}

Ref<List<Ref<Message>>> PlayerTest::ListMessages() {
    const auto [result, messages] =
        Await<Messenger::HttpResult, Any>([](Messenger::Callback done) { Messenger::HttpGetMessages(done); });
    // An ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(result, Messenger::HttpResult::OK);
    return messages.As<Ref<List<Ref<Message>>>>();
}

ClockedPlayerTest::ClockedPlayerTest(const std::function<SampleSheets()>& make) : PlayerTest(make) {
    Core::GameClock::SetSource([] { return Core::NetTime::Time(); });
    Alarm::Open();
}

// The source reads NetTime, which the base destructor closes, so it has to be removed here, after
// the alarms that run on it.
ClockedPlayerTest::~ClockedPlayerTest() {
    Alarm::Close();
    Core::GameClock::SetSource(nullptr);
}

void ClockedPlayerTest::SyncTime() {
    const auto synced = MakeRef<Server::Reply<>>();
    Core::NetTime::Resync(synced->Plain());
    // The qualified name is needed because PlayerTest's own Await hides the one of the base class.
    ASSERT_EQ(Server::ClientTest::Await(synced)->status, ApiCode::SUCCESS);
}

// The order matters: syncing carries the moved clock into NetTime, and only then can Update see
// which alarms are due. Updating first would judge them by the old time.
void ClockedPlayerTest::Advance(TimeSpan span) {
    clock->Advance(span);
    SyncTime();
    Alarm::Update();
}

}
