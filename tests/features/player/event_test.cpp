/*
 * Covers how event and event box rows are read, above all what stands in for columns left unset.
 * The fixture opens an empty folder table and its service; each test then fills its own table
 * before opening Event or EventBox on it. Values are read back by code, and a code without a row
 * gives null.
 */
#include "content/domain/asset/resource_data.h"
#include "content/images/folder.h"
#include "core/data/model.h"
#include "features/player/model/events/event.h"
#include "foundation/time/time_extension.h"
#include "features/player/model/events/event_box.h"
#include "tests/features/player/player_fixture.h"

namespace Program::Model::Service::Content {
namespace {

using Domain::Asset::EventBoxData;
using Domain::Asset::EventData;
using BoxItem = Domain::Type::EventBoxItemType;

class EventTest : public PlayerTest {
protected:
    EventTest() {
        MVC::Model<int64_t, Domain::Asset::FolderData>::Open([](const auto& row) { return row->code; });
        Folder::Open();
    }
};

TEST_F(EventTest, MissingLimitsReadAsNeverResetOnceAndFromTheEpoch) {
    // Leaves the reset period, the maximum and the start unset, to be read as 2147483647, 1 and
    // the epoch; the second row sets all three and gets them back unchanged.
    const auto plain = MakeRef<EventData>();
    plain->code = 1;
    plain->rewardItem = SampleSheets::Gold;
    const auto limited = MakeRef<EventData>();
    limited->code = 2;
    limited->resetPeriod = 7;
    limited->maxTime = 3;
    limited->startAt = 1767193200000;
    MVC::Model<int64_t, EventData>::Open([](const auto& row) { return row->code; }, {plain, limited});
    Event::Open();
    ASSERT_EQ(Event::DataCount(), 2);
    EXPECT_EQ(Event::GetData(1)->ResetPeriod(), 2147483647);
    EXPECT_EQ(Event::GetData(1)->MaxTime(), 1);
    EXPECT_EQ(Event::GetData(1)->StartAt(), Extension::TimeExtension::MsToDateTime(0));
    EXPECT_EQ(Event::GetData(1)->RewardItem()->Type(), ItemType::Gold);
    EXPECT_EQ(Event::GetData(2)->ResetPeriod(), 7);
    EXPECT_EQ(Event::GetData(2)->MaxTime(), 3);
    EXPECT_EQ(Event::GetData(2)->StartAt(), Extension::TimeExtension::MsToDateTime(1767193200000));
    EXPECT_FALSE(Event::GetData(3));
}

TEST_F(EventTest, ABoxHasEightSlotsAndItsKindsTheirNames) {
    const auto row = MakeRef<EventBoxData>();
    row->code = 5;
    row->boxName = 102001;
    row->type1 = BoxItem::Currency_Gold;
    row->item1 = SampleSheets::Gold;
    row->quantity1 = 300;
    // The second slot has a type but no item, so its item reads as null while its type is kept.
    row->type2 = BoxItem::EventBox;
    MVC::Model<int64_t, EventBoxData>::Open([](const auto& r) { return r->code; }, {row});
    EventBox::Open();
    const Ref<EventBox> box = EventBox::GetData(5);
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->HasDesc());
    EXPECT_EQ(box->LocaleDesc(), -1);
    // The number of slots is fixed: this row fills only two, yet there are eight, with indices 0
    // to 7. Column set 1 is index 0, and an index on either side of the range gives null.
    EXPECT_EQ(EventBox::SlotDatasCount(), 8);
    EXPECT_FALSE(box->GetSlotData(8));
    EXPECT_FALSE(box->GetSlotData(-1));
    // Asserted rather than expected, because the next line goes through the item.
    ASSERT_TRUE(box->GetSlotData(0)->Item);
    EXPECT_EQ(box->GetSlotData(0)->Item->Type(), ItemType::Gold);
    EXPECT_EQ(box->GetSlotData(0)->Quantity, 300);
    EXPECT_FALSE(box->GetSlotData(1)->Item);
    EXPECT_EQ(box->GetSlotData(1)->Type, BoxItem::EventBox);
    EXPECT_EQ(EventBox::GetEventBoxItemTypeLocaleCode(BoxItem::Currency_Gold), 300010002);
    // The value 5 has no name of its own and gives -1, the same mark that a box without a
    // description returns.
    EXPECT_EQ(EventBox::GetEventBoxItemTypeLocaleCode(static_cast<BoxItem>(5)), -1);
    EXPECT_EQ(EventBox::CellGradeTypeToEventBoxItemType(Domain::Type::CellGradeType::Lock), BoxItem::Cell_Normal);
}

}
}
