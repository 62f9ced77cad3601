/*
 * Gives game code one static call per analytics event and defines the value types those calls
 * take. Startup code hands a client and the player's details to SetWiring. After that an event
 * method gathers its values under fixed keys and passes them, with its token, to ExecuteEvent, or
 * to ExecuteEvent_IAP when a store purchase belongs to it. A finished play is described by the
 * shared Play plus the few values that its own mode adds. Because the methods are static, callers
 * hold no object, and the wiring serves them all.
 */
#pragma once

#include <array>

#include "content/domain/type/analyst_reasons.h"
#include "core/analytics/token_type.h"
#include "runtime/any.h"
#include "runtime/delegate.h"
#include "runtime/json/json.h"
#include "runtime/time/date_time.h"

namespace Platform {
class AnalyticsClient;
}

namespace Program::Model::Service::Implement {

using Domain::Type::AnalystClientCustomReason;
using Domain::Type::AnalystGainReason;
using Domain::Type::AnalystSpentReason;

/// One operation for each event that analytics count. None of them fails, and without a client they send nothing.
/// Reports are built on the keys as they are, so some carry what their names do not suggest. Main thread only.
class Analyst {
public:
    using TokenType = AnalystTokenType;
    /// An object, or null for none.
    using Arguments = Json;

    /// An enumeration's member or an integer; it is sent as its number.
    struct Code {
        Code() = default;
        // Not explicit, so a caller can pass an enumerator or an integer where a Code is expected.
        // The cast keeps 32 bits, so a wider value must fit in them.
        Code(RuntimeDetail::Whole auto code) : value(static_cast<int32_t>(code)) {}

        int32_t value = 0;
    };

    // Travels to ExecuteEvent_IAP beside the arguments, not among them: the shop arguments hold no
    // price, currency or transaction id.
    struct Meta_IAP {
        double price = 0;
        std::string currency;
        std::string transactionId;
    };

    /// What every finished play reports.
    struct Play {
        // One of the four slots of the deck. A slot that is left unfilled is still sent, with
        // zeros, because the whole array is numbered from 1 to 4.
        struct Cell {
            int64_t id = 0;
            int32_t level = 0;
            int32_t skillCount = 0;
        };

        // Both moments are sent as a date key and a time key, and the time key repeats the date.
        DateTime start;
        DateTime end;
        int32_t hpSum = 0;
        int32_t skillPointSum = 0;
        std::array<Cell, 4> cells{};
        int32_t feverCount = 0;
        int32_t superfeverCount = 0;
        int32_t perfectCount = 0;
        int32_t greatCount = 0;
        int32_t goodCount = 0;
        int32_t missCount = 0;
        bool clear = false;
        // Sent for a cleared play too, then normally with its default of 0, so read it together
        // with "clear".
        Code failReason;
        // Goes out as "score", except from IngameRadadudir, which sends it as "event_id".
        int32_t score = 0;
    };

    // What a story play adds to Play. The event, chapter, stage and difficulty are set before the
    // sums, the rest after the score.
    struct StoryPlay {
        int32_t eventId = 0;
        int64_t chapterId = 0;
        int64_t stageId = 0;
        Code difficulty;
        int32_t continueCount = 0;
        // Entry i of this array and of bonusMissionSuccesses share the number i + 1 in their keys,
        // so both must list the missions in the same order.
        std::array<int32_t, 3> bonusMissionIds{};
        std::array<bool, 3> bonusMissionSuccesses{};
        int32_t rewardGoldAmount = 0;
        int64_t rewardItemId = 0;
    };

    // What a rank play adds to Play. The opponent, event, song and difficulty are set before the
    // sums; the tiers, ranks and result follow the score.
    struct RankPlay {
        int64_t vsUserId = 0;
        int32_t eventId = 0;
        int64_t songId = 0;
        Code difficulty;
        Code tierBefore;
        Code tierAfter;
        double rankBefore = 0;
        double rankAfter = 0;
        Code winLose;
    };

    /// What src/app/ hands in. Each part may be empty.
    struct Wiring {
        // The client is held by reference, while the player's details are delegates, so their
        // answers can change after the wiring is set, as the user id does at login.
        Ref<Platform::AnalyticsClient> client;
        Delegate<int64_t()> userId;
        Delegate<std::string()> userInfo;
        Delegate<std::string()> nickname;
    };

    // For 5 March 2024 at 14:07:09 this gives "20240305", and FORMAT_DATETIME gives "20240305
    // 14:07:09". Hours run from 00 to 23.
    static constexpr std::string_view FORMAT_DATE = "yyyyMMdd";
    static constexpr std::string_view FORMAT_DATETIME = "yyyyMMdd HH:mm:ss";

    static void SetWiring(Wiring wiring);

    /// -1 before the login.
    static int64_t UserId();
    static std::string UserInfo();
    static std::string GetDateString();
    static std::string GetDateTimeString();
    static std::string ToDateString(DateTime dateTime) { return dateTime.ToString(FORMAT_DATE); }
    static std::string ToDateTimeString(DateTime dateTime) { return dateTime.ToString(FORMAT_DATETIME); }
    static std::string GetDeviceModel();
    static Arguments MakeBaseArgument();

    /// When a provider fails, the later ones do not get the event.
    static void ExecuteEvent(TokenType token, const Arguments& args = {});
    // Serves failed purchases as well as completed ones; the token tells them apart.
    static void ExecuteEvent_IAP(TokenType token, const Meta_IAP& metaIAP, const Arguments& args = {});

    // Takes the id as an argument, so the event does not depend on what UserId() gives at that
    // moment.
    static void UserCreate(int64_t userId);
    static void UserLogin(Code authType);
    static void AuthAdd(Code authType, Code addType);
    static void Tutorial(Code tutorialId);
    static void Invite(int64_t amount);

    static void IngameStory(const Play& play, const StoryPlay& story);
    static void IngameRank(const Play& play, const RankPlay& rank);
    // raduvScore is sent besides play.score, not instead of it.
    static void IngameRaduv(const Play& play, int64_t musicCode, int32_t raduvScore);
    static void IngameRadadudir(const Play& play, int64_t songId, double rankBefore, double rankAfter, Code mode);

    static void TrophieReward(int32_t trophieAmount, int64_t rewardItemId, int32_t rewardItemAmount,
                              int32_t rewardJewelAmount, int32_t rewardGoldAmount);
    static void MissionClear(Code missionMode, int64_t missionId, int32_t missionLevel, Code missionType,
                             int64_t rewardItemId, int32_t rewardItemAmount, int32_t rewardGoldAmount);
    static void CellLevelUp(int64_t cellId, int32_t levelBefore, int32_t levelAfter, int32_t paymentAmount);
    static void CellFusion(int64_t cellId, int64_t bonusCellId);
    static void Dress(int64_t itemId, Code itemType);

    static void ShopBuy(Code storeType, int64_t itemId, Code itemType, Code paymentType, int32_t paymentAmount);
    static void ShopBuy_IAP(Code storeType, int64_t itemId, Code itemType, Code paymentType, int32_t paymentAmount,
                            const Meta_IAP& purchase);
    static void ShopBuy_IAP_Failed(Code storeType, int64_t itemId, Code itemType, Code paymentType,
                                   int32_t paymentAmount, const Meta_IAP& purchase, Code reason);
    static void PopupBuy(int64_t itemId, Code itemType, int32_t itemAmount, Code paymentType, int32_t paymentAmount);
    static void PackageOpen(int32_t packageId);

    // Gains and spendings have separate reason types, so the compiler rejects a spending reason
    // passed to a Get method.
    static void GetJewel(AnalystGainReason reason, int32_t amount, int64_t chapterId, int64_t stageId, double rank);
    static void UseJewel(AnalystSpentReason reason, int32_t amount);
    static void GetGold(AnalystGainReason reason, int32_t amount);
    static void UseGold(AnalystSpentReason reason, int32_t amount);
    static void GetMusicTicket(AnalystGainReason reason, int32_t amount);
    static void GetFashionCoupon(AnalystGainReason reason, int32_t amount);
    static void UseFashionCoupon(AnalystSpentReason reason, int32_t amount);
    static void GetCell(int64_t cellId, AnalystGainReason reason, int32_t amount);
    static void GetClothes(int64_t clothesId, AnalystGainReason reason, int32_t amount);

    static void GroupJoinOut(int64_t groupId, Code eventType);
    static void GroupHelp(int64_t receiveUserId);
    static void GroupCreate(int64_t groupId, Code groupType, Code groupStyle);
    static void GroupDelete(int64_t groupId, Code groupType, Code groupStyle);

    /// For ClientErrorLogHandler.
    static void ClientError(int64_t userId, const std::string& date, const std::string& dateTime, int32_t errorCode,
                            const std::string& value1, const std::string& value2, const std::string& value3,
                            const std::string& callstack, AnalystClientCustomReason reason);

private:
    static std::string Nickname();
};

}
