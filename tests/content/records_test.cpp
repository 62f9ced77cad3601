/*
 * Reads short JSON texts into typed records and checks what becomes of them: which keys count,
 * what a missing, null or out-of-range value turns into, and what is written back. Each test
 * builds its own records through one helper and shares nothing with the others.
 */
#include <gmock/gmock.h>

#include "content/domain/asset/app_settings_data.h"
#include "content/domain/asset/community_act_history_data.h"
#include "content/domain/asset/config_data.h"
#include "content/domain/asset/item_data.h"
#include "content/domain/asset/mission_data.h"
#include "content/domain/asset/store_asset_data.h"
#include "content/domain/entity/account_entities.h"
#include "content/domain/entity/community_entities.h"
#include "content/domain/entity/mission_entities.h"
#include "content/domain/entity/reward_entities.h"

namespace Program::Model::Domain {
namespace {

using namespace Asset;
using namespace Entity;

template <class T>
Ref<T> Read(std::string_view text) {
    // Conversion errors surface here as JsonException, which the first test relies on for a null
    // code.
    return Json::Parse(text).As<Ref<T>>();
}

TEST(SheetRows, TakeTheirCodeFromEitherKeyAndWriteTheShortOne) {
    // The long key "code" is accepted but comes back as "c", and "other" is not written at all.
    EXPECT_EQ(Json(Read<ItemData>(R"({"code":7,"t":10,"o":[1],"other":0})")).ToString(), R"({"c":7,"t":10,"o":[1]})");
    EXPECT_THROW(Read<ItemData>(R"({"c":null})"), JsonException);

    const auto offer = Read<StoreIapAssetData<int64_t>>(R"({"c":1,"i":2,"e":5000,"p":1.99})");
    EXPECT_EQ(offer->GetPrice(), "1.99");
    EXPECT_EQ(offer->StartAt(), std::nullopt);
    EXPECT_EQ(offer->EndAt(), 5000);
}

TEST(SheetRows, AConfigurationRowTellsAnEmptyValueFromAnAbsentOne) {
    using namespace GameConfigAssetDataExt;
    // Present but empty values stay "" and 0, while a null "d" reads as NaN and a null row as
    // INT32_MIN.
    const Ref<GameConfigData> row = Read<ChannelConfigData>(R"({"c":1,"s":"","i":0,"d":null})");
    EXPECT_EQ(ToText(row), "");
    EXPECT_EQ(ToInteger(row), 0);
    EXPECT_TRUE(std::isnan(ToDouble(row)));
    EXPECT_EQ(ToInteger(nullptr), INT32_MIN);
}

TEST(SheetRows, StepsAndKindsOutsideTheirRangeGiveNothing) {
    const auto board = Read<AttendanceData>(R"({"ri1":11,"ri7":17,"q7":3})");
    // Steps run from 1 to 7; 0 and 8 lie just outside and give -1.
    EXPECT_EQ((List{0, 1, 7, 8}.Map([&](int step) { return board->GetRewardItem(step); })),
              (List<int64_t>{-1, 11, 17, -1}));
    EXPECT_EQ(board->GetQuantity(7), 3);

    // In the expected ids a hundred adds 10000 and the units add one: 103 gives 300010004 and 205
    // gives 300020006. Kind 206 starts a new group at 300030001, and 5 falls in a gap, so it gives
    // -1.
    EXPECT_EQ((List{4, 5, 13, 103, 205, 206}.Map([](int kind) { return NameOf(Type::EventBoxItemType{kind}); })),
              (List<TextId>{300000005, -1, 300000104, 300010004, 300020006, 300030001}));
}

TEST(SavedRecords, FillInWhatTheFileLacks) {
    // The key is absent, so the field must keep a default of true instead of falling to false.
    EXPECT_TRUE(Read<AppSettingsData>(R"({"bgm":true})")->TouchAssist);
    EXPECT_EQ(Read<CommunityActHistoryData>(R"({"dt":"20240315"})")->Date, DateTime(2024, 3, 15));
}

TEST(Entities, NestAndKeepIdsExact) {
    // The id is 2^53 + 1, which a double would round to 9007199254740992, so it must be read as an
    // integer throughout.
    const auto box = Read<ItemTransactionEntity>(
        R"({"tag":4,"itemObjId":9007199254740993,"additionalItem":[{"itemId":5,"replaceItem":{"quantity":30}}]})");
    EXPECT_EQ(box->tag, Type::ItemTransactionTagType::EARN_ITEM_FROM_PARCEL_BOX);
    EXPECT_EQ(box->itemObjId, 9007199254740993);
    EXPECT_FALSE(box->replaceItem);
    EXPECT_EQ(box->additionalItem[0]->replaceItem->quantity, 30);
}

TEST(Entities, KeepSecretsOutOfTheirTextForm) {
    const List<Ref<Record>> records = {Read<AuthenticationEntity>(R"({"provider":0,"id":"g","password":"hush"})"),
                                       Read<CommunityMemberEntity>(R"({"chatAccessToken":"hush"})")};
    for (const Ref<Record>& record : records) {
        EXPECT_THAT(record->ToString(), testing::Not(testing::HasSubstr("hush")));
        // The JSON form must still carry the value, or a record written out and read back would
        // lose it.
        EXPECT_THAT(record->ToJson().ToString(), testing::HasSubstr("hush"));
    }
}

TEST(Entities, TheCurrentDailyMissionIsTheFirstNotTakenOrElseTheLast) {
    const auto daily = Read<DailyAchieveMission>(R"({"missionId1":8,"take1":true,"missionId2":9})");
    EXPECT_EQ(daily->GetCurrent().missionId, 9);
    // Starts at -1 on purpose: an index outside the missions has to pass without harm.
    for (int index = -1; index <= 5; ++index) daily->SetTake(index);
    EXPECT_EQ(daily->GetCurrent().index, 5);
    // Subscript 5 does not give the mission whose index is 5 but an empty one, so position and
    // index must not be mixed.
    EXPECT_EQ((*daily)[5].index, 0);
}

}
}
