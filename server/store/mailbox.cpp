/*
 * Keeps letters as rows of the messages table, from sending to taking. Send writes a row, Waiting
 * lists those still open to a player, and Take closes one by setting its taken flag, so a taken
 * letter stays stored but neither reader finds it again. The caller passes in the time, and expiry
 * is judged only on reading.
 */
#include "server/store/mailbox.h"

#include "net/api_code.h"
#include "server/call.h"
#include "server/store/database.h"

namespace Program::Server::Mailbox {

namespace {

using Model::Domain::Entity::MessageEntity;

// Read picks these by position, so a column added or moved here must change its indexes too.
constexpr const char* Columns = "id, subject_id, param, item_id, quantity, expired_at";

Ref<MessageEntity> Read(const Statement& row) {
    const auto message = MakeRef<MessageEntity>();
    message->objectId = row.Integer(0);
    message->subjectId = row.Integer(1);
    message->param = row.Text(2);
    message->itemId = row.Integer(3);
    message->quantity = row.Integer32(4);
    message->expiredAt = row.Integer(5);
    return message;
}

}

int64_t Send(Database& database, int64_t player, const Letter& letter) {
    // The insert does not name param and taken, so a new row gets the table's defaults for them.
    database
        .Prepare("INSERT INTO messages (user_id, subject_id, item_id, quantity, expired_at) VALUES (?, ?, ?, ?, ?)")
        .BindAll(player, int64_t{letter.subject}, letter.itemId, int64_t{letter.quantity}, letter.expiredAt)
        .Run();
    return database.LastInsertId();
}

void SendRewards(Database& database, int64_t player, Model::Domain::TextId subject,
                 std::initializer_list<RewardPair> rewards) {
    for (const auto& [item, quantity] : rewards) {
        if (item && quantity && *quantity > 0) {
            Send(database, player, {.subject = subject, .itemId = *item, .quantity = *quantity});
        }
    }
}

List<Ref<MessageEntity>> Waiting(Database& database, int64_t player, int64_t nowMs) {
    Statement rows = database.Prepare(std::string("SELECT ") + Columns +
                                      " FROM messages WHERE user_id = ? AND taken = 0 AND expired_at > ? "
                                      "ORDER BY id DESC");
    rows.BindAll(player, nowMs);
    List<Ref<MessageEntity>> messages;
    while (rows.Step()) messages.Add(Read(rows));
    return messages;
}

Ref<MessageEntity> Take(Database& database, int64_t player, int64_t message, int64_t nowMs) {
    Statement row =
        database.Prepare(std::string("SELECT ") + Columns + " FROM messages WHERE id = ? AND user_id = ? AND taken = 0");
    if (!row.BindAll(message, player).Step()) throw Refusal(ApiCode::NOT_EXISTS_MESSAGE);
    const Ref<MessageEntity> found = Read(row);
    // A letter has expired at the very millisecond of expiredAt, as in Waiting. Refusing before
    // the update leaves it untaken.
    if (found->expiredAt <= nowMs) throw Refusal(ApiCode::UNAVAILABLE_MESSAGE);
    // The id alone is enough here, since the query above matched the row to this player.
    database.Prepare("UPDATE messages SET taken = 1 WHERE id = ?").Bind(1, message).Run();
    return found;
}

}
