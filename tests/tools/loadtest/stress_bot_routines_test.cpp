#include <gmock/gmock.h>

#include "features/cells/model/cell_deck.h"
#include "features/cells/model/cell_item.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/player/model/account.h"
#include "features/player/model/user_item.h"
#include "features/stage/model/chapter_item.h"
#include "features/title_lobby/model/messenger.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/api_code.h"
#include "server/store/boxes.h"
#include "server/store/holdings.h"
#include "server/store/mailbox.h"
#include "server/store/store.h"
#include "server/store/wardrobe.h"
#include "tests/driver/local_server_hook.h"
#include "tests/driver/session.h"
#include "tools/loadtest/stress_bot.h"

using Extension::Lumo3D::CoroutineTaskManager;
namespace ApiCode = Program::ApiCode;
using Program::Model::Service::Content::Account;
using Program::Model::Service::Content::CellDeck;
using Program::Model::Service::Content::CellItem;
using Program::Model::Service::Content::ChapterItem;
using Program::Model::Service::Content::ClothesItem;
using Program::Model::Service::Content::ClothesSlot;
using Program::Model::Service::Content::Messenger;
using Program::Model::Service::Content::UserItem;
using Program::Server::Database;
using Program::Test::StressBot;
using Program::Test::StressBotOptions;
using TagType = Program::Model::Domain::Type::ItemTransactionTagType;

namespace {

using Routine = Task (StressBot::*)();

constexpr int64_t CashItem = 2;
constexpr int64_t FirstCell = 200001;
constexpr int64_t SecondCell = 200002;
/// A piece that no new player wears.
constexpr int64_t SpareClothes = 1100010;
/// A box that stays locked for an hour once its timer starts.
constexpr int64_t LockedBox = 1;

/// A bot that has signed up and played its one pass (the ranked flow, which ends at once between seasons), and stands
/// ready and signed in: the routines are then run one at a time, as the runner would.
class StressBotRoutineTest : public testing::Test {
protected:
    void SetUp() override {
        StressBotOptions::Current() = {.seconds = 3600};
        Driver::GiveLoadTestMoney();
        Driver::LocalServer(game);
        game.Launch();
        bot = StressBot::Instance();
        ASSERT_TRUE(bot);
        game.WaitWhile([&] { return bot->HasEnded() ? "" : "signing up"; });
        player = UserItem::MyUserId();
    }

    void TearDown() override {
        CoroutineTaskManager::RemoveTask(running);
        StressBotOptions::Current() = {};
    }

    /// Starts the routine and gives it up to `seconds` of the game's time; true when it ended by itself.
    bool Ends(Routine routine, float seconds = 120) {
        CoroutineTaskManager::RemoveTask(running);
        running = CoroutineTaskManager::AddTask(((*bot).*routine)());
        for (float waited = 0; running && waited < seconds; waited += 0.25f) game.Wait(0.25f);
        return !running;
    }

    Program::Server::StandIn& Server() { return Driver::LocalServer(game); }

    template <class Work>
    void OnServer(Work&& work) {
        Server().Store().InTransaction([&](Database& database) { work(database); });
    }

    /// Signs in again, so that what the stand-in was given reaches the models.
    void SignInAgain() {
        Account::Logout(nullptr);
        ASSERT_TRUE(Ends(&StressBot::AccountLogin));
    }

    /// Cells to upgrade and to put in the deck, a piece to wear, a letter and a locked box, signed in again to see them.
    void Stock() {
        OnServer([&](Database& database) {
            using Program::Server::Holdings::Give;
            Give(database, Server().Rules(), player, FirstCell, 40, TagType::EARN_ITEM_FROM_MESSAGE);
            Give(database, Server().Rules(), player, SecondCell, 1, TagType::EARN_ITEM_FROM_MESSAGE);
            Program::Server::Wardrobe::Give(database, Server().Rules(), player, SpareClothes, Server().Clock().NowMs());
            Program::Server::Mailbox::Send(database, player, {.subject = 0, .itemId = CashItem, .quantity = 5});
            Program::Server::Mailbox::Send(database, player, {.subject = 0, .itemId = CashItem, .quantity = 7});
            Program::Server::Boxes::Give(database, Server().Rules(), player, LockedBox);
        });
        SignInAgain();
        ASSERT_TRUE(Ends(&StressBot::MessengerGetMessages));
        ASSERT_GE(Messenger::GetCurrentMessages()->Count(), 2);
        ASSERT_LE(Messenger::GetCurrentMessages()->Count(), 3);
    }

    void SetCash(int32_t cash) {
        const int32_t held = Account::Cash();
        OnServer([&](Database& database) {
            Program::Server::Holdings::Give(database, Server().Rules(), player, CashItem, cash - held,
                                            TagType::EARN_ITEM_FROM_MESSAGE);
        });
        Account::SetCash(cash);
    }

    Driver::Session game{{.firstScene = "StressBot"}};
    Handle<StressBot> bot;
    int64_t player = 0;
    TaskHandle running;
};

struct Skip {
    const char* name;
    Routine routine;
    /// The calls it must not make.
    std::vector<std::string> calls;
    /// Its last line.
    std::string line;
};

// A player who holds only the cells of the deck, no gold, wears every piece she owns, has one deck and one outfit slot, an empty
// mailbox and no box, between seasons: each routine finds nothing to do, shows why, makes no call, and lets the flow
// go on.
TEST_F(StressBotRoutineTest, CompletesWithoutACallWhenThereIsNothingToDo) {
    ASSERT_TRUE(Messenger::GetCurrentMessages()->IsEmpty());
    for (const Ref<CellItem>& cell : CellItem::Datas()) {
        if (!cell->IsOwned() || CellDeck::EquippedDeck()->Slots().Contains(cell)) continue;
        CellItem::AddItem(CellItem::CreateZeroItem(cell->Code()), -cell->Count());
    }
    Account::SetGold(0);
    ClothesSlot::PartsItems& worn = ClothesSlot::GetSelectedSlot(false)->PartsItem();
    for (const Ref<ClothesItem>& item : ClothesItem::Datas()) worn.Set(item->GetClothes()->Parts(), item->GetClothes());
    for (const Ref<ClothesItem>& item : ClothesItem::Datas()) ASSERT_TRUE(worn.Contains(item->GetClothes()));
    Account::SetMaxCoordi(1);
    Account::SetMaxDeck(1);
    ASSERT_EQ(ClothesSlot::GetSelectedSlot(false)->Sequence(), 0);
    ASSERT_EQ(CellDeck::EquippedDeck()->Sequnce(), CellDeck::SeqType::Seq1);

    const Skip skips[] = {
        {"no cell outside the deck", &StressBot::CellDeckEquip, {"CellDeck/equip"}, "CellDeck.Equip"},
        {"no gold", &StressBot::CellDeckUpgrade, {"CellDeck/upgrade"}, "CellDeck.Upgrade"},
        {"every piece worn", &StressBot::DressroomEquip, {"Dressroom/equip"}, "Dressroom.Equip"},
        {"one outfit slot", &StressBot::DressroomUse, {"Dressroom/use"}, "Dressroom.Use"},
        {"one deck", &StressBot::CellDeckUse, {"CellDeck/use"}, "CellDeck.Use"},
        {"an empty mailbox", &StressBot::MessengerTake, {"Messenger/take"}, "Messenger.Take"},
        {"an empty mailbox", &StressBot::MessengerTakeAll, {"Messenger/takeAll"}, "Messenger.TakeAll"},
        {"no box", &StressBot::ParcelRoutine, {"Parcel/open", "Parcel/unpack"}, "Parcel.Routine Complete"},
        {"no season", &StressBot::RaduvPick, {"Raduv/pick"}, "Raduv.Pick"},
        {"no season", &StressBot::RaduvRoutine, {"Raduv/start"}, "Raduv.Routine"},
    };
    for (const Skip& skip : skips) {
        SCOPED_TRACE(skip.line + " with " + skip.name);
        std::vector<int> before;
        for (const std::string& call : skip.calls) before.push_back(Server().CarriedOut(call));
        EXPECT_TRUE(Ends(skip.routine));
        EXPECT_EQ(bot->CurrentStatus(), skip.line);
        for (size_t index = 0; index < skip.calls.size(); ++index) {
            EXPECT_EQ(Server().CarriedOut(skip.calls[index]), before[index]) << skip.calls[index];
        }
    }

    // Too little cash for any pack: every pack is skipped in turn.
    SetCash(0);
    const int purchases = Server().CarriedOut("Store/purchase");
    EXPECT_TRUE(Ends(&StressBot::StorePurchaseCurrency));
    EXPECT_EQ(bot->CurrentStatus(), "Store.Purchase Currency Complete");
    EXPECT_TRUE(game.Logged().Claim(Regex("^BOT:STATUS:Store\\.Purchase Ticket50$")));
    EXPECT_TRUE(Ends(&StressBot::StorePurchaseCellPack));
    EXPECT_EQ(bot->CurrentStatus(), "Store.Purchase CellPack Complete");
    EXPECT_EQ(Server().CarriedOut("Store/purchase"), purchases);

    // No pack of the player's chapter: the bot stays on the search's failure.
    ChapterItem::SetAccessibleLastChapterNumber(9);
    EXPECT_TRUE(Ends(&StressBot::StorePurchaseCellPack));
    EXPECT_EQ(bot->CurrentStatus(), "Store.Puchase CellPack Except");

    // Without the panels the cell pictures leave the line as it was.
    bot->SetFunctionSetView(false);
    EXPECT_TRUE(Ends(&StressBot::LoadCellSmallImagse));
    EXPECT_EQ(bot->CurrentStatus(), "Store.Puchase CellPack Except");
}

// A box whose timer has not started has no opening time yet; opened early it costs its whole lock time. With too little
// cash for that the bot leaves it, instead of paying a price of nothing that the stand-in refuses.
TEST_F(StressBotRoutineTest, LeavesABoxItCannotPayToOpenEarly) {
    OnServer([&](Database& database) {
        const int64_t started = Program::Server::Boxes::Give(database, Server().Rules(), player, LockedBox);
        Program::Server::Boxes::Give(database, Server().Rules(), player, LockedBox);
        Program::Server::Boxes::Unpack(database, Server().Rules(), player, started, Server().Clock().NowMs());
    });
    SignInAgain();
    SetCash(1);
    EXPECT_TRUE(Ends(&StressBot::ParcelRoutine));
    EXPECT_EQ(bot->CurrentStatus(), "Parcel.Routine Complete");
    EXPECT_EQ(Server().CarriedOut("Parcel/open"), 0);
    EXPECT_EQ(Server().CarriedOut("Parcel/unpack"), 0) << "one timer runs already";
}

struct Park {
    Routine routine;
    std::string call;
    int32_t status;
    std::string line;
};

// With something to do, each routine does it through the stand-in and ends on its completion line: the stand-in
// accepts every call that the bot makes as a player would.
TEST_F(StressBotRoutineTest, GoesThroughTheShopDeckDressRoomMailboxAndBoxes) {
    Stock();
    const std::pair<Routine, std::string> runs[] = {
        {&StressBot::StoreRefreshInfo, "Store.RefreshInfo Complete"},
        {&StressBot::StorePurchaseCurrency, "Store.Purchase Currency Complete"},
        {&StressBot::StorePurchaseCellPack, "Store.Purchase CellPack Complete"},
        {&StressBot::CellDeckUse, "CellDeck.Use Complete"},
        {&StressBot::CellDeckEquip, "CellDeck.Equip Complete"},
        {&StressBot::CellDeckUpgrade, "CellDeck.Upgrade Complete"},
        {&StressBot::DressroomUse, "Dressroom.Use Complete"},
        {&StressBot::DressroomSetTitle, "Dressroom.SetTitle Complete"},
        {&StressBot::DressroomEquip, "Dressroom.Equip Complete"},
        {&StressBot::ParcelRoutine, "Parcel.Routine Complete"},
        // Two or three letters make an empty range of takes, which gives its lower end: one.
        {&StressBot::MessengerTake, "Messenger.Take Complete"},
        {&StressBot::MessengerTakeAll, "Messenger.TakeAll Complete"},
        {&StressBot::LoadCellSmallImagse, "Cell Small Image Load Complete"},
    };
    for (const auto& [routine, line] : runs) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(Ends(routine));
        EXPECT_EQ(bot->CurrentStatus(), line);
    }
    // Switching to and fro keeps to the three decks a new account has.
    for (int time = 0; time < 8; ++time) {
        EXPECT_TRUE(Ends(&StressBot::CellDeckUse));
        EXPECT_EQ(bot->CurrentStatus(), "CellDeck.Use Complete");
    }
    EXPECT_EQ(Server().CarriedOut("Messenger/take"), 1);
    EXPECT_TRUE(Messenger::GetCurrentMessages()->IsEmpty());
    EXPECT_GE(Server().CarriedOut("Parcel/unpack"), 1) << "the locked box's timer was started";
}

// Whatever the stand-in refuses leaves the routine on its failure line, waiting, with nothing retried.
TEST_F(StressBotRoutineTest, ParksOnTheLineOfARefusedCall) {
    Stock();
    const Park parks[] = {
        {&StressBot::StorePurchaseCurrency, "Store/purchase", ApiCode::NO_AVAILABLE_SHOP_ITEM,
         "Store.Purchase Currency Except"},
        {&StressBot::StorePurchaseCellPack, "Store/purchase", ApiCode::NO_AVAILABLE_SHOP_ITEM,
         "Store.Purchase CellPack 1 Except"},
        {&StressBot::CellDeckUse, "CellDeck/use", ApiCode::MAX_CELL_DECK_REACHED, "CellDeck.Use Except"},
        {&StressBot::CellDeckEquip, "CellDeck/equip", ApiCode::NOT_EXISTS_CELL, "CellDeck.Equip 0 Except"},
        {&StressBot::CellDeckUpgrade, "CellDeck/upgrade", ApiCode::NOT_ENOUGH_GOLD, "CellDeck.Upgrade 0 Except"},
        {&StressBot::DressroomUse, "Dressroom/use", ApiCode::MAX_COORDI_BOOK_REACHED, "Dressroom.Use Except"},
        {&StressBot::DressroomSetTitle, "Dressroom/setTitle", ApiCode::NOT_EXISTS_CLOTHES,
         "Dressroom.SetTitle Except"},
        {&StressBot::DressroomEquip, "Dressroom/equip", ApiCode::NOT_EXISTS_CLOTHES, "Dressroom.Equip Except"},
        {&StressBot::MessengerGetMessages, "Messenger/getMessages", ApiCode::NOT_EXISTS_MESSAGE,
         "Messenger.GetMessages Except"},
        {&StressBot::MessengerTake, "Messenger/take", ApiCode::NOT_EXISTS_MESSAGE, "Messenger.Take Except"},
        {&StressBot::MessengerTakeAll, "Messenger/takeAll", ApiCode::NOT_EXISTS_MESSAGE, "Messenger.TakeAll Except"},
        {&StressBot::ParcelRoutine, "Parcel/unpack", ApiCode::UNAVAILABLE_BOX_UNLOCK, "Parcel.Unpack 1 Except"},
    };
    for (const Park& park : parks) {
        SCOPED_TRACE(park.line);
        Server().Faults().Refuse(park.call, park.status);
        EXPECT_FALSE(Ends(park.routine, 30));
        EXPECT_EQ(bot->CurrentStatus(), park.line);
        CoroutineTaskManager::RemoveTask(running);
        Server().Faults().ClearAll();
    }
}

// The streaming flow inside a season, refused at each of its calls: the bot stays on that call's line.
TEST(StressBotRaduvTest, ParksOnTheLineOfARefusedCall) {
    const Park parks[] = {
        {nullptr, "Raduv/pick", ApiCode::NOT_TARGET_MUSIC, "Raduv.Pick Except"},
        // A start refused leaves no play to finish: the mode gives up on it with a system failure and never answers.
        {nullptr, "Raduv/start", ApiCode::INVALID_GAME_SESSION, "Raduv.Start 1 Start"},
    };
    for (const Park& park : parks) {
        SCOPED_TRACE(park.line);
        StressBotOptions::Current() = {.flow = "OnlyRaduv", .seconds = 3600};
        Driver::Session game({.firstScene = "StressBot"});
        game.Time().SetUtcNow(game.Time().UtcNow() + TimeSpan::FromDays(664));
        Driver::LocalServer(game).Faults().Refuse(park.call, park.status);
        game.Launch();
        const Handle<StressBot> bot = StressBot::Instance();
        game.WaitWhile([&] { return bot->CurrentStatus() == park.line ? "" : "not refused yet"; });
        game.Wait(10);
        EXPECT_EQ(bot->CurrentStatus(), park.line);
        EXPECT_TRUE(bot->IsRoutineRunning());
    }
    StressBotOptions::Current() = {};
}

}
