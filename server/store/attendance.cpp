/*
 * Moves a player along the attendance board that is running now, at most one step per game day,
 * and mails the reward of the step taken. Attend starts from the progress that Board reads,
 * refuses before anything is written, then stores the new step and sends the mail. The row holds
 * just the last step and its time, so whether today is done is worked out from these two on each
 * call.
 */
#include "server/store/attendance.h"

#include "content/domain/code/locale_code.h"
#include "net/api_code.h"
#include "server/call.h"
#include "server/store/database.h"
#include "server/store/mailbox.h"

namespace Program::Server::Attendance {

namespace {

using Model::Domain::Asset::AttendanceData;
using Model::Domain::Entity::AttendanceEntity;
namespace LocaleCode = Model::Domain::Code::LocaleCode;

constexpr int32_t StepMax = 7;

// Both ends of the period are inclusive. Where two periods overlap, the board listed first in the
// rules wins.
Ref<AttendanceData> Running(const GameRules& rules, int64_t nowMs) {
    for (const Ref<AttendanceData>& board : rules.attendanceBoards) {
        if (board->startAt <= nowMs && nowMs <= board->endAt) return board;
    }
    return nullptr;
}

std::pair<int64_t, int32_t> Reward(const AttendanceData& board, int32_t step) {
    const std::pair<int64_t, int32_t> rewards[] = {
        {board.rewardItem1, board.quantity1}, {board.rewardItem2, board.quantity2},
        {board.rewardItem3, board.quantity3}, {board.rewardItem4, board.quantity4},
        {board.rewardItem5, board.quantity5}, {board.rewardItem6, board.quantity6},
        {board.rewardItem7, board.quantity7}};
    // Steps count from 1, so step must lie in 1 to 7; Attend's check against StepMax keeps it
    // there.
    return rewards[step - 1];
}

}

Ref<AttendanceEntity> Board(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    const Ref<AttendanceData> board = Running(rules, nowMs);
    if (!board) return nullptr;
    const auto entity = MakeRef<AttendanceEntity>();
    entity->attendanceId = board->code;
    Statement row = database.Prepare("SELECT step, updated_at FROM attendance WHERE user_id = ? AND board_id = ?");
    if (row.BindAll(player, board->code).Step()) {
        entity->step = row.Integer32(0);
        entity->updatedAt = row.Integer(1);
    }
    return entity;
}

void Attend(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    const Ref<AttendanceData> board = Running(rules, nowMs);
    if (!board) throw Refusal(ApiCode::NO_AVAILABLE_ATTEND_BOARD);
    const Ref<AttendanceEntity> progress = Board(database, rules, player, nowMs);
    // The stored time counts only once a step was taken; a player without a row has no day to
    // compare.
    const bool attendedToday = progress->step > 0 && rules.Day(progress->updatedAt) == rules.Day(nowMs);
    if (progress->step >= StepMax || attendedToday) throw Refusal(ApiCode::NO_AVAILABLE_ATTEND_REWARD);
    // A missed day resets nothing: after step 3 comes step 4, however many days lie between.
    const int32_t step = progress->step + 1;
    database
        .Prepare("INSERT INTO attendance (user_id, board_id, step, updated_at) VALUES (?, ?, ?, ?) "
                 "ON CONFLICT (user_id, board_id) DO UPDATE SET step = excluded.step, updated_at = excluded.updated_at")
        .BindAll(player, board->code, int64_t{step}, nowMs)
        .Run();
    const auto [item, quantity] = Reward(*board, step);
    // A step without an item or a quantity still counts as taken, but sends no mail.
    if (item > 0 && quantity > 0) {
        Mailbox::Send(database, player, {.subject = LocaleCode::MAILBOX_MAIL_TITLE_ATTENDANCE, .itemId = item,
                                         .quantity = quantity});
    }
}

}
