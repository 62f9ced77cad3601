/*
 * Turns counted events into mission progress and reached goals into letters. Goals and rewards
 * come from the rules' sheet, while daily_missions and limited_missions hold each player's value
 * and taken flag. Which mission is current is not stored: it is worked out on each call as the
 * first one not taken, so setting the flag is what moves a chain on. DailySlots stands before
 * every daily read or write, because it also replaces the slots of an earlier day.
 */
#include "server/store/missions.h"

#include "content/domain/code/locale_code.h"
#include "net/api_code.h"
#include "server/call.h"
#include "server/store/database.h"
#include "server/store/mailbox.h"

namespace Program::Server::Missions {

namespace {

using Model::Domain::Asset::AchieveMissionData;
using Model::Domain::Entity::DailyAchieveMission;
using Model::Domain::Entity::LimitedAchieveMission;
namespace LocaleCode = Model::Domain::Code::LocaleCode;

constexpr int DailyCount = DailyAchieveMission::Count();

struct Slot {
    int64_t slot = 0;
    int64_t mission = -1;
    int32_t value = 0;
    bool taken = false;
};

// A null mission never counts, so callers may pass a failed lookup. A mission without a param
// accepts any event of its type; one with a param rejects an event that brings none.
bool Counts(const Ref<AchieveMissionData>& mission, AchieveType type, std::optional<int32_t> param) {
    return mission && mission->type == type && (!mission->param || mission->param == param);
}

/// Today's slots, dealt when the stored ones are of another day: the sheet's daily missions in turn from the day's
/// place in their rotation.
List<Slot> DailySlots(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    const int64_t day = rules.Day(nowMs);
    Statement stored = database.Prepare("SELECT slot, mission_id, value, taken FROM daily_missions "
                                        "WHERE user_id = ? AND day = ? ORDER BY slot");
    stored.BindAll(player, day);
    List<Slot> slots;
    while (stored.Step()) {
        slots.Add({stored.Integer(0), stored.Integer(1), stored.Integer32(2),
                   stored.Integer(3) != 0});
    }
    if (!slots.IsEmpty()) return slots;
    // Slots of an earlier day go for good, with their progress and untaken rewards. The updates in
    // Count and TakeDaily name only the player and slot, not the day, so they rely on one day's
    // rows being left.
    database.Prepare("DELETE FROM daily_missions WHERE user_id = ?").Bind(1, player).Run();
    List<int64_t> daily;
    for (const Ref<AchieveMissionData>& mission : rules.missions) {
        if (mission->daily) daily.Add(mission->code);
    }
    if (daily.IsEmpty()) return slots;
    // The start moves on by one mission a day and wraps round. With 12 daily missions, day 106
    // starts at 106 % 12 = 10 and five slots get places 10, 11, 0, 1 and 2; day 107 starts at 11.
    // The smaller of the two counts bounds the loop, so a short sheet gives fewer slots rather
    // than the same mission twice.
    const int64_t start = day % daily.Count();
    for (int index = 0; index < std::min(DailyCount, daily.Count()); ++index) {
        const Slot slot{index + 1, daily[static_cast<int>((start + index) % daily.Count())]};
        database.Prepare("INSERT INTO daily_missions (user_id, slot, day, mission_id) VALUES (?, ?, ?, ?)")
            .BindAll(player, slot.slot, day, slot.mission)
            .Run();
        slots.Add(slot);
    }
    return slots;
}

/// The first daily slot whose reward is not taken.
std::optional<Slot> CurrentDaily(const List<Slot>& slots) {
    // The first match is the lowest slot, because DailySlots gives them in slot order.
    for (const Slot& slot : slots) {
        if (!slot.taken) return slot;
    }
    return std::nullopt;
}

// Without a row the value is 0 and nothing is taken, just as for a mission newly started; `stored`
// tells the two apart for Limited.
struct Progress {
    int32_t value = 0;
    bool taken = false;
    bool stored = false;
};

Progress LimitedProgress(Database& database, int64_t player, int64_t mission) {
    Statement row = database.Prepare("SELECT value, taken FROM limited_missions WHERE user_id = ? AND mission_id = ?");
    if (!row.BindAll(player, mission).Step()) return {};
    return {row.Integer32(0), row.Integer(1) != 0, true};
}

/// The first limited mission of the sheet whose reward is not taken; none when the chain is done.
Ref<AchieveMissionData> CurrentLimited(Database& database, const GameRules& rules, int64_t player) {
    for (const Ref<AchieveMissionData>& mission : rules.missions) {
        if (!mission->daily && !LimitedProgress(database, player, mission->code).taken) return mission;
    }
    return nullptr;
}

void StartLimited(Database& database, int64_t player, int64_t mission) {
    // An existing row keeps its value and taken flag. Callers run this before an update, which
    // would change nothing if the row were missing.
    database.Prepare("INSERT OR IGNORE INTO limited_missions (user_id, mission_id) VALUES (?, ?)")
        .BindAll(player, mission)
        .Run();
}

void Reward(Database& database, int64_t player, const Ref<AchieveMissionData>& mission) {
    Mailbox::Send(database, player,
                  {.subject = LocaleCode::MAILBOX_MAIL_TITLE_MISSION, .itemId = mission->rewardItem,
                   .quantity = mission->rewardQuantity});
}

}

void Count(Database& database, const GameRules& rules, int64_t player, AchieveType type, int32_t amount, int64_t nowMs,
           std::optional<int32_t> param) {
    if (amount <= 0) return;
    if (const auto slot = CurrentDaily(DailySlots(database, rules, player, nowMs))) {
        const auto mission = rules.Mission(slot->mission);
        if (Counts(mission, type, param)) {
            // The sum stops at the goal: 8 of 10 plus 5 gives 10, and the other 3 are lost, not
            // carried to the next slot. A full mission stays current until its reward is taken, so
            // later events do not reach the next one before that.
            database.Prepare("UPDATE daily_missions SET value = MIN(value + ?, ?) WHERE user_id = ? AND slot = ?")
                .BindAll(int64_t{amount}, int64_t{mission->value}, player, slot->slot)
                .Run();
        }
    }
    const auto limited = CurrentLimited(database, rules, player);
    // Also ends here when the chain is done and `limited` is null. A row is started only for an
    // event that matches.
    if (!Counts(limited, type, param)) return;
    StartLimited(database, player, limited->code);
    database.Prepare("UPDATE limited_missions SET value = MIN(value + ?, ?) WHERE user_id = ? AND mission_id = ?")
        .BindAll(int64_t{amount}, int64_t{limited->value}, player, limited->code)
        .Run();
}

Ref<DailyAchieveMission> Daily(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    const auto reply = MakeRef<DailyAchieveMission>();
    // The reply has numbered fields instead of a list, so these arrays map slot 1 to index 0 and
    // so on. Slots that were not dealt keep the reply's initial values.
    int64_t* ids[] = {&reply->missionId1, &reply->missionId2, &reply->missionId3, &reply->missionId4,
                      &reply->missionId5};
    int32_t* values[] = {&reply->value1, &reply->value2, &reply->value3, &reply->value4, &reply->value5};
    bool* takes[] = {&reply->take1, &reply->take2, &reply->take3, &reply->take4, &reply->take5};
    for (const Slot& slot : DailySlots(database, rules, player, nowMs)) {
        const auto index = static_cast<int>(slot.slot - 1);
        if (index < 0 || index >= DailyCount) continue;
        *ids[index] = slot.mission;
        *values[index] = slot.value;
        *takes[index] = slot.taken;
    }
    return reply;
}

List<Ref<LimitedAchieveMission>> Limited(Database& database, const GameRules& rules, int64_t player) {
    List<Ref<LimitedAchieveMission>> reply;
    for (const Ref<AchieveMissionData>& mission : rules.missions) {
        if (mission->daily) continue;
        const Progress progress = LimitedProgress(database, player, mission->code);
        // A mission started by RenewLimited has a row and is listed even at value 0.
        if (!progress.stored) continue;
        const auto entry = MakeRef<LimitedAchieveMission>();
        entry->missionId = mission->code;
        entry->value = progress.value;
        entry->take = progress.taken;
        reply.Add(entry);
    }
    return reply;
}

void TakeDaily(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    const auto slot = CurrentDaily(DailySlots(database, rules, player, nowMs));
    const auto mission = slot ? rules.Mission(slot->mission) : nullptr;
    // `mission` is null both when no slot is left and when the rules do not know the stored
    // mission. It is tested first, so `slot` is read only when it holds a value.
    if (!mission || slot->value < mission->value) throw Refusal(ApiCode::NOT_EXISTS_AVAILABLE_MISSION_CLEAR_REWARD);
    database.Prepare("UPDATE daily_missions SET taken = 1 WHERE user_id = ? AND slot = ?")
        .BindAll(player, slot->slot)
        .Run();
    Reward(database, player, mission);
}

void TakeLimited(Database& database, const GameRules& rules, int64_t player, int64_t missionId) {
    const auto mission = rules.Mission(missionId);
    const Progress progress = LimitedProgress(database, player, missionId);
    if (!mission || mission->daily || progress.taken || progress.value < mission->value) {
        throw Refusal(ApiCode::NOT_EXISTS_AVAILABLE_MISSION_CLEAR_REWARD);
    }
    // A mission with goal 0 passes the check above without ever being counted, and then has no row
    // for the update to mark.
    StartLimited(database, player, missionId);
    database.Prepare("UPDATE limited_missions SET taken = 1 WHERE user_id = ? AND mission_id = ?")
        .BindAll(player, missionId)
        .Run();
    Reward(database, player, mission);
}

bool RenewLimited(Database& database, const GameRules& rules, int64_t player, int64_t mission) {
    const auto current = CurrentLimited(database, rules, player);
    if (!current) return false;
    // Runs even when the client already has the current mission, so that Limited lists it from now
    // on. A finished chain has returned false before this.
    StartLimited(database, player, current->code);
    return current->code != mission;
}

}
