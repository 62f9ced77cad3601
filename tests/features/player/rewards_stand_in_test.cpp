/*
 * Runs the player's rewards through the client's models against the fixture's server: coupons,
 * locked boxes, missions and daily attendance. Most rewards arrive as mail, so the usual path is
 * to earn one, take its message, and compare the account after a fresh sign-in. RewardsTest adds
 * the reward models to PlayerTest and wraps their callbacks in helpers that run frames until the
 * answer is there. The attendance tests also close and reopen the model as a restart would, to see
 * what its cache file gives back.
 */
#include "core/files/client_cache_file.h"
#include "features/player/model/boxes/parcel_box.h"
#include "features/player/model/boxes/parcel_box_item.h"
#include "features/player/model/boxes/parcel_box_slot.h"
#include "features/player/model/coupon.h"
#include "features/player/model/daily/attendance.h"
#include "features/player/model/missions/achieve_mission.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "foundation/time/time_extension.h"
#include "tests/features/player/player_fixture.h"
#include "tests/support/kept_times.h"

namespace Program::Model::Service::Content {
namespace {

using Kind = ObtainingItem::ObtainItemType;
using BoxResult = ParcelBoxItem::HttpResult;
using MissionResult = AchieveMission::HttpResult;

/// The player's rewards against the stand-in: boxes, missions and coupons, on top of the account and the mailbox.
class RewardsTest : public PlayerTest {
protected:
    RewardsTest() { OpenRewards(); }

    // Runs after PlayerTest has been constructed, and again in tests that open the reward models
    // anew after SignInAfresh.
    static void OpenRewards() {
        ParcelBox::Open();
        ParcelBoxItem::Open();
        ParcelBoxSlot::Open();
        AchieveMission::Open();
        Coupon::Open();
        Attendance::Open();
    }

    Coupon::Result UseCoupon(const std::string& serial) {
        return std::get<0>(Await<Coupon::Result>([serial](auto done) { Coupon::Use(serial, done); }));
    }
    // Serves the box operations that take only an id and a callback. HttpOpen also needs to know
    // whether to pay with cash, so it has a helper of its own.
    BoxResult Box(void (*operation)(int64_t, ParcelBoxItem::ResultCallback), int64_t box) {
        return std::get<0>(Await<BoxResult>([operation, box](auto done) { operation(box, done); }));
    }
    // The method shares its name with the class. Inside the fixture a plain Attendance(...) is
    // this helper, while Attendance:: still finds the class, because a lookup before :: passes
    // over functions.
    Attendance::HttpResult Attendance(void (*operation)(Attendance::Callback)) {
        return std::get<0>(Await<Attendance::HttpResult, Any>(operation));
    }
    BoxResult OpenBox(int64_t box, bool useCash) {
        return std::get<0>(
            Await<BoxResult>([box, useCash](auto done) { ParcelBoxItem::HttpOpen(box, useCash, done); }));
    }
    void UpdateMissions() {
        // The flag lives in a shared object, not on the stack: if the frames run out first, the
        // coroutine can still write to it after this method has returned.
        const auto done = MakeRef<Flag>();
        Extension::Lumo3D::CoroutineTaskManager::AddTask(Refresh(done));
        EXPECT_TRUE(FramesUntil([&] { return done->set; }));
    }
    /// Takes every waiting message that holds that item.
    void TakeMailOf(int64_t itemId) {
        // A copy of the list, because each take changes the mailbox while the loop is running.
        const List<Ref<Message>> waiting = *ListMessages();
        for (const Ref<Message>& message : waiting) {
            // A message may have no item, so that is checked before its code is read.
            if (message->GetItem() && message->GetItem()->Code() == itemId) {
                // A failed assertion leaves only this helper, and the calling test goes on.
                ASSERT_EQ(Take(message->InstanceId()), Messenger::HttpResult::OK);
            }
        }
    }

private:
    struct Flag : Object {
        bool set = false;
    };
    // The Ref is taken by value, so the coroutine keeps its own hold on the flag across the wait.
    static Task Refresh(Ref<Flag> done) {
        co_await AchieveMission::HttpUpdate();
        done->set = true;
    }
};

TEST_F(RewardsTest, ABoxFromACouponOpensAndClearsItsMissionsAndTheServerAgreesAfterAFreshLogin) {
    NewPlayer("상자요정");

    // The coupon's box waits in the mailbox; a serial counts once, however it is typed.
    EXPECT_EQ(UseCoupon(" nuvo2027 "), Coupon::Result::OK);
    EXPECT_EQ(UseCoupon("NUVO2027"), Coupon::Result::ALREADY_USED_COUPON);
    EXPECT_EQ(UseCoupon("NO-SUCH-SERIAL"), Coupon::Result::NOT_EXISTS_COUPON);
    TakeMailOf(SampleSheets::LockedBox);
    ASSERT_EQ(ParcelBoxItem::DataCount(), 1);
    ASSERT_TRUE(ParcelBoxSlot::Get(0));
    // The id is kept to check that the server's list names the same box and to open it later, when
    // the slot is empty again.
    const int64_t box = ParcelBoxSlot::Get(0)->ObjectId();
    // Clears the transaction of the mail take, so that the Pop after the opening returns the box's
    // own.
    ObtainingItem::Pop();

    // The server's list agrees with what the take added.
    ASSERT_EQ(std::get<0>(Await<BoxResult>([](auto done) { ParcelBoxItem::HttpGetBoxes(done); })), BoxResult::OK);
    ASSERT_TRUE(ParcelBoxSlot::Get(0));
    EXPECT_EQ(ParcelBoxSlot::Get(0)->ObjectId(), box);
    EXPECT_EQ(ParcelBoxSlot::Get(0)->LockMinutes(), 60);

    // Its timer must run out before it opens for free.
    EXPECT_EQ(OpenBox(box, false), BoxResult::UNAVAILABLE_BOX_OPEN);
    EXPECT_EQ(Box(&ParcelBoxItem::HttpUnpack, box), BoxResult::OK);
    EXPECT_TRUE(ParcelBoxSlot::Get(0)->IsUnpacked());
    EXPECT_EQ(Box(&ParcelBoxItem::HttpUnpack, box), BoxResult::UNAVAILABLE_BOX_UNLOCK);
    // The lock lasts 60 minutes, so 61 on the server's clock is just past its end.
    server.Clock().Advance(TimeSpan::FromMinutes(61));
    ASSERT_EQ(OpenBox(box, false), BoxResult::OK);
    EXPECT_EQ(ParcelBoxItem::DataCount(), 0);
    EXPECT_TRUE(ParcelBoxSlot::IsEmptySlot(0));
    const auto opened = ObtainingItem::Pop();
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->Get(Kind::ParcelBox).Count(), 1);
    // The box entry carries a transaction of its own, which is searched by kind like the outer
    // one.
    const auto contents = opened->Get(Kind::ParcelBox)[0].As<ObtainingItem::ObtainParcelBox>()->openResult;
    ASSERT_TRUE(contents);
    ASSERT_EQ(contents->Get(Kind::Gold).Count(), 1);
    EXPECT_EQ(contents->Get(Kind::Gold)[0]->quantity, SampleSheets::LockedBoxGold);

    // The opening counted for both missions, whose rewards go to the mailbox once.
    UpdateMissions();
    ASSERT_TRUE(AchieveMission::CurrentDaily());
    EXPECT_EQ(AchieveMission::CurrentDaily()->Code(), SampleSheets::DailyMission);
    EXPECT_EQ(AchieveMission::CurrentDailyCount(), 1);
    ASSERT_TRUE(AchieveMission::CurrentLimited());
    EXPECT_EQ(AchieveMission::CurrentLimited()->Code(), SampleSheets::LimitedMission);
    EXPECT_TRUE(AchieveMission::IsRewardExist());
    // Each call returns a new callable, so the same request can be handed to Await twice.
    const auto daily = [] {
        return [](auto done) { AchieveMission::HttpGetDailyReward(done); };
    };
    const auto limited = [] {
        return [](auto done) { AchieveMission::HttpGetLimitedReward(SampleSheets::LimitedMission, done); };
    };
    EXPECT_EQ(std::get<0>(Await<MissionResult>(daily())), MissionResult::OK);
    EXPECT_EQ(std::get<0>(Await<MissionResult>(daily())), MissionResult::NOT_EXISTS_AVAILABLE_MISSION_CLEAR_REWARD);
    EXPECT_EQ(std::get<0>(Await<MissionResult>(limited())), MissionResult::OK);
    EXPECT_EQ(std::get<0>(Await<MissionResult>(limited())), MissionResult::NOT_EXISTS_AVAILABLE_MISSION_CLEAR_REWARD);
    // The missions were refreshed just before the rewards were taken, so they are marked as out of
    // date before the second refresh.
    AchieveMission::SetUpdateDirtyForced();
    UpdateMissions();
    EXPECT_TRUE(AchieveMission::DailyComplete());
    EXPECT_TRUE(AchieveMission::LimitedComplete());
    EXPECT_FALSE(AchieveMission::IsRewardExist());
    TakeMailOf(SampleSheets::Gold);
    // The welcome also holds cash and has not been taken yet, so this takes two messages, and the
    // final cash contains both amounts.
    TakeMailOf(SampleSheets::Cash);
    EXPECT_TRUE(host->dialogs.IsEmpty());

    SignInAfresh();
    OpenRewards();
    // Compares the client directly with the record that the server keeps, not with a snapshot from
    // before.
    EXPECT_EQ(Balances::OfClient(), Balances::Of(*ServerRecord()));
    EXPECT_EQ(Account::Gold(), SampleSheets::StartGold + SampleSheets::LockedBoxGold + SampleSheets::DailyMissionGold);
    EXPECT_EQ(Account::Cash(), SampleSheets::StartCash + SampleSheets::WelcomeCash + SampleSheets::LimitedMissionCash);
}

TEST_F(RewardsTest, ALockedBoxOpensAtOnceForCashByTheMinutesOfItsLock) {
    NewPlayer("급한마음");
    ASSERT_EQ(UseCoupon("NUVO2027"), Coupon::Result::OK);
    TakeMailOf(SampleSheets::LockedBox);
    const int64_t box = ParcelBoxSlot::Get(0)->ObjectId();
    // Worked out before the opening removes the box. Its timer was never started, so all 60
    // minutes have to be paid for.
    const int32_t price = ParcelBoxItem::CalculateImmediateOpenPrice(60);
    EXPECT_EQ(price, 60 / SampleSheets::BoxCashPerMinutes + 1);
    ASSERT_EQ(OpenBox(box, true), BoxResult::OK);
    SignInAfresh();
    // The welcome was left in the mailbox, so the price is the only change to the starting cash.
    EXPECT_EQ(Account::Cash(), SampleSheets::StartCash - price);
    EXPECT_EQ(Account::Gold(), SampleSheets::StartGold + SampleSheets::LockedBoxGold);
}
TEST_F(RewardsTest, AttendingTakesOneStepADayAndTheCacheRemembersItForThePlayerOnly) {
    NewPlayer("개근상");
    const Ref<HttpClient::Handler> synced = Core::NetTime::Resync({});
    ASSERT_TRUE(FramesUntil([&] { return synced->IsDone(); }));
    // There is no cache file yet, so the answers below are those of a player who has never read
    // the board.
    Attendance::Cache().Load();
    EXPECT_FALSE(Attendance::DidGetBoard());
    EXPECT_FALSE(Attendance::IsTodayAttended());
    EXPECT_EQ(TakeLog("Step Zero"), 1);
    ASSERT_EQ(Attendance(&Attendance::HttpGetBoard), Attendance::HttpResult::OK);
    EXPECT_TRUE(Attendance::DidGetBoard());
    // What the read set is all in the file, but the day of the read only once today's stamp is on the board: this one
    // is read again after a restart.
    Attendance::Close();
    Attendance::Open();
    Attendance::Cache().Load();
    EXPECT_FALSE(Attendance::DidGetBoard());
    EXPECT_EQ(Attendance::Cache().AttendanceId(), SampleSheets::Board);
    EXPECT_EQ(Attendance::Cache().Step(), 0);
    // Step 0 on a known board means that today's step can still be taken.
    EXPECT_TRUE(Attendance::IsAttendable());
    EXPECT_TRUE(Attendance::IsAttendancePeriod());
    EXPECT_FALSE(Attendance::IsTodayAttended());
    EXPECT_EQ(TakeLog("Step Zero"), 1);

    ASSERT_EQ(Attendance(&Attendance::HttpAttend), Attendance::HttpResult::OK);
    // The server's answer moves the step in the cache at once, without another read of the board.
    EXPECT_EQ(Attendance::Cache().Step(), 1);
    EXPECT_TRUE(Attendance::IsTodayAttended());
    // A second attendance on the same day is turned away and changes nothing.
    EXPECT_EQ(Attendance(&Attendance::HttpAttend), Attendance::HttpResult::NO_AVAILABLE_ATTEND_REWARD);
    EXPECT_EQ(Attendance::Cache().Step(), 1);
    // Read with today's stamp on it, the board is noted as read for the rest of the day.
    ASSERT_EQ(Attendance(&Attendance::HttpGetBoard), Attendance::HttpResult::OK);
    Attendance::Close();
    Attendance::Open();
    Attendance::Cache().Load();
    EXPECT_TRUE(Attendance::DidGetBoard());
    TakeMailOf(SampleSheets::Gold);
    // The 10 is the gold of the first step alone; the refused second attendance sent no mail.
    EXPECT_EQ(Account::Gold(), SampleSheets::StartGold + 10);

    // A restart finds the cache; a cache written for another player is left alone.
    SignInAfresh();
    OpenRewards();
    Attendance::Cache().Load();
    EXPECT_EQ(Attendance::Cache().Step(), 1);
    EXPECT_TRUE(Attendance::IsTodayAttended());
    const Core::ClientCacheFile file{"attendance_cache.json", "AttendanceCache"};
    // The file is valid apart from its owner, whose id is one above this player's. Step 5
    // therefore must not show up, and the reopened model keeps its defaults, step 0 and board -1,
    // with nothing to attend.
    file.Save(UserItem::MyUserId() + 1, Json::Object({{"attendanceId", SampleSheets::Board}, {"step", 5}}));
    Attendance::Close();
    Attendance::Open();
    Attendance::Cache().Load();
    EXPECT_EQ(Attendance::Cache().Step(), 0);
    EXPECT_EQ(Attendance::Cache().AttendanceId(), -1);
    EXPECT_FALSE(Attendance::IsAttendable());
    EXPECT_TRUE(host->dialogs.IsEmpty());
}

// A kept time that no date can hold starts from its default, as a damaged file does; the rest of the file is kept, and
// the lobby's questions are answered from it.
TEST_F(RewardsTest, AKeptAttendanceTimeThatIsNoDateStartsFromItsDefault) {
    using ::Extension::TimeExtension::MsToDateTime;
    NewPlayer("먼미래");
    const Core::ClientCacheFile file{"attendance_cache.json", "AttendanceCache"};
    // Each pair gives the time written to the file and the one expected back; the two are equal
    // where the time can be held as a date.
    for (const auto& [kept, read] : KeptTimes) {
        ASSERT_TRUE(file.Save(UserItem::MyUserId(), Json::Object({{"lastGetBoard", kept},
                                                                  {"attendanceId", SampleSheets::Board},
                                                                  {"step", 3},
                                                                  {"updatedAt", kept}})));
        // The model stays open between the rounds, so each load has to replace the times of the
        // round before.
        Attendance::Cache().Load();
        EXPECT_EQ(Attendance::Cache().LastGetBoard(), MsToDateTime(read)) << kept;
        EXPECT_EQ(Attendance::Cache().UpdatedAt(), MsToDateTime(read)) << kept;
        EXPECT_EQ(Attendance::Cache().AttendanceId(), SampleSheets::Board) << kept;
        EXPECT_EQ(Attendance::Cache().Step(), 3) << kept;
        EXPECT_TRUE(Attendance::IsAttendable()) << kept;
        // Both questions work with the kept times, so a value out of range must not reach them as
        // an exception.
        EXPECT_NO_THROW(Attendance::DidGetBoard()) << kept;
        EXPECT_NO_THROW(Attendance::IsTodayAttended()) << kept;
        // The same time is written to two fields, lastGetBoard and updatedAt, so an unreadable one
        // is logged twice and a readable one not at all.
        EXPECT_EQ(TakeLog("ATTENDANCE:CACHE:UNREADABLE_TIME"), read == kept ? 0 : 2) << kept;
    }
}

}
}
