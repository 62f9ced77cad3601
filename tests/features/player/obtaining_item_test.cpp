#include "content/domain/asset/cell_data.h"
#include "core/data/model.h"
#include "tests/features/player/player_fixture.h"

namespace Program::Model::Service::Content {
namespace {

using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::CurrencyType;
using Kind = ObtainingItem::ObtainItemType;
using Transaction = Ref<ObtainingItem::ObtainTransaction>;

/// Rewards without the network: the catalogue of the sample sheets and the account's balances.
class RewardTest : public EngineTest {
protected:
    RewardTest() {
        Core::ExceptHandler::SetHost(host);
        GlobalEventManager::Open();
        sheets.Open();
        Account::Open();
        Item::Open();
        ObtainingItem::Open();
        GlobalEventManager::Regist(Category::UpdateCurrency, CurrencyType::SetRealGold,
                                   [golds = golds](const Core::EventValues& values) {
                                       golds->Add(values[0].As<int32_t>());
                                   });
    }
    ~RewardTest() override {
        Core::ContentsSingletonDisposer::Run();
        GlobalEventManager::Close();
        Core::ExceptHandler::SetHost(nullptr);
        MVC::ModelDisposer::CloseAll();
    }

    /// A reply's item transaction of these records; counted when a login has brought its balances already.
    static Core::Web::HttpSpm Spm(std::string_view records, bool counted = false) {
        Core::Web::HttpSpm spm;
        spm.action = SpmAction::ActionType::ItemTransaction;
        spm.jarray = Json::Parse(records);
        spm.isCountedInBalances = counted;
        return spm;
    }
    /// A reply whose one item transaction holds these records, as the transport's check sees it.
    static Core::Web::HttpResponse Reply(std::string_view records) {
        Core::Web::HttpResponse::JsonData data;
        data.spms = {Spm(records)};
        return Core::Web::HttpResponse(std::move(data));
    }
    /// The entries of a reply whose one item transaction holds these records.
    static Transaction Parse(std::string_view records, bool counted = false) {
        return ObtainingItem::Parse({Spm(records, counted)});
    }

    static List<int32_t> Quantities(const ObtainingItem::ObtainList& list) {
        return list.Map([](const Ref<ObtainingItem::ObtainItem>& entry) { return entry->quantity; });
    }

    SampleSheets sheets = SampleSheets::Make();
    Ref<PlayerHost> host = MakeRef<PlayerHost>();
    Ref<List<int32_t>> golds = MakeRef<List<int32_t>>();
};

TEST_F(RewardTest, AReplyIsAppliedThenLosesItsSpendings) {
    const Transaction transaction = Parse(R"([{"tag": 3, "itemId": 1, "quantity": 100},
                                              {"tag": 1, "itemId": 1, "quantity": -30},
                                              {"tag": 3, "itemId": 2, "quantity": 0}])");
    EXPECT_EQ(Quantities(transaction->Get(Kind::Gold)), (List<int32_t>{100, -30}));
    EXPECT_FALSE(transaction->Contains(Kind::Cash));
    ObtainingItem::AddToClient(transaction);
    EXPECT_EQ(Account::Gold(), 70);
    EXPECT_EQ(*golds, (List<int32_t>{100, 70}));
    ObtainingItem::RemoveMinusQuantity(transaction);
    EXPECT_EQ(Quantities(transaction->Get(Kind::Gold)), (List<int32_t>{100}));
}

TEST_F(RewardTest, AReplacementIsAppliedWithItsEntryEvenWithoutAQuantity) {
    const Transaction transaction =
        Parse(R"([{"tag": 5, "itemId": 2, "quantity": 0, "replaceItem": {"tag": 5, "itemId": 1, "quantity": 40}}])");
    ASSERT_EQ(transaction->Get(Kind::Cash).Count(), 1);
    ObtainingItem::AddToClient(transaction);
    EXPECT_EQ(Account::Gold(), 40);
    EXPECT_EQ(Account::Cash(), 0);
}

// The take applies its rewards, and the reveal that shows them asks again: the balance must count them once.
TEST_F(RewardTest, AnEntryIsAppliedOnceHoweverOftenItIsAsked) {
    const Transaction transaction = Parse(R"([{"tag": 0, "itemId": 7, "quantity": 12}])");
    const auto& coupon = transaction->Get(Kind::FashionCoupon)[0];
    EXPECT_EQ(coupon->AppliedQuantity(), 0);
    ObtainingItem::AddToClient(transaction);
    ObtainingItem::UpdateData reveal;
    coupon->AddToClientData(reveal);
    ObtainingItem::AddToClient(transaction);
    EXPECT_EQ(Account::FashionCoupon(), 12);
    EXPECT_EQ(reveal.fashionCoupon, 0);
    // The reveal counts up from the balance before the take.
    EXPECT_EQ(Account::FashionCoupon() - coupon->AppliedQuantity(), 0);
}

// An opened box or a fusion leaves its contents to the reveal, but what it moves of the balances is the player's with
// the answer: a replacement's too, and nothing a second time when the reveal applies the rest.
TEST_F(RewardTest, TheBalancesOfAnAnswerAreTheAccountsAtOnceAndTheRestWaitsForTheReveal) {
    const Transaction transaction = Parse(R"([{"tag": 4, "itemId": 1, "quantity": 100},
        {"tag": 23, "itemId": 1, "quantity": -30},
        {"tag": 5, "itemId": 2, "quantity": 0, "replaceItem": {"tag": 5, "itemId": 1, "quantity": 40}},
        {"tag": 4, "itemId": 20, "quantity": 1, "additionalItem": [{"tag": 4, "itemId": 3, "quantity": 5}]}])");
    ObtainingItem::AddBalancesToClient(transaction);
    EXPECT_EQ(Account::Gold(), 110);
    EXPECT_EQ(Account::Ticket(), 0);
    const auto& package = transaction->Get(Kind::Package)[0];
    EXPECT_FALSE(package->IsApplied());
    EXPECT_TRUE(transaction->Get(Kind::Cash)[0]->alternative->IsApplied());
    ObtainingItem::AddToClient(transaction);
    ObtainingItem::AddBalancesToClient(transaction);
    EXPECT_EQ(Account::Gold(), 110);
    EXPECT_EQ(*golds, (List<int32_t>{100, 70, 110}));
}

// A resend's reply that came after a login: the login's balances hold what the call gave and took, so nothing of it
// moves them again, not a replacement nor a package's contents at their reveal, while its cells still arrive and the
// totals that the reveal counts up still name every amount.
TEST_F(RewardTest, ACountedReplyMovesNoBalanceButStillGivesTheRest) {
    Account::SetGold(900);
    Account::SetTicket(17);
    const Transaction transaction = Parse(R"([{"tag": 9, "itemId": 1, "quantity": -600},
        {"tag": 5, "itemId": 2, "quantity": 0, "replaceItem": {"tag": 5, "itemId": 1, "quantity": 40}},
        {"tag": 0, "itemId": 20, "quantity": 1, "additionalItem": [{"tag": 0, "itemId": 3, "quantity": 7}]}])",
                                          true);
    ObtainingItem::UpdateData totals;
    for (const auto& [kind, list] : transaction->Lists()) {
        for (const auto& entry : list) entry->AddToClientData(totals);
    }
    ObtainingItem::UpdateData reveal;
    for (const auto& entry : transaction->Get(Kind::Package)[0].Cast<ObtainingItem::ObtainPackage>()->openResult) {
        entry->AddToClientData(reveal);
    }
    EXPECT_EQ(Account::Gold(), 900);
    EXPECT_EQ(Account::Ticket(), 17);
    EXPECT_EQ(totals.gold, -560);
    EXPECT_EQ(reveal.ticket, 7);
    EXPECT_EQ(transaction->Get(Kind::Gold)[0]->AppliedQuantity(), -600);
    EXPECT_EQ(*golds, (List<int32_t>{900}));
}

// The balances and the totals of an application hold 32 bits: a reply that would take one past them, or below nothing,
// at any of its steps is refused before anything of it is applied, and what is applied all the same (a late reveal)
// stops at the end instead of wrapping.
TEST_F(RewardTest, AQuantityThatNoBalanceCanHoldIsRefusedBeforeItIsApplied) {
    constexpr int32_t Most = std::numeric_limits<int32_t>::max();
    const auto reply = [](std::initializer_list<Core::Web::HttpSpm> spms) {
        Core::Web::HttpResponse::JsonData data;
        data.spms = spms;
        return Core::Web::HttpResponse(std::move(data));
    };
    Account::SetGold(10);
    const struct {
        const char* records;
        bool counted;
        bool refused;
    } cases[] = {
        {R"([{"itemId": 1, "quantity": 2147483637}])", false, false},
        {R"([{"itemId": 1, "quantity": 2147483647}])", false, true},
        {R"([{"itemId": 1, "quantity": 2147483647}])", true, false},
        {R"([{"itemId": 3, "quantity": 2147483647}, {"itemId": 3, "quantity": 1}])", true, true},
        {R"([{"itemId": 1, "quantity": -2147483648}, {"itemId": 1, "quantity": -1}])", false, true},
        {R"([{"itemId": 1, "quantity": 1000}, {"itemId": 1, "quantity": -2147483000}])", true, false},
        {R"([{"itemId": 1, "quantity": 2147483647}, {"itemId": 1, "quantity": -100}])", false, true},
        {R"([{"itemId": 1, "quantity": -100}, {"itemId": 1, "quantity": 2147483647}])", false, true},
        {R"([{"itemId": 1, "quantity": 90}, {"itemId": 1, "quantity": -100}])", false, false},
        {R"([{"itemId": 1, "quantity": 2147483647}, {"itemId": 1, "quantity": -9}])", false, true},
        {R"([{"itemId": 1, "quantity": -2147483648}, {"itemId": 1, "quantity": 100}])", false, true},
        {R"([{"itemId": 2, "quantity": 0, "replaceItem": {"itemId": 1, "quantity": 2147483647}}])", false, true},
        {R"([{"itemId": 20, "quantity": 1, "additionalItem": [{"itemId": 1, "quantity": 2147483647}]}])", false, true},
        {R"([{"itemId": 3, "quantity": 2147483647}])", false, false},
    };
    for (const auto& [records, counted, refused] : cases) {
        EXPECT_EQ(!ObtainingItem::CheckReply(reply({Spm(records, counted)})).empty(), refused) << records;
    }

    // Applied without the check, a gain before a spending goes past the end on its way, and comes back exactly.
    ObtainingItem::AddToClient(Parse(R"([{"itemId": 1, "quantity": 2147483647}, {"itemId": 1, "quantity": -100}])"));
    EXPECT_EQ(Account::Gold(), Most - 90);
    ObtainingItem::AddToClient(Parse(R"([{"itemId": 1, "quantity": 100}, {"itemId": 1, "quantity": -2147483647}])"));
    EXPECT_EQ(Account::Gold(), 10);
    EXPECT_EQ(TakeLog("OBTAINITEM:BEYOND_32_BITS:"), 2);

    const Transaction late = Parse(R"([{"itemId": 1, "quantity": 2147483647}])");
    ObtainingItem::AddToClient(late);
    EXPECT_EQ(Account::Gold(), Most);
    EXPECT_EQ(TakeLog("OBTAINITEM:BEYOND_32_BITS:10+2147483647"), 1);
}

// No balance goes below nothing or past 32 bits at any step of a reply, whichever of the five it is: a spending of more
// than is held, a gain below nothing, and a gain and loss of the whole range that end where they began are all
// refused; what stays inside, down to nothing and up to the top, is taken. A balance that the reply does not move is
// not looked at.
TEST_F(RewardTest, AReplyThatWouldTakeABalanceBelowNothingOnAnyStepIsRefused) {
    const struct {
        const char* steps;
        bool refused;
    } cases[] = {
        {R"([-2147483648])", true},
        {R"([-1600])", true},
        {R"([2147483647, -2147483647])", true},
        {R"([-2147483647, 2147483647])", true},
        {R"([-1500])", false},
        {R"([200, -1700])", false},
        {R"([-1500, -1])", true},
        {R"([2147482147])", false},
        {R"([2147482147, 1])", true},
        {R"([100, -100, 100])", false},
    };
    for (const int64_t item : {SampleSheets::Gold, SampleSheets::Cash, SampleSheets::Ticket, SampleSheets::RankTicket,
                               SampleSheets::Coupon}) {
        Account::SetGold(1500);
        Account::SetCash(1500);
        Account::SetTicket(1500);
        Account::SetRankTicket(1500);
        Account::SetFashionCoupon(1500);
        for (const auto& [steps, refused] : cases) {
            Json records = Json::Array();
            const Json quantities = Json::Parse(steps);
            for (const Json& quantity : quantities.Items()) {
                records.Add(Json::Object({{"itemId", item}, {"quantity", quantity}}));
            }
            EXPECT_EQ(!ObtainingItem::CheckReply(Reply(records.ToString())).empty(), refused)
                << "item " << item << ": " << steps;
        }
    }
    Account::SetTicket(-3);
    EXPECT_TRUE(ObtainingItem::CheckReply(Reply(R"([{"itemId": 1, "quantity": 5}])")).empty())
        << "a balance below nothing already stands in the way of no other";
}

// A cell's copies hold 32 bits as the balances do: a reply that would take them past that is refused before any of it
// is applied, whether the copies come alone, with others of the same cell or inside a package.
TEST_F(RewardTest, CopiesOfACellThatNoCountCanHoldAreRefusedBeforeTheyAreApplied) {
    // Two cells, and the items that give them.
    List<Ref<ItemData>> items = sheets.items;
    List<Ref<Domain::Asset::CellData>> cells;
    for (const int64_t code : {200001, 200002}) {
        const auto item = MakeRef<ItemData>();
        item->code = code;
        item->type = ItemType::Cell;
        item->option = {code};
        items.Add(item);
        const auto cell = MakeRef<Domain::Asset::CellData>();
        cell->code = code;
        cells.Add(cell);
    }
    MVC::Model<int64_t, ItemData>::Open([](const Ref<ItemData>& row) { return row->code; }, items);
    MVC::Model<int64_t, Domain::Asset::CellData>::Open([](const Ref<Domain::Asset::CellData>& row) { return row->code; },
                                                       cells);
    Item::Open();
    const struct {
        const char* records;
        bool refused;
    } cases[] = {
        {R"([{"itemId": 200001, "itemObjId": 5, "quantity": 2147483647}])", false},
        {R"([{"itemId": 200001, "itemObjId": 5, "quantity": 2147483000}, {"itemId": 200001, "quantity": 648}])", true},
        {R"([{"itemId": 200001, "quantity": 2147483647}, {"itemId": 200002, "quantity": 2147483647}])", false},
        {R"([{"itemId": 20, "quantity": 1, "additionalItem": [{"itemId": 200002, "quantity": 2147483647},
             {"itemId": 200002, "quantity": 1}]}])", true},
        {R"([{"itemId": 2, "quantity": 0, "replaceItem": {"itemId": 200001, "quantity": -2147483648}},
             {"itemId": 200001, "quantity": -1}])", true},
    };
    for (const auto& [records, refused] : cases) {
        EXPECT_EQ(!ObtainingItem::CheckReply(Reply(records)).empty(), refused) << records;
    }
}

TEST_F(RewardTest, APackagesContentsWaitForTheRevealInTheOrderOfTheirKinds) {
    const Transaction transaction = Parse(R"([{"tag": 0, "itemId": 20, "quantity": 1, "additionalItem": [
        {"tag": 0, "itemId": 3, "quantity": 5}, {"tag": 0, "itemId": 1, "quantity": 500},
        {"tag": 0, "itemId": 3, "quantity": 2}]}])");
    ASSERT_EQ(transaction->Get(Kind::Package).Count(), 1);
    const auto package = transaction->Get(Kind::Package)[0].Cast<ObtainingItem::ObtainPackage>();
    EXPECT_EQ(Quantities(package->openResult), (List<int32_t>{500, 5, 2}));
    ObtainingItem::AddToClient(transaction);
    EXPECT_EQ(Account::Gold(), 0);
    EXPECT_EQ(Account::Ticket(), 0);
    ObtainingItem::UpdateData reveal;
    for (const auto& entry : package->openResult) entry->AddToClientData(reveal);
    EXPECT_EQ(Account::Gold(), 500);
    EXPECT_EQ(Account::Ticket(), 7);
    EXPECT_EQ(reveal.ticket, 7);
}

TEST_F(RewardTest, AMalformedRecordRaisesTheSystemFailureAndIsLeftOut) {
    const struct {
        std::string records;
        std::string failure;
        int entries;
    } cases[] = {
        {R"([{"itemId": 999, "quantity": 1}, {"itemId": 1, "quantity": 5}])", "(41002)", 1},
        {R"([{"itemId": 20, "quantity": 1}])", "(41006)", 1},
        {R"([null, {"itemId": 1, "quantity": 5}])", "(41001)", 0},
        {"null", "(41000)", 0},
    };
    for (const auto& [records, failure, entries] : cases) {
        host->dialogs.Clear();
        const Transaction transaction = Parse(records);
        EXPECT_EQ(TakeLog("OBTAINITEM:PARSE"), failure == "(41000)" ? 1 : 0);
        int count = 0;
        for (const auto& [kind, list] : transaction->Lists()) count += list.Count();
        EXPECT_EQ(count, entries) << records;
        ASSERT_EQ(host->dialogs.Count(), 1) << records;
        EXPECT_TRUE(host->dialogs[0].ends_with(failure)) << host->dialogs[0];
    }
}

TEST_F(RewardTest, TheStackGivesTheNewestFirstAndKeepsNoEmptyTransaction) {
    const Transaction first = Parse(R"([{"itemId": 1, "quantity": 1}])");
    const Transaction second = Parse(R"([{"itemId": 2, "quantity": 1}])");
    ObtainingItem::Push(first);
    ObtainingItem::Push(MakeRef<ObtainingItem::ObtainTransaction>());
    ObtainingItem::Push(nullptr);
    ObtainingItem::Push(second);
    EXPECT_EQ(ObtainingItem::StackCount(), 2);
    EXPECT_EQ(ObtainingItem::Pop(), second);
    EXPECT_EQ(ObtainingItem::Pop(), first);
    EXPECT_EQ(ObtainingItem::Pop(), nullptr);
}

TEST_F(RewardTest, MergingSumsSpendingsAndGainsApartAndGathersCurrencies) {
    const Transaction same = Parse(R"([{"itemId": 1, "quantity": 10}, {"itemId": 1, "quantity": -5},
                                       {"itemId": 1, "quantity": 20}, {"itemId": 7, "quantity": 3},
                                       {"itemId": 7, "quantity": 4}])");
    ObtainingItem::CombineSameType(same);
    EXPECT_EQ(Quantities(same->Get(Kind::Gold)), (List<int32_t>{-5, 30}));
    EXPECT_EQ(Quantities(same->Get(Kind::FashionCoupon)), (List<int32_t>{3, 4}));
    EXPECT_EQ(ObtainingItem::GetTotalQuantity(same->Get(Kind::Gold)), 35);

    ObtainingItem::CombineCurrency(same);
    const auto group = same->Get(Kind::Currency)[0].Cast<ObtainingItem::ObtainCurrency>();
    EXPECT_EQ(group->obtainItems.GetOrDefault(Kind::Gold)->quantity, 30);
    EXPECT_EQ(group->obtainItems.GetOrDefault(Kind::FashionCoupon)->quantity, 7);
    EXPECT_EQ(Quantities(same->Get(Kind::Gold)), (List<int32_t>{-5}));
    EXPECT_TRUE(same->Get(Kind::FashionCoupon).IsEmpty());
}

TEST_F(RewardTest, InstallmentsTakeTheirTermsFromTheCatalogueAndApplyNothing) {
    auto daily = MakeRef<ItemData>();
    daily->code = 30;
    daily->type = ItemType::DailyInstallments;
    daily->option = {1, 50, 30};
    MVC::Model<int64_t, ItemData>::Add(daily);
    Item::Open();
    const Transaction transaction = Parse(R"([{"itemId": 30, "quantity": 9, "replaceItem": {"itemId": 1, "quantity": 5}}])");
    const auto entry = transaction->Get(Kind::DailyInstallments)[0].Cast<ObtainingItem::ObtainDailyInstallments>();
    EXPECT_EQ(entry->itemType, ItemType::Cash);
    EXPECT_EQ(entry->quantity, 50);
    EXPECT_EQ(entry->days, 30);
    ObtainingItem::AddToClient(transaction);
    EXPECT_EQ(Account::Gold(), 0);
    EXPECT_EQ(Account::Cash(), 0);
}

}
}
