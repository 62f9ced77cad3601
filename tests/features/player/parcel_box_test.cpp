/*
 * Checks how received boxes take slots, what opening one at once costs, and how unpack and open
 * calls change the caller's answer, the account and the queue of obtained items. The fixture opens
 * the sheets and the services that need no configuration. Each test then calls Configure before it
 * touches a box, because the slot count and the price come from there. Where the server takes
 * part, a test scripts the answer with server.Set, starts the call and finishes it before looking
 * at the outcome. The services are static, so the destructor closes them all for the next test.
 */
#include <gtest/gtest.h>

#include "content/domain/asset/config_data.h"
#include "content/domain/asset/item_data.h"
#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "features/player/model/account.h"
#include "features/player/model/boxes/parcel_box.h"
#include "features/player/model/boxes/parcel_box_item.h"
#include "features/player/model/boxes/parcel_box_slot.h"
#include "features/player/model/item.h"
#include "features/player/model/obtaining_item.h"
#include "net/except_handler.h"
#include "net/net_time.h"
#include "runtime/format.h"
#include "tests/net/net_fixture.h"

namespace Program::Model::Service::Content {

using Domain::Asset::GameConfigData;
using Domain::Asset::ItemData;
using Domain::Asset::ParcelBoxData;
namespace ConfigCode = Domain::Code::ConfigCode;
using Result = ParcelBoxItem::HttpResult;

/// The box services on a loopback server, with a box sheet of one locked kind (60 minutes) and one open kind.
class ParcelBoxes : public Core::Web::NetTest {
protected:
    using Rows = MVC::Model<int64_t, GameConfigData>;
    using Boxes = MVC::Model<int64_t, ParcelBoxData>;
    using Items = MVC::Model<int64_t, ItemData>;

    ParcelBoxes() {
        Core::ExceptHandler::Open();
        Core::NetTime::Open();
        Boxes::Open([](const Ref<ParcelBoxData>& row) { return row->code; }, {Box(2, 60), Box(1, 0)});
        // Starts without rows, so that a value which Configure is not given is truly absent rather
        // than zero.
        Rows::Open([](const Ref<GameConfigData>& row) { return row->code; });
        auto gold = MakeRef<ItemData>();
        gold->code = 1;
        gold->type = Domain::Type::ItemType::Gold;
        Items::Open([](const Ref<ItemData>& row) { return row->code; }, {gold});
        Item::Open();
        Account::Open();
        ObtainingItem::Open();
    }
    // Also closes the four services that Configure opens. Each of the two groups closes in the
    // reverse of its opening order, and the box services and Config go before the sheets below
    // them.
    ~ParcelBoxes() override {
        ObtainingItem::Close();
        Account::Close();
        Item::Close();
        Items::Close();
        ParcelBoxSlot::Close();
        ParcelBoxItem::Close();
        ParcelBox::Close();
        Config::Close();
        Rows::Close();
        Boxes::Close();
        Core::NetTime::Close();
        Core::ExceptHandler::Close();
    }

    static Ref<ParcelBoxData> Box(int64_t code, int32_t lockMinutes) {
        auto row = MakeRef<ParcelBoxData>();
        row->code = code;
        row->lockMinutes = lockMinutes;
        row->normalCellQuantity = 2;
        row->goldQuantity = 50;
        return row;
    }

    // An empty optional leaves its row out. The first test finds the logs about missing values
    // right after this call, so the rows are looked up while the services open and have to be in
    // the store by then.
    void Configure(std::optional<int32_t> slots, std::optional<int32_t> cashPerMinute) {
        const auto set = [](int64_t code, std::optional<int32_t> value) {
            if (!value) return;
            auto row = MakeRef<GameConfigData>();
            row->code = code;
            row->integerValue = *value;
            Rows::Set(code, row);
        };
        set(ConfigCode::MAX_PARCEL_BOX_COUNT, slots);
        set(ConfigCode::IMMEDIATELY_BOX_OPEN_CASH_PER_MINUTES, cashPerMinute);
        Config::Open();
        ParcelBox::Open();
        ParcelBoxItem::Open();
        ParcelBoxSlot::Open();
    }

    /// Opens a box as the server's record of it.
    Ref<ParcelBoxItem> Own(int64_t objectId, int64_t code) {
        // Once both calls have run, GetData finds the box, and a locked one has its slot if any
        // was free.
        const auto item = ParcelBoxItem::CreateItem(objectId, code);
        ParcelBoxItem::AddItem(item);
        return item;
    }
};

TEST_F(ParcelBoxes, WithoutAConfiguredCountOrPriceThereAreNoSlotsAndOpeningAtOnceIsFree) {
    Configure(std::nullopt, std::nullopt);
    EXPECT_EQ(TakeLog("PARCEL_BOX:NO_SLOT_COUNT"), 1);
    EXPECT_EQ(TakeLog("PARCEL_BOX:NO_PRICE"), 1);
    EXPECT_EQ(ParcelBoxSlot::MaxCount(), 0);
    // With a count of 0 the slots are full although no box is in them, which is what keeps the box
    // below at slot -1.
    EXPECT_TRUE(ParcelBoxSlot::IsFull());
    EXPECT_EQ(ParcelBoxItem::CalculateImmediateOpenPrice(60), 0);
    EXPECT_EQ(ParcelBoxItem::CalculateImmediateOpenPrice(DateTime::MaxValue), 0);

    // A locked box that arrives now waits outside the slots instead of overrunning them.
    const auto item = Own(7, 2);
    EXPECT_EQ(item->Slot(), -1);
    EXPECT_EQ(ParcelBoxItem::GetData(7), item);
}

TEST_F(ParcelBoxes, PricesCountStartedStretchesOfTheConfiguredMinutes) {
    Configure(4, 10);
    EXPECT_EQ(ParcelBoxSlot::MaxCount(), 4);
    struct Case {
        int32_t lockMinutes;
        int32_t price;
    };
    // The expected prices fit minutes / 10 + 1, held at 0 from below: 60 gives 6 + 1 = 7, 9 gives
    // 0 + 1 = 1, 0 still costs 1, and -30 gives -3 + 1 = -2, which becomes 0.
    for (const Case& c : {Case{60, 7}, Case{9, 1}, Case{0, 1}, Case{-30, 0}}) {
        EXPECT_EQ(ParcelBoxItem::CalculateImmediateOpenPrice(c.lockMinutes), c.price) << c.lockMinutes;
    }
}

TEST_F(ParcelBoxes, ReceivedLockedBoxesFillTheLowestSlotsAndOpenOnesTakeNone) {
    Configure(2, 5);
    // Declarators are initialised from left to right, so the boxes arrive as 10, 11, 12, 13. The
    // order matters: 11 is of the open kind and must not use up the slot that 12 then gets.
    const auto first = Own(10, 2), open = Own(11, 1), second = Own(12, 2), third = Own(13, 2);
    EXPECT_EQ(first->Slot(), 0);
    EXPECT_EQ(open->Slot(), -1);
    EXPECT_EQ(second->Slot(), 1);
    EXPECT_EQ(third->Slot(), -1); // every slot was taken
    EXPECT_EQ(TakeLog(""), 0);
    // Both slots hold boxes whose unpacking has not begun, and full slots alone do not make this
    // false.
    EXPECT_TRUE(ParcelBoxSlot::CheckUnpackable());
}

TEST_F(ParcelBoxes, UnpackingABoxThatIsNotOwnedAnswersAtOnceAndCallsNobody) {
    Configure(4, 5);
    std::optional<Result> answer;
    ParcelBoxItem::HttpUnpack(404, [&answer](Result result) { answer = result; });
    // No Finish precedes this, so a value here means that the callback ran inside HttpUnpack
    // itself.
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, Result::EXCEPT);
    EXPECT_TRUE(server.Calls().IsEmpty());
}

TEST_F(ParcelBoxes, RefusalsThatTheBoxesHandleReachTheCallerAndChangeNothing) {
    Configure(4, 5);
    const auto item = Own(21, 2);
    struct Case {
        int32_t status;
        Result result;
    };
    // Both refusals use the same box, which works because the first must leave it as it was.
    for (const Case& c : {Case{ApiCode::NOT_EXISTS_BOX, Result::NOT_EXISTS_BOX},
                          Case{ApiCode::UNAVAILABLE_BOX_UNLOCK, Result::UNAVAILABLE_BOX_UNLOCK}}) {
        // Doubled braces come out as single ones and {0} takes the code, so the body is an object
        // with nothing but a status.
        server.Set("Parcel/unpack", {Format(R"({{"status":{0}}})", c.status)});
        std::optional<Result> answer;
        ParcelBoxItem::HttpUnpack(21, [&answer](Result result) { answer = result; });
        // The callback refers to a local of this pass, so the call has to end before the pass
        // does.
        Finish(HttpClient::LastCall());
        EXPECT_EQ(answer, c.result);
        // A box that has not started to unlock holds MinValue, so a refusal must not leave an
        // opening time behind.
        EXPECT_EQ(item->AvailableAt(), DateTime::MinValue);
    }
}

TEST_F(ParcelBoxes, OpeningTheTutorialBoxPushesItsCellsAndGoldWithoutTheServer) {
    Configure(4, 5);
    ParcelBoxItem::CreateItem_Dummy();
    std::optional<Result> answer;
    ParcelBoxItem::HttpOpen(ParcelBoxItem::DummyObjectId, false, [&answer](Result result) { answer = result; });
    EXPECT_EQ(answer, Result::OK);
    EXPECT_TRUE(server.Calls().IsEmpty());
    // Opening frees the slot and, as the next line checks, removes the box from the owned ones.
    EXPECT_TRUE(ParcelBoxSlot::IsEmptySlot(0));
    EXPECT_FALSE(ParcelBoxItem::GetData(ParcelBoxItem::DummyObjectId));

    using Kind = ObtainingItem::ObtainItemType;
    const auto pushed = ObtainingItem::Pop();
    ASSERT_TRUE(pushed);
    ASSERT_EQ(pushed->Get(Kind::ParcelBox).Count(), 1);
    const auto box = pushed->Get(Kind::ParcelBox)[0].As<ObtainingItem::ObtainParcelBox>();
    ASSERT_TRUE(box && box->openResult);
    List<int32_t> cellQuantities;
    for (const auto& cell : box->openResult->Get(Kind::Cell)) cellQuantities.Add(cell->quantity);
    // The comparison includes the order, so the two negative entries have to come before the
    // positive ones.
    EXPECT_EQ(cellQuantities, (List<int32_t>{-1, -2, 1, 2}));
    ASSERT_EQ(box->openResult->Get(Kind::Gold).Count(), 1);
    EXPECT_EQ(box->openResult->Get(Kind::Gold)[0]->quantity, 100);
    EXPECT_EQ(box->openResult->Get(Kind::Gold)[0]->Code(), 1);
    // Its gold is the player's at once, as a server's box would be; the reveal asks again and changes nothing.
    EXPECT_EQ(Account::Gold(), 100);
    ObtainingItem::UpdateData reveal;
    box->openResult->Get(Kind::Gold)[0]->AddToClientData(reveal);
    EXPECT_EQ(Account::Gold(), 100);
}

TEST_F(ParcelBoxes, AnOpenedBoxPushesWhatCameOutOfItAsOneBoxEntry) {
    Configure(4, 5);
    Own(21, 2);
    // Item 1 is the gold row of the fixture's sheet, so these 50 should appear both in the account
    // and inside the box entry.
    server.Set("Parcel/open", {R"({"status":100,"spms":[{"action":1,"params":[{"tag":0,"itemId":1,"quantity":50}]}]})"});
    std::optional<Result> answer;
    ParcelBoxItem::HttpOpen(21, false, [&answer](Result result) { answer = result; });
    Finish(HttpClient::LastCall());
    EXPECT_EQ(answer, Result::OK);
    // The answer's gold is the player's before anything is revealed.
    EXPECT_EQ(Account::Gold(), 50);
    const auto pushed = ObtainingItem::Pop();
    ASSERT_TRUE(pushed);
    const auto& boxes = pushed->Get(ObtainingItem::ObtainItemType::ParcelBox);
    ASSERT_EQ(boxes.Count(), 1);
    const auto box = boxes[0].As<ObtainingItem::ObtainParcelBox>();
    EXPECT_EQ(box->objectId, 21);
    // Code is the kind of box in the sheet, 2, while objectId is the owned box itself, 21.
    EXPECT_EQ(box->Code(), 2);
    ASSERT_TRUE(box->openResult);
    ASSERT_EQ(box->openResult->Get(ObtainingItem::ObtainItemType::Gold).Count(), 1);
    EXPECT_EQ(box->openResult->Get(ObtainingItem::ObtainItemType::Gold)[0]->quantity, 50);
    EXPECT_FALSE(ParcelBoxItem::GetData(21));
}

}
