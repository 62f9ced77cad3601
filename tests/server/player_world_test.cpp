#include <gmock/gmock.h>

#include <set>
#include <source_location>

#include "core/app/build_settings.h"
#include "core/app/versions.h"
#include "core/events/global_event_manager.h"
#include "features/cells/model/cell.h"
#include "features/cells/model/cell_deck.h"
#include "features/cells/model/cell_fusion.h"
#include "features/cells/model/cell_fusion_box.h"
#include "features/cells/model/cell_fusion_gauge.h"
#include "features/cells/model/cell_fusion_point.h"
#include "features/cells/model/cell_item.h"
#include "features/dressroom/model/clothes.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/player/model/account.h"
#include "features/player/model/boxes/parcel_box.h"
#include "features/player/model/boxes/parcel_box_item.h"
#include "features/player/model/boxes/parcel_box_slot.h"
#include "features/player/model/buffs/buff.h"
#include "features/player/model/buffs/buff_item.h"
#include "features/player/model/coupon.h"
#include "features/player/model/daily/attendance.h"
#include "features/player/model/daily/daily_slot.h"
#include "features/player/model/events/event.h"
#include "features/player/model/missions/achieve_mission.h"
#include "features/player/model/obtaining_item.h"
#include "features/player/model/ticket_charger.h"
#include "features/player/model/tutorial_controller.h"
#include "features/player/model/user_item.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/store.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/stage.h"
#include "features/stage/model/token_rules.h"
#include "features/title_lobby/model/messenger.h"
#include "net/api/event_api.h"
#include "net/api/stage_api.h"
#include "net/except_handler.h"
#include "net/net_time.h"
#include "play/rules/skill.h"
#include "runtime/system/program_folder.h"
#include "tests/features/stage/stage_content.h"
#include "tests/server/sample_content_fixture.h"
#include "server/store/database.h"
#include "server/store/holdings.h"
#include "server/store/store.h"

namespace Program::Server {
namespace {

using namespace Model::Service::Content;
namespace Content = Model::Service::Content;
using Core::ExceptHandler;
using Model::Domain::Type::CellDeckSeqType;
using Model::Domain::Type::CellDeckSlotType;
using Model::Domain::Type::ShopType;
using Model::Domain::Type::TutorialCode;
using Model::Service::Content::Account;
using ObtainItemType = ObtainingItem::ObtainItemType;
namespace TokenRules = JWTHelper::TokenRules;

constexpr int64_t FirstStage = 10001;
constexpr int64_t StarterCell = 200001, StarterPair = 200002; // one and two copies beside a new account's deck
constexpr int64_t HairForGold = 1400005;                       // the fashion mall's first piece, for gold
constexpr const char* BoxCoupon = "NUVO2027";                  // a box, locked for an hour

/// The player's whole world as the client works it out, to be compared with what a fresh login brings.
struct World {
    int32_t cash = 0, gold = 0, coupon = 0, ticket = 0, rankTicket = 0;
    List<std::tuple<int64_t, int32_t, int32_t>> cells; // code, level, copies of each owned cell
    List<List<int64_t>> decks;                        // the cell codes of each deck, 0 for an empty slot
    int equippedDeck = -1;
    List<int64_t> clothes;
    List<int64_t> worn;
    List<std::tuple<int64_t, int32_t, int32_t>> stages; // code, missions, score of each played stage
    int32_t tutorial = 0;

    static World OfClient() {
        World world;
        world.cash = Account::Cash();
        world.gold = Account::Gold();
        world.coupon = Account::FashionCoupon();
        world.ticket = Account::Ticket();
        world.rankTicket = Account::RankTicket();
        for (const Ref<CellItem>& cell : CellItem::Datas()) {
            if (cell->IsOwned()) world.cells.Add({cell->Code(), cell->Level(), cell->Count()});
        }
        world.cells.Sort();
        for (int deck = 0; deck < CellDeck::DataCount(); ++deck) {
            const Ref<CellDeck> found = CellDeck::GetData(static_cast<CellDeckSeqType>(deck));
            if (!found) continue;
            List<int64_t> codes;
            for (int slot = 1; slot <= 4; ++slot) {
                const Ref<CellItem> cell = found->GetSlot(static_cast<CellDeckSlotType>(slot));
                codes.Add(cell ? cell->Code() : 0);
            }
            world.decks.Add(codes);
            if (found == CellDeck::EquippedDeck()) world.equippedDeck = deck;
        }
        for (const Ref<ClothesItem>& item : ClothesItem::Datas()) world.clothes.Add(item->Code());
        world.clothes.Sort();
        world.worn = ClothesSlot::GetSelectedSlot(true)->GetEquippedClothesCodes();
        for (const Ref<StageItem>& stage : StageItem::Datas()) {
            if (stage->Score() > 0) world.stages.Add({stage->Code(), stage->MissionClear(), stage->Score()});
        }
        for (int code = 0; code <= static_cast<int>(TutorialCode::EnumEnd); ++code) {
            if (TutorialController::IsCleared(static_cast<TutorialCode>(code))) world.tutorial |= 1 << code;
        }
        return world;
    }

    bool operator==(const World&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const World& w) {
        out << w.cash << " cash, " << w.gold << " gold, " << w.coupon << " coupons, " << w.ticket << " tickets, "
            << w.rankTicket << " rank tickets; cells";
        for (const auto& [code, level, count] : w.cells) out << " " << code << ":" << level << "x" << count;
        out << "; decks";
        for (const auto& deck : w.decks) out << " " << ::testing::PrintToString(deck);
        out << " (" << w.equippedDeck << "); clothes " << ::testing::PrintToString(w.clothes) << " wearing "
            << ::testing::PrintToString(w.worn) << "; stages";
        for (const auto& [code, missions, score] : w.stages) out << " " << code << ":" << missions << "/" << score;
        return out << "; tutorial " << w.tutorial;
    }
};

/// A new player's first hour on the sample content, through the models alone, against the stand-in that plays by the
/// same content. The test plays the screens' part: it pops what the models push and applies the reveals.
class PlayerWorldTest : public SampleContentTest {
protected:
    PlayerWorldTest() {
        // A day on which the sample's attendance board runs.
        clock->SetUtcNow(DateTime(2027, 3, 15, 3));
        OpenPlayer();
    }

    ~PlayerWorldTest() override { ClosePlayer(); }

    /// The player's services, in the order in which the game opens them.
    static void OpenPlayer() {
        Account::Open();
        TicketCharger::Open();
        CellItem::Open();
        CellDeck::Open();
        CellFusionBox::Open();
        CellFusionPoint::Open();
        CellFusionGauge::Open();
        CellFusion::Open();
        ParcelBox::Open();
        ParcelBoxItem::Open();
        ParcelBoxSlot::Open();
        Buff::Open();
        BuffItem::Open();
        Clothes::Open();
        ClothesItem::Open();
        ClothesSlot::Open();
        ShopItem::Open();
        ShopClothes::Open();
        DailySlot::Open();
        DailySlotItem::Open();
        Content::Store::Open();
        Content::Event::Open();
        Attendance::Open();
        Messenger::Open();
        ObtainingItem::Open();
        UserItem::Open();
        AchieveMission::Open();
        Coupon::Open();
        TutorialController::Open();
    }

    static void ClosePlayer() {
        TutorialController::Close();
        Coupon::Close();
        AchieveMission::Close();
        UserItem::Close();
        ObtainingItem::Close();
        Messenger::Close();
        Attendance::Close();
        Content::Event::Close();
        Content::Store::Close();
        DailySlotItem::Close();
        DailySlot::Close();
        ShopClothes::Close();
        ShopItem::Close();
        ClothesSlot::Close();
        ClothesItem::Close();
        Clothes::Close();
        BuffItem::Close();
        Buff::Close();
        ParcelBoxSlot::Close();
        ParcelBoxItem::Close();
        ParcelBox::Close();
        CellFusion::Close();
        CellFusionGauge::Close();
        CellFusionPoint::Close();
        CellFusionBox::Close();
        CellDeck::Close();
        CellItem::Close();
        TicketCharger::Close();
        Account::Close();
    }

    /// Runs frames until the callback that `start` was given has been called, and gives its first value.
    template <class Result, class... More, class Start>
    Result Await(Start&& start, std::source_location where = std::source_location::current()) {
        std::optional<Result> got;
        start(Delegate<void(Result, More...)>([&got](Result result, More...) { got = result; }));
        EXPECT_TRUE(FramesUntil([&] { return got.has_value(); })) << "no answer to the call of line " << where.line();
        return got.value_or(Result{});
    }

    /// Signs in with the saved login and loads what the lobby shows, as the login sequence does.
    void SignIn() {
        ASSERT_EQ(Await<Account::HttpResult>([](auto done) { Account::Login(nullptr, done); }),
                  Account::HttpResult::Success);
        TutorialController::UpdateAllStatus();
        ASSERT_EQ(Await<CellItem::HttpResult>(&CellItem::GetCells), CellItem::HttpResult::OK);
        ASSERT_EQ(Await<CellDeck::HttpResult>(&CellDeck::GetDecks), CellDeck::HttpResult::OK);
        ASSERT_EQ(Await<ClothesItem::HttpResult>(&ClothesItem::HttpGetOwnedClothesList), ClothesItem::HttpResult::OK);
        ASSERT_EQ(Await<ClothesSlot::HttpResult>(&ClothesSlot::HttpGetClothesSlotList), ClothesSlot::HttpResult::OK);
        ASSERT_EQ(Await<ParcelBoxItem::HttpResult>(&ParcelBoxItem::HttpGetBoxes), ParcelBoxItem::HttpResult::OK);
        ASSERT_EQ(Await<BuffItem::HttpResult>(&BuffItem::HttpGetFreeOpenCount), BuffItem::HttpResult::OK);
        ASSERT_EQ(Await<ChapterItem::HttpResult>(&ChapterItem::HttpGetMyChapterData), ChapterItem::HttpResult::OK);
        ASSERT_EQ(Await<ChapterItem::HttpResult>([](auto done) { ChapterItem::HttpGetScoresTogether(1, done); }),
                  ChapterItem::HttpResult::OK);
        Core::NetTime::Resync({});
        ASSERT_TRUE(FramesUntil([] { return Core::NetTime::IsSynced(); }));
    }

    /// As a restart of the game does: every service of the player afresh, and a new login.
    void SignInAfresh() {
        ClosePlayer();
        OpenPlayer();
        ReopenStageProgress();
        SignIn();
    }

    /// Time passes with the game running: the app steps the server clock, the ticket charger and the box timer each
    /// frame.
    void PassTime(TimeSpan span) {
        clock->Advance(span);
        for (int frame = 0; frame < 60; ++frame) {
            Frame();
            Core::NetTime::Update();
            TicketCharger::Update();
            ParcelBoxItem::Update();
        }
    }

    /// The reveal of an opened box: what came out of it, applied as the screen shows it.
    static Ref<ObtainingItem::ObtainTransaction> PopBoxContents() {
        EXPECT_EQ(ObtainingItem::StackCount(), 1);
        const Ref<ObtainingItem::ObtainTransaction> pushed = ObtainingItem::Pop();
        if (!pushed || pushed->Get(ObtainItemType::ParcelBox).IsEmpty()) return nullptr;
        const auto box = pushed->Get(ObtainItemType::ParcelBox)[0].As<ObtainingItem::ObtainParcelBox>();
        return box ? box->openResult : nullptr;
    }

    /// The rewards of every message in the mailbox, taken one by one.
    void TakeAllMail() {
        std::optional<Ref<List<Ref<Message>>>> listed;
        Messenger::HttpGetMessages([&](Messenger::HttpResult, Any messages) {
            listed = messages.As<Ref<List<Ref<Message>>>>();
        });
        ASSERT_TRUE(FramesUntil([&] { return listed.has_value(); }));
        ASSERT_TRUE(*listed);
        // Taking a message takes it off the list.
        List<int64_t> ids;
        for (const Ref<Message>& message : **listed) ids.Add(message->InstanceId());
        for (const int64_t id : ids) {
            ASSERT_EQ((Await<Messenger::HttpResult, Any>([id](auto done) { Messenger::HttpTake(id, done); })),
                      Messenger::HttpResult::OK);
            while (ObtainingItem::StackCount() > 0) ObtainingItem::Pop();
        }
    }

    std::string PlayToken(int64_t session, int64_t window, const std::string& seed) {
        const std::string payload = Json::Object({{"iss", "production"}, {"sub", "Stage"}, {"so", session},
                                                  {"s", 1000}, {"mv", Json::Array({0, 0, 0})}, {"gg", 0}})
                                        .ToString();
        return TokenRules::Sign(R"({"alg":"HS256","typ":"JWT"})", payload, TokenRules::SigningKey(seed, window));
    }

    /// The stand-in's answer to a result token sent as it stands.
    int32_t SendResult(const std::string& token) {
        const auto reply = MakeRef<Reply<Ref<Model::Domain::Entity::StageGameSessionEntity>>>();
        ExceptHandler::ClearHandledApiCodes();
        ExceptHandler::SetHandledApiCode(ApiCode::INVALID_GAME_SESSION);
        ExceptHandler::SetHandledApiCode(ApiCode::NOT_EXISTS_GAME_SESSION);
        Model::Service::Api::Http::Stage::Complete(token, reply->Typed());
        return ClientTest::Await(reply)->status.value_or(0);
    }

};

TEST_F(PlayerWorldTest, ANewPlayersFirstHourEndsWithTheServerAgreeingOnEverything) {
    ASSERT_EQ(Await<Account::HttpResult>([](auto done) { Account::CreateNewAccount("첫걸음", done); }),
              Account::HttpResult::Success);
    SignIn();
    const World start = World::OfClient();
    EXPECT_EQ(start.tutorial, 1 << static_cast<int>(TutorialCode::CREATE_ACCOUNT));
    ASSERT_EQ(start.decks.Count(), 1);
    EXPECT_EQ(start.equippedDeck, 0);
    EXPECT_THAT(start.decks[0], ::testing::Each(::testing::Ne(0)));
    std::set<int32_t> groups;
    for (const int64_t code : start.decks[0]) groups.insert(CellItem::GetData(code)->Cell()->Skill()->Group());
    EXPECT_EQ(groups.size(), 4u) << "the deck's cells are of four skill groups";
    EXPECT_THAT(start.cells, ::testing::IsSupersetOf({std::tuple<int64_t, int32_t, int32_t>{StarterCell, 1, 1},
                                                      std::tuple<int64_t, int32_t, int32_t>{StarterPair, 1, 2}}));
    EXPECT_GE(start.cash, 13);
    EXPECT_GE(start.gold, 300 + CellItem::GetData(start.decks[0][0])->GetCost());

    // The tutorial's box, which only the device opens: its cells were the starter copies all along, its gold the
    // server adds once the step is cleared.
    const Ref<ParcelBoxItem> tutorialBox = ParcelBoxItem::CreateItem_Dummy();
    ASSERT_EQ(Await<ParcelBoxItem::HttpResult>(
                  [](auto done) { ParcelBoxItem::HttpOpen(ParcelBoxItem::DummyObjectId, false, done); }),
              ParcelBoxItem::HttpResult::OK);
    ObtainingItem::AddToClient(PopBoxContents());
    TutorialController::SetCleared(TutorialCode::OPEN_CELL_PACK);
    EXPECT_EQ(Account::Gold(), start.gold + ParcelBox::TutorialBoxGold);

    // A stage cleared with every mission: score, combo and misses.
    ASSERT_EQ(Await<StageItem::HttpResult>([](auto done) { StageItem::HttpStart(FirstStage, done); }),
              StageItem::HttpResult::OK);
    const int64_t session = StageItem::Session()->objectId;
    ASSERT_EQ((Await<StageItem::HttpResult, StageItem::ObtainTransaction>([](auto done) {
                  StageItem::HttpComplete(41000, {41000, 35, 2}, 0, done);
              })),
              StageItem::HttpResult::OK);
    EXPECT_EQ(StageItem::GetData(FirstStage)->MissionClear(), StageItem::AchieveAll);
    while (ObtainingItem::StackCount() > 0) ObtainingItem::Pop();
    // The first clear won the chapter's timed box.
    ASSERT_EQ(ParcelBoxItem::DataCount(), 1);
    const int64_t wonBox = ParcelBoxSlot::Get(0)->ObjectId();

    // The played result again, a forged one and one signed with a key that is not the game's are all refused.
    const auto& settings = Model::Service::BuildSettings::Current();
    const int64_t window = TokenRules::WindowOf(server.Clock().NowMs(), settings.tokenWindowMs);
    EXPECT_EQ(SendResult(PlayToken(session, window, settings.tokenSeed)), ApiCode::NOT_EXISTS_GAME_SESSION);
    ASSERT_EQ(Await<StageItem::HttpResult>([](auto done) { StageItem::HttpStart(FirstStage, done); }),
              StageItem::HttpResult::OK);
    const int64_t open = StageItem::Session()->objectId;
    std::string forged = PlayToken(open, window, settings.tokenSeed);
    forged[forged.find('.') + 6] ^= 1;
    EXPECT_EQ(SendResult(forged), ApiCode::INVALID_GAME_SESSION);
    EXPECT_EQ(SendResult(PlayToken(open, window, "someone else's seed")), ApiCode::INVALID_GAME_SESSION);

    // A box from a coupon, through the mailbox; unlocked by waiting out its hour, and revealed.
    ASSERT_EQ(Await<Coupon::Result>([](auto done) { Coupon::Use(BoxCoupon, done); }), Coupon::Result::OK);
    TakeAllMail();
    ASSERT_EQ(ParcelBoxItem::DataCount(), 2);
    int64_t box = -1;
    for (int slot = 0; slot < ParcelBoxSlot::MaxCount(); ++slot) {
        const Ref<ParcelBoxItem> held = ParcelBoxSlot::Get(slot);
        if (held && held->ObjectId() != wonBox) box = held->ObjectId();
    }
    ASSERT_NE(box, -1);
    ASSERT_EQ(Await<ParcelBoxItem::HttpResult>([box](auto done) { ParcelBoxItem::HttpUnpack(box, done); }),
              ParcelBoxItem::HttpResult::OK);
    PassTime(TimeSpan::FromMinutes(61));
    ASSERT_EQ(Await<ParcelBoxItem::HttpResult>([box](auto done) { ParcelBoxItem::HttpOpen(box, false, done); }),
              ParcelBoxItem::HttpResult::OK);
    const Ref<ObtainingItem::ObtainTransaction> contents = PopBoxContents();
    ASSERT_TRUE(contents);
    EXPECT_FALSE(contents->Get(ObtainItemType::Cell).IsEmpty());
    ObtainingItem::AddToClient(contents);

    // A cell of the deck one level up, then the two starter cells fused; the mix screen resets what it fed in.
    const int64_t upgraded = start.decks[0][0];
    ASSERT_EQ(Await<CellItem::HttpResult>([upgraded](auto done) { CellItem::Upgrade(upgraded, done); }),
              CellItem::HttpResult::OK);
    EXPECT_EQ(CellItem::GetData(upgraded)->Level(), 2);
    const List<int64_t> fed{StarterCell, StarterPair};
    ASSERT_EQ((Await<CellFusion::HttpResult, Ref<CellFusionBox>>(
                  [&fed](auto done) { CellFusion::HttpFusion(fed, done); })),
              CellFusion::HttpResult::OK);
    const Ref<ObtainingItem::ObtainTransaction> mixed = PopBoxContents();
    ASSERT_TRUE(mixed);
    ASSERT_TRUE(CellItem::SetInitItems(fed));
    ObtainingItem::AddToClient(mixed);

    // Clothes bought for gold, stored as the second outfit and worn.
    ASSERT_EQ(Await<Content::Store::HttpResult>([](auto done) { Content::Store::HttpPurchase(HairForGold, ShopType::Clothes, done); }),
              Content::Store::HttpResult::OK);
    while (ObtainingItem::StackCount() > 0) ObtainingItem::Pop();
    const int64_t hair = ShopClothes::GetData(HairForGold)->Clothes()->Code();
    ASSERT_TRUE(ClothesItem::HasData(hair));
    ClothesSlot::PartsItems wearing;
    wearing.CopyFrom(ClothesSlot::GetSelectedSlot(true)->PartsItem());
    wearing.ProcessPuttingOn(Clothes::GetData(hair));
    const int sequence = ClothesSlot::GetSelectedSequence() + 1;
    ASSERT_EQ(Await<ClothesSlot::HttpResult>(
                  [sequence, &wearing](auto done) { ClothesSlot::HttpClothesList(sequence, wearing, done); }),
              ClothesSlot::HttpResult::OK);
    ASSERT_EQ(Await<ClothesSlot::HttpResult>([sequence](auto done) { ClothesSlot::HttpApply(sequence, done); }),
              ClothesSlot::HttpResult::OK);
    EXPECT_THAT(ClothesSlot::GetSelectedSlot(true)->GetEquippedClothesCodes(), ::testing::Contains(hair));

    // Today's attendance, whose reward waits in the mailbox with the welcome gift.
    ASSERT_EQ((Await<Attendance::HttpResult, Any>(&Attendance::HttpAttend)), Attendance::HttpResult::OK);
    TakeAllMail();
    EXPECT_EQ(host->dialogs, 0);

    const World played = World::OfClient();
    SignInAfresh();
    EXPECT_EQ(World::OfClient(), played);

    // What others see of the player: the deck in use and the outfit worn.
    const auto profile = MakeRef<Reply<Ref<Model::Domain::Entity::UserDetailEntity>>>();
    Model::Service::Api::Http::Account::GetUserDetail(UserItem::MyUserId(), profile->Typed());
    const Ref<Model::Domain::Entity::UserDetailEntity> detail = ClientTest::Await(profile)->value;
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->cell1);
    EXPECT_EQ(detail->cell1->cellId, played.decks[0][0]);
    EXPECT_EQ(detail->cell1->level, 2);
    ASSERT_TRUE(detail->coordi);
    EXPECT_THAT(ClothesSlot::CreateSlot(detail->coordi.Get())->GetEquippedClothesCodes(), ::testing::Contains(hair));
    EXPECT_EQ(host->dialogs, 0);
}

/// Clothes whose buff lowers a price in gold, and the operation that pays it.
struct DiscountCase {
    const char* nickname;
    int64_t good;
    double fraction;
    bool fusion;
};

TEST_F(PlayerWorldTest, ABuffOfBoughtClothesLowersTheGoldThatTheClientShowsAndTheServerTakes) {
    for (const DiscountCase& discount : {DiscountCase{"강화할인", 1400014, 0.2, false},
                                         DiscountCase{"섞기할인", 1400009, 0.1, true}}) {
        SCOPED_TRACE(discount.nickname);
        ASSERT_EQ(Await<Account::HttpResult>([&](auto done) { Account::CreateNewAccount(discount.nickname, done); }),
                  Account::HttpResult::Success);
        SignInAfresh();
        // The tutorial box's gold, so that the clothes and the operation are both within reach.
        TutorialController::SetCleared(TutorialCode::OPEN_CELL_PACK);
        SignInAfresh();
        const List<int64_t> fed{StarterCell, StarterPair};
        const auto price = [&] {
            if (!discount.fusion) return CellItem::GetData(StarterPair)->GetCost();
            int32_t points = 0;
            for (const int64_t code : fed) {
                const Ref<CellItem> cell = CellItem::GetData(code);
                points += CellFusion::CalculatePoint(cell->GradeType(), cell->Level(), cell->Count());
            }
            return CellFusion::CalculateData(points)->PlayerPrice();
        };
        const int32_t full = price();

        ASSERT_EQ(Await<Content::Store::HttpResult>(
                      [&](auto done) { Content::Store::HttpPurchase(discount.good, ShopType::Clothes, done); }),
                  Content::Store::HttpResult::OK);
        while (ObtainingItem::StackCount() > 0) ObtainingItem::Pop();
        const int32_t lowered = price();
        EXPECT_EQ(lowered, full - static_cast<int32_t>(full * discount.fraction));
        const int32_t gold = Account::Gold();
        if (discount.fusion) {
            ASSERT_EQ((Await<CellFusion::HttpResult, Ref<CellFusionBox>>(
                          [&fed](auto done) { CellFusion::HttpFusion(fed, done); })),
                      CellFusion::HttpResult::OK);
            ASSERT_TRUE(CellItem::SetInitItems(fed));
            ObtainingItem::AddToClient(PopBoxContents());
        } else {
            ASSERT_EQ(Await<CellItem::HttpResult>([](auto done) { CellItem::Upgrade(StarterPair, done); }),
                      CellItem::HttpResult::OK);
        }
        EXPECT_EQ(Account::Gold(), gold - lowered);
        // The buff runs from when the clothes were bought, so it holds after a fresh login too.
        SignInAfresh();
        EXPECT_EQ(Account::Gold(), gold - lowered);
        Account::ClearAuth();
    }
    EXPECT_EQ(host->dialogs, 0);
}

TEST_F(PlayerWorldTest, TheDailySlotsAreBoughtOnceADayANewDayDealsThemAnewAndTheFreeOneWaitsForItsCoolDown) {
    using Result = Content::Store::HttpResult;
    ASSERT_EQ(Await<Account::HttpResult>([](auto done) { Account::CreateNewAccount("오늘의상품", done); }),
              Account::HttpResult::Success);
    SignIn();
    ASSERT_EQ(Await<Result>([](auto done) { Content::Store::HttpRefreshInfos(true, done); }), Result::OK);
    ASSERT_TRUE(DailySlotItem::GetDataAtIndex(2));
    EXPECT_GT(DailySlotItem::EndAt(), Core::NetTime::Time());
    List<int64_t> today;
    for (int slot = 0; slot < 3; ++slot) {
        const Ref<DailySlotItem> item = DailySlotItem::GetDataAtIndex(slot);
        ASSERT_TRUE(item->GetItem());
        EXPECT_FALSE(item->IsPurchased());
        today.Add(item->GetItem()->Code());
    }
    EXPECT_TRUE(DailySlotItem::GetDataAtIndex(0)->IsFree());

    // Each slot once: paid in its currency, its cell given; a second purchase of a slot is refused.
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(slot);
        const Ref<DailySlotItem> item = DailySlotItem::GetDataAtIndex(slot);
        const int32_t gold = Account::Gold(), cash = Account::Cash();
        const int64_t cell = item->GetItem()->GetCell()->code;
        const int32_t copies = CellItem::GetData(cell)->Count();
        ASSERT_EQ((Await<Result, Ref<ObtainingItem::ObtainTransaction>>(
                      [slot](auto done) { Content::Store::HttpPurchaseDailyItem(slot, done); })),
                  Result::OK);
        while (ObtainingItem::StackCount() > 0) ObtainingItem::Pop();
        EXPECT_EQ(CellItem::GetData(cell)->Count(), copies + 1);
        const int32_t price = item->IsFree() ? 0 : item->Price();
        EXPECT_EQ(Account::Gold(), gold - (item->GetCurrencyType() == DailySlot::CurrencyType::Gold ? price : 0));
        EXPECT_EQ(Account::Cash(), cash - (item->GetCurrencyType() == DailySlot::CurrencyType::Cash ? price : 0));
        EXPECT_EQ((Await<Result, Ref<ObtainingItem::ObtainTransaction>>(
                      [slot](auto done) { Content::Store::HttpPurchaseDailyItem(slot, done); })),
                  Result::PURCHASE_COUNT_LIMIT_REACHED);
    }
    // The bought marks come with the next reading.
    ASSERT_EQ(Await<Result>([](auto done) { Content::Store::HttpRefreshInfos(true, done); }), Result::OK);
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(DailySlotItem::GetDataAtIndex(slot)->IsPurchased());
    const World bought = World::OfClient();
    SignInAfresh();
    EXPECT_EQ(World::OfClient(), bought);

    // Once the day has ended the shop reads the slots again by itself: new cells, the paid ones not bought. The free one
    // stays taken until its cool-down from the last free one ends, which is when the device's countdown ends.
    // (Midday of the game's calendar, so that half a day is a new day while the login still holds.)
    const DateTime freeAgain = Account::NextFreePurchasableAt();
    PassTime(TimeSpan::FromHours(13));
    ASSERT_EQ(Await<Result>([](auto done) { Content::Store::HttpRefreshInfos(false, done); }), Result::OK);
    List<int64_t> tomorrow;
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(DailySlotItem::GetDataAtIndex(slot)->IsPurchased(), slot == 0) << slot;
        tomorrow.Add(DailySlotItem::GetDataAtIndex(slot)->GetItem()->Code());
    }
    EXPECT_NE(tomorrow, today);
    EXPECT_EQ((Await<Result, Ref<ObtainingItem::ObtainTransaction>>(
                  [](auto done) { Content::Store::HttpPurchaseDailyItem(0, done); })),
              Result::PURCHASE_COUNT_LIMIT_REACHED);
    PassTime(freeAgain - Core::NetTime::Time() + TimeSpan::FromMinutes(1));
    SignInAfresh();
    ASSERT_EQ(Await<Result>([](auto done) { Content::Store::HttpRefreshInfos(true, done); }), Result::OK);
    EXPECT_FALSE(DailySlotItem::GetDataAtIndex(0)->IsPurchased());
    EXPECT_EQ((Await<Result, Ref<ObtainingItem::ObtainTransaction>>(
                  [](auto done) { Content::Store::HttpPurchaseDailyItem(0, done); })),
              Result::OK);
    while (ObtainingItem::StackCount() > 0) ObtainingItem::Pop();
    EXPECT_EQ(host->dialogs, 0);
}

TEST_F(PlayerWorldTest, AFreeOpenBuffOpensALockedBoxAtOnceForNothingSoManyTimesADay) {
    ASSERT_EQ(Await<Account::HttpResult>([](auto done) { Account::CreateNewAccount("무료열기", done); }),
              Account::HttpResult::Success);
    SignIn();
    TutorialController::SetCleared(TutorialCode::OPEN_CELL_PACK);
    SignInAfresh();
    constexpr int64_t FreeOpenTop = 1400007;
    ASSERT_EQ(Await<Content::Store::HttpResult>(
                  [](auto done) { Content::Store::HttpPurchase(FreeOpenTop, ShopType::Clothes, done); }),
              Content::Store::HttpResult::OK);
    const Ref<BuffItem> buff = BuffItem::GetBiggestBuffItem(BuffItem::BuffType::StickerPackFreeOpen_X);
    ASSERT_TRUE(buff);
    EXPECT_EQ(BuffItem::GetAvailableFreeOpenCount(buff), 1);

    ASSERT_EQ(Await<Coupon::Result>([](auto done) { Coupon::Use(BoxCoupon, done); }), Coupon::Result::OK);
    TakeAllMail();
    ASSERT_EQ(ParcelBoxItem::DataCount(), 1);
    const int64_t box = ParcelBoxSlot::Get(0)->ObjectId();
    const int32_t cash = Account::Cash();
    ASSERT_EQ(Await<ParcelBoxItem::HttpResult>([box](auto done) { ParcelBoxItem::HttpOpen(box, true, done); }),
              ParcelBoxItem::HttpResult::OK);
    BuffItem::UseAvailableBuff(BuffItem::BuffType::StickerPackFreeOpen_X);
    ObtainingItem::AddToClient(PopBoxContents());
    EXPECT_EQ(Account::Cash(), cash);
    EXPECT_EQ(BuffItem::GetAvailableFreeOpenCount(buff), 0);

    // The server counts the free open too, so that a fresh login knows it is used up today.
    SignInAfresh();
    EXPECT_EQ(Account::Cash(), cash);
    EXPECT_EQ(BuffItem::GetAvailableFreeOpenCount(
                  BuffItem::GetBiggestBuffItem(BuffItem::BuffType::StickerPackFreeOpen_X)),
              0);
    EXPECT_EQ(host->dialogs, 0);
}

TEST_F(PlayerWorldTest, NoEventRunsSoTheStatusIsEmptyAndNoRewardIsGiven) {
    ASSERT_EQ(Await<Account::HttpResult>([](auto done) { Account::CreateNewAccount("이벤트", done); }),
              Account::HttpResult::Success);
    SignIn();
    ASSERT_EQ(Await<Content::Event::HttpResult>(&Content::Event::HttpGetStatus), Content::Event::HttpResult::OK);
    const auto reply = MakeRef<Reply<bool>>();
    ExceptHandler::ClearHandledApiCodes();
    ExceptHandler::SetHandledApiCode(ApiCode::BAD_REQUEST);
    Model::Service::Api::Http::Event::TakeReward(1, reply->Plain());
    EXPECT_EQ(ClientTest::Await(reply)->status, ApiCode::BAD_REQUEST);
    EXPECT_EQ(server.CarriedOut("Event/getStatus"), 1);
}

class ShopPurchaseTest : public PlayerWorldTest {
protected:
    static constexpr int64_t WeekOfTickets = 1500203; // cash 60: 1,000 gold and 5 tickets, then 2 tickets a day for 7 days
    static constexpr int64_t GoldItem = 1, TicketItem = 3, InstalmentTicket = 5;
    static constexpr int32_t InstalmentDays = 7;
    using Result = Content::Store::HttpResult;
    using Letter = std::pair<int64_t, int32_t>;

    void NewSignedInPlayer(const std::string& name) {
        ASSERT_EQ(Await<Account::HttpResult>([name](auto done) { Account::CreateNewAccount(name, done); }),
                  Account::HttpResult::Success);
        SignIn();
        ASSERT_EQ(Await<Result>([](auto done) { Content::Store::HttpRefreshInfos(true, done); }), Result::OK);
        player = server.Store().InTransaction([&name](Database& db) {
            Statement row = db.Prepare("SELECT id FROM users WHERE nickname = ?");
            row.BindAll(name).Step();
            return row.Integer(0);
        });
    }
    void GiveOnServer(int64_t item, int32_t quantity) {
        server.Store().InTransaction([&](Database& db) {
            Holdings::Give(db, server.Rules(), player, item, quantity,
                           Model::Domain::Type::ItemTransactionTagType::EARN_ITEM_FROM_MESSAGE,
                           Core::NetTime::TimeMs());
        });
    }
    Result Buy(int64_t shopId) {
        return Await<Result>([shopId](auto done) { Content::Store::HttpPurchase(shopId, ShopType::Item, done); });
    }
    /// The waiting letters as the mailbox lists them: (item, quantity) of each.
    List<Letter> Letters() {
        std::optional<Ref<List<Ref<Message>>>> listed;
        Messenger::HttpGetMessages([&](Messenger::HttpResult, Any messages) {
            listed = messages.As<Ref<List<Ref<Message>>>>();
        });
        EXPECT_TRUE(FramesUntil([&] { return listed.has_value(); }));
        List<Letter> letters;
        if (listed && *listed) {
            for (const Ref<Message>& message : **listed) letters.Add({message->ItemId(), message->Quantity()});
        }
        return letters;
    }

    int64_t player = 0;
};

TEST_F(ShopPurchaseTest, APackageIsMailedAndItsInstalmentPaysOneLetterADayForItsDays) {
    NewSignedInPlayer("꾸러미");
    TakeAllMail();
    GiveOnServer(2, 100);
    SignInAfresh();
    const int32_t cash = Account::Cash(), gold = Account::Gold();
    while (ObtainingItem::StackCount() > 0) ObtainingItem::Pop();

    // Only the payment comes back: the goods wait in the mailbox, the instalment's first day among them.
    ASSERT_EQ(Buy(WeekOfTickets), Result::OK);
    ASSERT_EQ(ObtainingItem::StackCount(), 1);
    const Ref<ObtainingItem::ObtainTransaction> pushed = ObtainingItem::Pop();
    EXPECT_FALSE(pushed->Contains(ObtainItemType::Gold));
    EXPECT_FALSE(pushed->Contains(ObtainItemType::Ticket));
    EXPECT_EQ(Account::Cash(), cash - 60);
    EXPECT_EQ(Account::Gold(), gold);
    EXPECT_THAT(Letters(), ::testing::UnorderedElementsAre(Letter{GoldItem, 1000}, Letter{TicketItem, 5},
                                                          Letter{InstalmentTicket, 2}));

    // Bought again while it runs: refused before anything is taken or sent.
    EXPECT_EQ(Buy(WeekOfTickets), Result::ALREADY_EXISTS_SAME_DAILY_INSTALLMENTS);
    EXPECT_EQ(Account::Cash(), cash - 60);
    TakeAllMail();
    EXPECT_TRUE(Letters().IsEmpty());

    // A letter a day of the calendar, seen at the next login; days missed are made up at once, and none comes past
    // the last.
    const auto later = [this](int days) {
        PassTime(TimeSpan::FromDays(days));
        SignInAfresh();
    };
    later(1);
    EXPECT_EQ(Letters(), (List<Letter>{{InstalmentTicket, 2}}));
    TakeAllMail();
    later(10);
    EXPECT_EQ(Letters().Count(), InstalmentDays - 2);
    TakeAllMail();
    later(1);
    EXPECT_TRUE(Letters().IsEmpty());
    SignInAfresh();
    EXPECT_EQ(Account::Gold(), gold + 1000);

    // Its days done, the good's own limit of one holds.
    EXPECT_EQ(Buy(WeekOfTickets), Result::PURCHASE_COUNT_LIMIT_REACHED);
    EXPECT_EQ(host->dialogs, 0);
}

TEST_F(ShopPurchaseTest, TheFreeDailySlotsCountdownComesBackWithTheNextLogin) {
    NewSignedInPlayer("무료셀");
    ASSERT_TRUE(DailySlotItem::GetDataAtIndex(0) && DailySlotItem::GetDataAtIndex(0)->IsFree());
    EXPECT_LE(Account::NextFreePurchasableAt(), Core::NetTime::Time());
    const DateTime bought = Core::NetTime::Time();
    for (int slot : {0, 1}) {
        ASSERT_EQ((Await<Result, Ref<ObtainingItem::ObtainTransaction>>(
                      [slot](auto done) { Content::Store::HttpPurchaseDailyItem(slot, done); })),
                  Result::OK);
        while (ObtainingItem::StackCount() > 0) ObtainingItem::Pop();
        // The paid slot bought later leaves the free one's time as it was.
        PassTime(TimeSpan::FromHours(2));
    }
    SignInAfresh();
    const TimeSpan left = Account::NextFreePurchasableAt() - bought;
    EXPECT_GE(left.TotalHours(), 24.0);
    EXPECT_LE(left.TotalHours(), 24.0 + 1.0 / 60);
}


}
}
