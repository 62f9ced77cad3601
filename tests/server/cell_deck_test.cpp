#include <gtest/gtest.h>

#include "content/images/folder.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "features/cells/model/cell_deck.h"
#include "features/cells/model/cell_fusion.h"
#include "features/cells/model/cell_stat.h"
#include "features/cells/model/cell_upgrade.h"
#include "features/player/model/account.h"
#include "features/player/model/item.h"
#include "features/player/model/obtaining_item.h"
#include "net/except_handler.h"
#include "play/rules/skill.h"
#include "runtime/system/program_folder.h"
#include "server/content_sheets.h"
#include "tests/server/client_fixture.h"
#include "tests/server/quiet_host.h"

namespace Program::Server {
namespace {

using namespace Model::Service::Content;
using Core::ExceptHandler;
using Model::Domain::Type::CellDeckSeqType;
using Slot = CellDeck::SlotType;
using Wallet = Model::Service::Content::Account; // the client's balances

// Collects what a callback reports so that a test can wait for it. The result stays empty until an
// answer arrives, which is how Await tells an answer from silence. The box is filled only by
// Fusion, whose callback carries a second value.
template <class Result>
struct Outcome : Object {
    std::optional<Result> result;
    Ref<CellFusionBox> box;

    // The delegate holds its own Ref to this object, so an answer that comes after the waiting
    // helper has given up still has somewhere to write.
    Delegate<void(Result)> Callback() {
        return [self = Ref(this)](Result given) { self->result = given; };
    }
};

/// What a holding or a deck is, as plain values that compare.
using Holding = std::tuple<int64_t, int32_t, int32_t>; // code, level, copies
using Deck = std::tuple<int32_t, bool, List<int64_t>>;  // sequence, equipped, cell codes

/// The cell model against the stand-in, both on the sample content that the build packs.
class CellDeckTest : public ClientTest {
protected:
    // The order matters: address and host are set before any call goes out, the sheets are filled
    // before the models that work on them open, and signing in comes last, when all of these are
    // in place.
    CellDeckTest() {
        HttpClient::SetApiAddress(cells.ApiAddress());
        ExceptHandler::SetHost(host);
        ExceptHandler::Open();
        for (const char* sheet : {"GameConfigData", "FolderData", "ItemData", "SkillData", "CellData", "CellStatData",
                                  "CellUpgradeData", "CellFusionPointData", "CellFusionGaugeData",
                                  "CellFusionBoxData"}) {
            Model::Service::SheetKind::Find(sheet)->openStore(ContentSheets::Read(Content(), sheet));
        }
        Config::Open();
        Folder::Open();
        Wallet::Open();
        Item::Open();
        ObtainingItem::Open();
        CellStat::Open();
        CellUpgrade::Open();
        Skill::Open();
        Cell::Open();
        OpenHoldings();
        CellFusionBox::Open();
        CellFusionPoint::Open();
        CellFusionGauge::Open();
        CellFusion::Open();
        login = Created("셀친구");
        // A constructor cannot use the ASSERT macros, since they return on failure. The value is
        // therefore tested before it is read, and a failed sign-in leaves startGold at 0.
        const auto first = SignIn(login);
        EXPECT_TRUE(first->status == ApiCode::SUCCESS);
        if (first->value) startGold = first->value->gold;
        Wallet::SetGold(static_cast<int32_t>(startGold)); // as signing in through the account does
    }

    ~CellDeckTest() override {
        Core::ContentsSingletonDisposer::Run();
        Folder::Close();
        Config::Close();
        MVC::ModelDisposer::CloseAll();
        ExceptHandler::Close();
        ExceptHandler::SetHost(nullptr);
        cells.Down();
    }

    static std::filesystem::path Content() { return ProgramFolder() / "content"; }

    /// As a fresh start of the game does: holdings and decks anew, before anything is fetched.
    static void OpenHoldings() {
        CellItem::Open();
        CellDeck::Open();
    }

    // Result must be an enum with an EXCEPT value. When no answer comes, the expectation fails and
    // EXCEPT is returned, so the caller's own comparison fails too instead of reading an empty
    // optional.
    template <class Result>
    Result Await(const Ref<Outcome<Result>>& outcome) {
        EXPECT_TRUE(FramesUntil([&] { return outcome->result.has_value(); })) << "no answer";
        return outcome->result.value_or(Result::EXCEPT);
    }

    CellItem::HttpResult Upgrade(int64_t code) {
        const auto outcome = MakeRef<Outcome<CellItem::HttpResult>>();
        CellItem::Upgrade(code, outcome->Callback());
        return Await(outcome);
    }
    CellDeck::HttpResult Equip(CellDeckSeqType deck, Slot slot, int64_t code) {
        const auto outcome = MakeRef<Outcome<CellDeck::HttpResult>>();
        CellDeck::Equip(deck, slot, code, outcome->Callback());
        return Await(outcome);
    }
    CellDeck::HttpResult Use(CellDeckSeqType deck) {
        const auto outcome = MakeRef<Outcome<CellDeck::HttpResult>>();
        CellDeck::Use(deck, outcome->Callback());
        return Await(outcome);
    }
    CellDeck::HttpResult Swap(CellDeckSeqType deck, Slot first, Slot second) {
        const auto outcome = MakeRef<Outcome<CellDeck::HttpResult>>();
        CellDeck::Swap(deck, first, second, outcome->Callback());
        return Await(outcome);
    }
    // Returns only the result code; the box is checked here and then dropped, because the tests
    // reach the reveal through ObtainingItem.
    CellFusion::HttpResult Fusion(const List<int64_t>& codes) {
        const auto outcome = MakeRef<Outcome<CellFusion::HttpResult>>();
        // Written out by hand because Outcome's Callback takes a single argument. Capturing the
        // Ref keeps the outcome alive until the answer is in.
        CellFusion::HttpFusion(codes, [outcome](CellFusion::HttpResult result, Ref<CellFusionBox> box) {
            outcome->result = result;
            outcome->box = box;
        });
        const CellFusion::HttpResult result = Await(outcome);
        if (result == CellFusion::HttpResult::OK) EXPECT_TRUE(outcome->box);
        return result;
    }

    // Holdings are fetched before decks, whose slots refer to CellItem objects. A failed ASSERT
    // returns from Load alone, so the calling test carries on after it.
    void Load() {
        const auto holdings = MakeRef<Outcome<CellItem::HttpResult>>();
        CellItem::GetCells(holdings->Callback());
        ASSERT_EQ(Await(holdings), CellItem::HttpResult::OK);
        const auto decks = MakeRef<Outcome<CellDeck::HttpResult>>();
        CellDeck::GetDecks(decks->Callback());
        ASSERT_EQ(Await(decks), CellDeck::HttpResult::OK);
    }

    // Datas can also yield cells that the player does not own, hence the filter. The list keeps
    // the order of Datas, and comparisons between two lists depend on it.
    static List<Holding> Owned() {
        List<Holding> owned;
        for (const Ref<CellItem>& held : CellItem::Datas()) {
            if (held->IsOwned()) owned.Add({held->Code(), held->Level(), held->Count()});
        }
        return owned;
    }

    // A deck that was never made is skipped, so a new account gives one entry and not four. An
    // empty slot becomes -1, which keeps the later codes in their positions. Sequences appear as
    // their numbers: Seq1 is 0 and Seq2 is 1.
    static List<Deck> Decks() {
        List<Deck> decks;
        for (const CellDeckSeqType sequence : {CellDeckSeqType::Seq1, CellDeckSeqType::Seq2, CellDeckSeqType::Seq3,
                                               CellDeckSeqType::Seq4}) {
            const Ref<CellDeck> deck = CellDeck::GetData(sequence);
            if (!deck) continue;
            List<int64_t> codes;
            for (const Ref<CellItem>& slot : deck->Slots()) codes.Add(slot ? slot->Code() : -1);
            decks.Add({static_cast<int32_t>(sequence), deck->IsEquip(), codes});
        }
        return decks;
    }

    // Adapts the trigger predicates, which also write to a second argument, to a plain yes or no;
    // what they write there is ignored.
    static bool Holds(int32_t value, bool (*predicate)(int32_t, int32_t&)) {
        int32_t helper = -1;
        return predicate(value, helper);
    }

    Ref<QuietHost> host = MakeRef<QuietHost>();
    // Serves the same content folder that the constructor reads for the client, so both sides work
    // from the same codes and prices. As a member it is ready before the constructor body asks for
    // its address.
    StandIn cells{{.dataFolder = folder / "cells", .contentFolder = Content()}};
    Ref<Entity::AuthenticationEntity> login;
    int64_t startGold = 0;
};

// Takes one account through every kind of change, then empties the client's holdings and decks and
// signs in again. What the server returns must equal what the client had worked out for itself.
TEST_F(CellDeckTest, ANewAccountsCellsChangeAsTheClientWorkedOutAndSurviveAFreshLogin) {
    ASSERT_EQ(Cell::DataCount(), 16);
    Load();
    for (const auto& [code, copies] : {std::pair{200101, 1}, {200201, 1}, {200301, 1}, {200401, 1}, {200001, 1},
                                       {200002, 2}}) {
        EXPECT_EQ(CellItem::GetData(code)->Count(), copies) << code;
        EXPECT_EQ(CellItem::GetData(code)->Level(), 1) << code;
    }
    EXPECT_EQ(Owned().Count(), 6);
    EXPECT_EQ(Decks(), (List<Deck>{{0, true, {200101, 200201, 200301, 200401}}}));
    ASSERT_TRUE(CellDeck::EquippedDeck());
    using Helper = CellItem::TriggerHelper;
    EXPECT_TRUE(Holds(0, &Helper::IsCellFmailyNotSameAll));
    EXPECT_FALSE(Holds(0, &Helper::IsCellFmailySameAll));
    // The two thresholds pin the boundary for the starting deck: 1 is met and 2 is not.
    EXPECT_TRUE(Holds(1, &Helper::IsFamily1_More_X));
    EXPECT_FALSE(Holds(2, &Helper::IsFamily1_More_X));
    EXPECT_TRUE(Holds(200401, &Helper::IsEquipped_Cell_X));

    // One copy of the two lifts 200002 a level.
    ASSERT_EQ(Upgrade(200002), CellItem::HttpResult::OK);
    EXPECT_EQ(CellItem::GetData(200002)->Level(), 2);
    EXPECT_EQ(CellItem::GetData(200002)->Count(), 1);

    // Starting from 200101, 200201, 200301, 200401, the equip puts 200002 in place of 200201, and
    // the swap then gives 200002, 200101, 200301, 200401.
    ASSERT_EQ(Equip(CellDeckSeqType::Seq1, Slot::Slot2, 200002), CellDeck::HttpResult::OK);
    ASSERT_EQ(Swap(CellDeckSeqType::Seq1, Slot::Slot1, Slot::Slot2), CellDeck::HttpResult::OK);
    // Has to be asked before the switch to Seq2, whose cells do not include 200002.
    EXPECT_TRUE(Holds(200002, &Helper::IsEquipped_Cell_X));
    // Seq2 did not exist until now. Using it makes it with the four starting cells, not a copy of
    // the edited Seq1, and moves the equipped mark to it.
    ASSERT_EQ(Use(CellDeckSeqType::Seq2), CellDeck::HttpResult::OK);
    EXPECT_EQ(Decks(), (List<Deck>{{0, false, {200002, 200101, 200301, 200401}},
                                   {1, true, {200101, 200201, 200301, 200401}}}));

    EXPECT_EQ(Wallet::Gold(), startGold - 100); // the upgrade's step
    EXPECT_EQ(ObtainingItem::StackCount(), 0);    // an upgrade only pays

    // The fusion takes its gold with the answer and leaves its cells, unapplied, in the box that reveals them, for the
    // mix screen to pop; the screen resets what it fed in, and the reveal applies what came out.
    ASSERT_EQ(Fusion({200001, 200002}), CellFusion::HttpResult::OK);
    ASSERT_EQ(ObtainingItem::StackCount(), 1);
    const auto reveal = ObtainingItem::Pop();
    const auto& boxes = reveal->Get(ObtainingItem::ObtainItemType::ParcelBox);
    ASSERT_EQ(boxes.Count(), 1);
    const auto box = boxes[0].As<ObtainingItem::ObtainParcelBox>();
    ASSERT_TRUE(box && box->openResult);
    EXPECT_TRUE(box->addedParcelBoxItem);
    const auto& received = box->openResult->Get(ObtainingItem::ObtainItemType::Cell);
    ASSERT_EQ(received.Count(), 1); // the lowest gauge grade gives one cell
    const auto cell = received[0].As<ObtainingItem::ObtainCell>();
    ASSERT_TRUE(cell && cell->cellItem);
    // The expected skin is worked out from the grade of the cell that came out and the count of 1,
    // since the test does not fix which cell that is.
    EXPECT_EQ(box->skin, CellFusion::CalculateBox(cell->cellItem->GradeType(), 1)->CdnSpritePack());
    EXPECT_EQ(Wallet::Gold(), startGold - 100 - 200); // the lowest fusion grade's price, before the reveal
    // The reset comes before the reveal is applied: if the fusion gave back one of the two codes
    // it was fed, resetting afterwards would wipe out the new cell.
    ASSERT_TRUE(CellItem::SetInitItems({200001, 200002}));
    ObtainingItem::AddToClient(box->openResult);
    EXPECT_EQ(Wallet::Gold(), startGold - 100 - 200); // and not again
    EXPECT_TRUE(CellItem::GetData(cell->Code())->IsOwned());
    // Snapshots of the client's own reckoning, taken before OpenHoldings discards the holdings and
    // decks they come from.
    const List<Holding> worked = Owned();
    const List<Deck> decks = Decks();
    const int32_t gold = Wallet::Gold();

    OpenHoldings();
    const Ref<Reply<Ref<Entity::SelfUserEntity>>> again = SignIn(login);
    ASSERT_EQ(again->status, ApiCode::SUCCESS);
    // Compares the server's figure from the login reply, since the Wallet still holds the client's
    // own sum.
    EXPECT_EQ(again->value->gold, gold);
    Load();
    EXPECT_EQ(Decks(), decks);
    EXPECT_EQ(Owned(), worked);

    // Others see the deck in use on the player's profile.
    const auto profile = MakeRef<Reply<Ref<Entity::UserDetailEntity>>>();
    Model::Service::Api::Http::Account::GetUserDetail(again->value->objectId, profile->Typed());
    // Named in full because the fixture's own Await hides the base class's.
    ASSERT_TRUE(ClientTest::Await(profile)->value);
    ASSERT_TRUE(profile->value->cell1 && profile->value->cell4);
    // The first cell tells the decks apart: Seq2 begins with 200101, while the edited Seq1 begins
    // with 200002.
    EXPECT_EQ(profile->value->cell1->cellId, 200101);
    EXPECT_EQ(profile->value->cell4->cellId, 200401);
    EXPECT_EQ(host->dialogs, 0);
}

// Mixes refusals with a few calls that succeed, so that the checks on level, deck and copies can
// show that only the successes took effect.
TEST_F(CellDeckTest, TheServersRefusalsReachTheCallerAndChangeNothing) {
    Load();
    EXPECT_EQ(Upgrade(200303), CellItem::HttpResult::NOT_EXISTS_CELL); // never obtained
    // The account starts with a single copy of 200101. It pays for level 2, so the next upgrade
    // finds none left and the level stays at 2.
    ASSERT_EQ(Upgrade(200101), CellItem::HttpResult::OK);
    EXPECT_EQ(Upgrade(200101), CellItem::HttpResult::NOT_ENOUGH_MATERIAL_CELLS);
    EXPECT_EQ(CellItem::GetData(200101)->Level(), 2);

    ASSERT_EQ(Equip(CellDeckSeqType::Seq1, Slot::Slot2, 200002), CellDeck::HttpResult::OK);
    // The same cell twice shares its own skill group.
    EXPECT_EQ(Equip(CellDeckSeqType::Seq1, Slot::Slot3, 200002), CellDeck::HttpResult::CANT_EQUIP_SAME_SKILL_GROUP);
    EXPECT_EQ(Equip(CellDeckSeqType::Seq1, Slot::Slot3, 200203), CellDeck::HttpResult::NOT_EXISTS_CELL);
    EXPECT_EQ(Use(CellDeckSeqType::Seq4), CellDeck::HttpResult::MAX_CELL_DECK_REACHED); // a new account has three
    // Only the successful equip shows: slot 2 holds 200002, while slot 3 still has 200301 after
    // two refusals.
    EXPECT_EQ(Decks(), (List<Deck>{{0, true, {200101, 200002, 200301, 200401}}}));

    EXPECT_EQ(Fusion({200001, 200303}), CellFusion::HttpResult::NOT_ENOUGH_CELL);
    // Naming one cell twice is refused as a breach of policy, not as a shortage, although the
    // account holds just one copy of it.
    EXPECT_EQ(Fusion({200001, 200001}), CellFusion::HttpResult::ILLEGAL_FUSION_CELL_POLICY);
    // Still both copies: equipping 200002 above did not use one up.
    EXPECT_EQ(CellItem::GetData(200002)->Count(), 2);

    // The refusals that the sample account cannot meet, through the stand-in's faults.
    cells.Faults().Refuse("CellDeck/upgrade", ApiCode::NOT_ENOUGH_GOLD, 1);
    EXPECT_EQ(Upgrade(200002), CellItem::HttpResult::NOT_ENOUGH_GOLD);
    cells.Faults().Refuse("CellDeck/upgrade", ApiCode::MAX_CELL_LEVEL_REACHED, 1);
    EXPECT_EQ(Upgrade(200002), CellItem::HttpResult::MAX_CELL_LEVEL_REACHED);
    cells.Faults().Refuse("CellDeck/equip", ApiCode::CAN_NOT_EQUIP_INGREDIENT_TYPE, 1);
    EXPECT_EQ(Equip(CellDeckSeqType::Seq1, Slot::Slot3, 200001), CellDeck::HttpResult::CAN_NOT_EQUIP_INGREDIENT_TYPE);
    cells.Faults().Refuse("CellDeck/fusion", ApiCode::NOT_ENOUGH_GOLD, 1);
    EXPECT_EQ(Fusion({200001, 200002}), CellFusion::HttpResult::NOT_ENOUGH_GOLD);
    cells.Faults().Refuse("CellDeck/fusion", ApiCode::ILLEGAL_FUSION_CELL_COUNT_POLICY, 1);
    EXPECT_EQ(Fusion({200001, 200002}), CellFusion::HttpResult::ILLEGAL_FUSION_CELL_COUNT_POLICY);
    // After two refused upgrades and two refused fusions that named it, 200002 still has its
    // starting copies and level.
    EXPECT_EQ(CellItem::GetData(200002)->Count(), 2);
    EXPECT_EQ(CellItem::GetData(200002)->Level(), 1);
    EXPECT_EQ(host->dialogs, 0);
}

}
}
