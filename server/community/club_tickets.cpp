/*
 * Keeps ticket requests, the helps given to them and the once-only credits for chat messages in
 * SQLite, and turns them into items and club points. Apart from seeding and counting likes, a
 * player's call first finds the player's club, looks for the request or message within that club,
 * and makes its refusals before it writes. A request goes from open to taken: helps raise its
 * gauge, and taking it pays out by that gauge. Credits for messages share one table keyed by
 * player, message and kind. Likes also feed a running total per sender, which a trigger lowers
 * when a message is deleted.
 */
#include "server/community/club_tickets.h"

#include <algorithm>

#include "content/domain/type/item_types.h"
#include "net/api_code.h"
#include "server/call.h"
#include "server/chat/chat_rooms.h"
#include "server/community/club_rules.h"
#include "server/community/club_seasons.h"
#include "server/community/clubs.h"
#include "server/game_rules.h"
#include "server/store/database.h"
#include "server/store/holdings.h"

namespace Program::Server::ClubTickets {

namespace {

namespace Code = ApiCode::Community;
using Model::Domain::Type::ItemType;
using Tag = Model::Domain::Type::ItemTransactionTagType;
using Tendency = Model::Domain::Type::CommunityTendencyType;

// Each statement has IF NOT EXISTS, so the text can run on a new store and again on an existing
// one, as CountLikes does. For the same reason a column added here does not reach a table that
// already exists.
constexpr const char* Schema = R"(
CREATE TABLE IF NOT EXISTS request_tickets (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    community_id INTEGER NOT NULL,
    gauge INTEGER NOT NULL DEFAULT 0,
    taken INTEGER NOT NULL DEFAULT 0,
    last_resend_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS request_tickets_by_user ON request_tickets(user_id, id);
-- A player's latest request in their club, found without reading those they left behind in other clubs.
CREATE INDEX IF NOT EXISTS request_tickets_by_club ON request_tickets(user_id, community_id, id);
CREATE TABLE IF NOT EXISTS ticket_helps (
    ticket_id INTEGER NOT NULL REFERENCES request_tickets(id),
    helper_id INTEGER NOT NULL REFERENCES users(id),
    helped_at INTEGER NOT NULL,
    PRIMARY KEY (ticket_id, helper_id)
);
CREATE INDEX IF NOT EXISTS ticket_helps_by_helper ON ticket_helps(helper_id, helped_at);
-- What a member did to a chat message once: 0 liked it, 1 was credited for the outfit in it, 2 for sending it.
CREATE TABLE IF NOT EXISTS message_behaviours (
    user_id INTEGER NOT NULL REFERENCES users(id),
    message_id INTEGER NOT NULL,
    kind INTEGER NOT NULL,
    PRIMARY KEY (user_id, message_id, kind)
);
-- The likes that each player's messages received, counted as they are given, since counting them would read every
-- like of every club. A like is never taken back, and goes with its message.
CREATE TABLE IF NOT EXISTS chat_likes (
    user_id INTEGER PRIMARY KEY REFERENCES users(id),
    received INTEGER NOT NULL
);
)";

/// The cards that the chat draws with a like button: a notice, a support box's new level, a rank reached and an
/// outfit shared. Nothing else can be liked.
const std::string_view LikedKinds[] = {"N", "USB", "ARG", "SC"};

// These numbers are stored in message_behaviours, and the SQL in CountLikes writes the 0 of a like
// out by hand. Changing one means changing the stored rows and that SQL too.
constexpr int LikeKind = 0;
constexpr int ShareKind = 1;
constexpr int SentKind = 2;
/// How far back among a member's newest messages a credit for a line sent is looked for.
constexpr int LinesAskedAfter = 100;

// The requester's id travels beside the entity that callers receive, so that Help can refuse the
// owner and Take can refuse anybody else.
struct Request {
    Ref<Entity::RequestTicket> ticket;
    int64_t owner = 0;
};

// ReadRequest reads these by position, 0 to 5, so the order here and the indexes there must change
// together.
constexpr const char* RequestColumns = "id, community_id, gauge, taken, last_resend_at, user_id";

// Needs a row that Step has just delivered. The entity is a fresh copy: changing it does not
// change the store.
Request ReadRequest(const Statement& row) {
    const auto ticket = MakeRef<Entity::RequestTicket>();
    ticket->objectId = row.Integer(0);
    ticket->communityId = row.Integer(1);
    ticket->gauge = row.Integer32(2);
    ticket->take = row.Integer(3) != 0;
    ticket->lastResendAt = row.Integer(4);
    return {ticket, row.Integer(5)};
}

/// A request of the player's own club; NOT_JOINED_COMMUNITY for one of another club or none.
Request RequestInClub(Database& database, const Clubs::Membership& mine, int64_t request) {
    Statement row = database.Prepare(std::string("SELECT ") + RequestColumns + " FROM request_tickets WHERE id = ?");
    if (!row.Bind(1, request).Step()) throw Refusal(Code::NOT_JOINED_COMMUNITY, "no such request");
    Request found = ReadRequest(row);
    // The comparison is with the club the player is in now, so after a change of club even the
    // player's own older requests are out of reach.
    if (found.ticket->communityId != mine.community) throw Refusal(Code::NOT_JOINED_COMMUNITY);
    return found;
}

// A community without a row gives an empty string, not a refusal.
std::string ChannelOf(Database& database, int64_t community) {
    Statement row = database.Prepare("SELECT chat_url FROM communities WHERE id = ?");
    return row.Bind(1, community).Step() ? row.Text(0) : std::string();
}

/// The message's sender has one like more.
void CountLike(Database& database, int64_t messageId) {
    // A message that is gone or has no sender selects no row, so nothing is counted. The first
    // like inserts 1, and later ones hit the key on user_id and add 1 instead.
    database
        .Prepare("INSERT INTO chat_likes (user_id, received) SELECT sender_id, 1 FROM chat_messages "
                 "WHERE id = ? AND sender_id IS NOT NULL ON CONFLICT (user_id) DO UPDATE SET received = received + 1")
        .Bind(1, messageId)
        .Run();
}

// Records the deed, or throws if the same player, message and kind are already there. Callers add
// points after this call, so a repeat is refused before it can earn anything.
void Once(Database& database, int64_t player, int64_t messageId, int kind) {
    Statement done =
        database.Prepare("SELECT 1 FROM message_behaviours WHERE user_id = ? AND message_id = ? AND kind = ?");
    if (done.BindAll(player, messageId, int64_t{kind}).Step()) throw Refusal(Code::ALREADY_AFFECTED_MESSAGE_BEHAVIOR);
    database.Prepare("INSERT INTO message_behaviours (user_id, message_id, kind) VALUES (?, ?, ?)")
        .BindAll(player, messageId, int64_t{kind})
        .Run();
    // Counted together with the row it belongs to, because the trigger later subtracts as many
    // likes as there are rows of this kind for the message.
    if (kind == LikeKind) CountLike(database, messageId);
}

ChatRooms::Message MessageOrRefuse(Database& database, const Clubs::Membership& mine, int64_t messageId) {
    const std::optional<ChatRooms::Message> message =
        ChatRooms::Find(database, ChannelOf(database, mine.community), messageId);
    if (!message) throw Refusal(Code::CHAT_MESSAGE_RETRIEVAL_FAIL);
    return *message;
}

}

// The trigger on chat_messages is left to CountLikes, since SQLite cannot create a trigger on a
// table that does not exist yet.
void CreateTables(Database& database) { database.Execute(Schema); }

// The trigger doubles as the mark that the totals are being kept. Where it is found, the call only
// repeats harmless CREATE statements; where it is missing, the totals are rebuilt from the likes
// themselves.
void CountLikes(Database& database) {
    // Must be settled before the trigger is created below, after which it would be found every
    // time.
    bool counted = false;
    {
        // Read to its end, so that it holds no lock on the schema that is about to change.
        Statement trigger = database.Prepare(
            "SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = 'chat_liked_message_deleted'");
        counted = trigger.Step();
    }
    database.Execute(Schema);
    // The index serves the trigger's count, because the table's primary key starts with user_id
    // and cannot look up by message. For example, a sender with 5 likes received who loses a
    // message with 2 likes is left with 3.
    database.Execute(R"(
CREATE INDEX IF NOT EXISTS message_behaviours_by_message ON message_behaviours(message_id, kind);
-- A deleted message takes its likes (kind 0) with it.
CREATE TRIGGER IF NOT EXISTS chat_liked_message_deleted AFTER DELETE ON chat_messages WHEN old.sender_id IS NOT NULL
BEGIN
    UPDATE chat_likes SET received = received -
        (SELECT COUNT(*) FROM message_behaviours WHERE message_id = old.id AND kind = 0)
        WHERE user_id = old.sender_id;
END;
)");
    // The recount empties the table first, since leftover rows would clash with the new ones on
    // user_id. Its join skips likes whose message is gone, which matches what the trigger would
    // have subtracted.
    if (counted) return;
    // A store without the trigger, older or with its messages moved to a new table, counts its likes again.
    database.Execute(
        "DELETE FROM chat_likes;"
        "INSERT INTO chat_likes (user_id, received) SELECT m.sender_id, COUNT(*) FROM message_behaviours b "
        "JOIN chat_messages m ON m.id = b.message_id WHERE b.kind = 0 AND m.sender_id IS NOT NULL "
        "GROUP BY m.sender_id");
}

// The player's newest request in the current club decides everything: it is returned, posted
// again, or followed by a new one. Only a new one earns points.
Ref<Entity::RequestTicket> MyRequest(Database& database, const GameRules& rules, int64_t player, bool readOnly,
                                     int64_t nowMs) {
    const Clubs::Membership mine = Clubs::MemberOrRefuse(database, player);
    Statement row = database.Prepare(std::string("SELECT ") + RequestColumns +
                                     " FROM request_tickets WHERE user_id = ? AND community_id = ? "
                                     "ORDER BY id DESC LIMIT 1");
    std::optional<Request> latest;
    if (row.BindAll(player, mine.community).Step()) latest = ReadRequest(row);
    // A taken request is not open, but it stays in `latest` because its time still holds back the
    // next request.
    const bool isOpen = latest && !latest->ticket->take;
    // Leaves before the cool time is checked, so a read is never refused for it and writes
    // nothing.
    if (readOnly) return isOpen ? latest->ticket : nullptr;

    // Widened before multiplying so that the milliseconds do not overflow 32 bits. With 30
    // minutes, say, this is 1'800'000: a request sent at 1'000'000 can be followed from 2'800'000
    // on, that moment included.
    const int64_t coolMs = int64_t{ClubRules::Of(rules).requestTicketCoolMinutes} * 60'000;
    if (latest && nowMs < latest->ticket->lastResendAt + coolMs) throw Refusal(Code::COOL_TIME_LIMIT);
    // Posting again moves only the time. The id, the gauge and the helps so far stay.
    if (isOpen) {
        database.Prepare("UPDATE request_tickets SET last_resend_at = ? WHERE id = ?")
            .BindAll(nowMs, latest->ticket->objectId)
            .Run();
        latest->ticket->lastResendAt = nowMs;
        return latest->ticket;
    }
    database.Prepare("INSERT INTO request_tickets (user_id, community_id, last_resend_at) VALUES (?, ?, ?)")
        .BindAll(player, mine.community, nowMs)
        .Run();
    // Taken before AddPoints runs, since any insert made there would replace the last row id.
    const int64_t id = database.LastInsertId();
    ClubSeasons::AddPoints(database, rules, player, Tendency::Sharing, ClubRules::Of(rules).pointRequestTicket, nowMs);
    // Read back from the table so that the entity carries the column defaults, an empty gauge and
    // not taken.
    return RequestInClub(database, mine, id).ticket;
}

bool Help(Database& database, const GameRules& rules, int64_t player, int64_t request, int64_t nowMs,
          Changes& changes) {
    const ClubRules& clubs = ClubRules::Of(rules);
    const Clubs::Membership mine = Clubs::MemberOrRefuse(database, player);
    const Request found = RequestInClub(database, mine, request);
    if (found.owner == player) throw Refusal(Code::PERMISSION_DENIED, "one's own request");
    if (found.ticket->take) throw Refusal(Code::REQUEST_TICKET_ALREADY_TAKEN);
    Statement helped = database.Prepare("SELECT 1 FROM ticket_helps WHERE ticket_id = ? AND helper_id = ?");
    if (helped.BindAll(request, player).Step()) throw Refusal(Code::ALREADY_AFFECTED_MESSAGE_BEHAVIOR);
    // The cool time runs across all requests the helper has helped with, in whatever club. MAX
    // over no rows still yields one row, holding NULL, so a first-time helper has no value here
    // and passes.
    Statement last = database.Prepare("SELECT MAX(helped_at) FROM ticket_helps WHERE helper_id = ?");
    last.Bind(1, player).Step();
    if (const auto at = last.OptionalInteger(0); at && nowMs < *at + int64_t{clubs.helpTicketCoolMinutes} * 60'000) {
        throw Refusal(Code::COOL_TIME_LIMIT);
    }
    // Comes after the refusals, and records no help, so the helper's cool time does not start. A
    // gauge above a limit that was lowered later also counts as full.
    if (found.ticket->gauge >= clubs.maxGauge) return false;

    // A step configured as 0 or less still moves the gauge by 1, and the last step is cut at the
    // limit: gauge 9, step 3 and limit 10 give 10.
    const int32_t gauge = std::min(found.ticket->gauge + std::max(clubs.helpGaugeStep, 1), clubs.maxGauge);
    database.Prepare("UPDATE request_tickets SET gauge = ? WHERE id = ?").BindAll(int64_t{gauge}, request).Run();
    database.Prepare("INSERT INTO ticket_helps (ticket_id, helper_id, helped_at) VALUES (?, ?, ?)")
        .BindAll(request, player, nowMs)
        .Run();
    // Without a gold item or a positive amount the help still counts and still earns points.
    if (const auto gold = rules.FirstOf(ItemType::Gold); gold && clubs.helpTicketGold > 0) {
        changes.Add(Holdings::Give(database, rules, player, gold->code, clubs.helpTicketGold,
                                   Tag::EARN_GOLD_FROM_COMMUNITY_HELP_TICKET));
    }
    ClubSeasons::AddPoints(database, rules, player, Tendency::Sharing, clubs.pointHelpTicket, nowMs);
    return true;
}

List<Ref<Entity::HelpTicket>> Take(Database& database, const GameRules& rules, int64_t player, int64_t request,
                                   Changes& changes) {
    const Clubs::Membership mine = Clubs::MemberOrRefuse(database, player);
    const Request found = RequestInClub(database, mine, request);
    if (found.owner != player) throw Refusal(Code::PERMISSION_DENIED, "somebody else's request");
    // The gauge need not be full. Even an empty one can be taken, which closes the request and
    // gives no tickets.
    if (found.ticket->take) throw Refusal(Code::REQUEST_TICKET_ALREADY_TAKEN);
    database.Prepare("UPDATE request_tickets SET taken = 1 WHERE id = ?").Bind(1, request).Run();
    // Uses the gauge as read before the update: a gauge of 4 with 5 tickets for each unit gives
    // 20.
    const int32_t quantity = found.ticket->gauge * ClubRules::Of(rules).takeTicketQuantity;
    if (const auto ticket = rules.FirstOf(ItemType::Ticket); ticket && quantity > 0) {
        changes.Add(Holdings::Give(database, rules, player, ticket->code, quantity,
                                   Tag::EARN_TICKET_FROM_COMMUNITY_HELP_TICKET));
    }
    // The helps stay stored after the taking and are listed from the earliest to the latest.
    Statement rows = database.Prepare("SELECT helper_id FROM ticket_helps WHERE ticket_id = ? ORDER BY helped_at");
    rows.Bind(1, request);
    List<Ref<Entity::HelpTicket>> helps;
    while (rows.Step()) {
        const auto help = MakeRef<Entity::HelpTicket>();
        help->owner = rows.Integer(0);
        helps.Add(help);
    }
    return helps;
}

// Open to each member of the request's club, not just its owner, and it answers for taken requests
// too.
Ref<Entity::RequestTicket> Status(Database& database, int64_t player, int64_t request) {
    return RequestInClub(database, Clubs::MemberOrRefuse(database, player), request).ticket;
}

void Like(Database& database, const GameRules& rules, int64_t player, int64_t messageId, int64_t nowMs) {
    const Clubs::Membership mine = Clubs::MemberOrRefuse(database, player);
    const ChatRooms::Message message = MessageOrRefuse(database, mine, messageId);
    if (message.sender == player) throw Refusal(Code::PERMISSION_DENIED, "one's own message");
    // Checked before Once, so that a message refused here leaves no like behind.
    if (std::ranges::find(LikedKinds, message.customType) == std::end(LikedKinds)) {
        throw Refusal(Code::CHAT_MESSAGE_RETRIEVAL_FAIL, "a kind of message that has no like");
    }
    Once(database, player, messageId, LikeKind);
    ClubSeasons::AddPoints(database, rules, player, Tendency::Society, ClubRules::Of(rules).pointLike, nowMs);
}

int32_t LikesReceived(Database& database, int64_t player) {
    // A row appears with the first like, so no row means 0.
    Statement count = database.Prepare("SELECT received FROM chat_likes WHERE user_id = ?");
    return count.Bind(1, player).Step() ? count.Integer32(0) : 0;
}

// Unlike Like, this does not check club, sender or kind of message, and a repeat is passed over
// quietly.
void SeedLike(Database& database, int64_t player, int64_t messageId) {
    database.Prepare("INSERT OR IGNORE INTO message_behaviours (user_id, message_id, kind) VALUES (?, ?, ?)")
        .BindAll(player, messageId, int64_t{LikeKind})
        .Run();
    // Asked right after the insert, because it reports on the latest statement. An ignored
    // duplicate changes 0 rows and so is not counted twice.
    if (database.Changes() > 0) CountLike(database, messageId);
}

void ShareCoordi(Database& database, const GameRules& rules, int64_t player, int64_t messageId, int64_t nowMs) {
    const Clubs::Membership mine = Clubs::MemberOrRefuse(database, player);
    const ChatRooms::Message message = MessageOrRefuse(database, mine, messageId);
    // Both conditions give the same refusal, whether the message is somebody else's or is no
    // outfit.
    if (message.sender != player || message.customType != "SC") throw Refusal(Code::CHAT_MESSAGE_RETRIEVAL_FAIL);
    Once(database, player, messageId, ShareKind);
    ClubSeasons::AddPoints(database, rules, player, Tendency::Sharing, ClubRules::Of(rules).pointShareCoordi, nowMs);
}

void MessagePoint(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    const Clubs::Membership mine = Clubs::MemberOrRefuse(database, player);
    // The client asks after some of the texts and emoji that it sent: the newest of them that has earned nothing yet
    // earns now. A call with none to credit is no fault, since the client sends it without waiting for the answer.
    // It asks just after a line is sent, so the line is among the player's newest messages; looking no further back
    // keeps a call from reading every line of a member who has written for years, all of them credited.
    Statement line = database.Prepare(
        "SELECT m.id FROM (SELECT id, custom_type FROM chat_messages WHERE url = ? AND kind = 0 AND sender_id = ? "
        "ORDER BY id DESC LIMIT ?) m WHERE m.custom_type IN ('', 'Emoji') AND NOT EXISTS (SELECT 1 FROM "
        "message_behaviours b WHERE b.user_id = ? AND b.message_id = m.id AND b.kind = ?) ORDER BY m.id DESC LIMIT 1");
    // The values follow the order of the question marks: the inner query's channel, sender and
    // limit, then the player and kind of the credit. The limit applies before the filter on type,
    // so if 40 of the newest 100 messages are outfits, only the other 60 can be considered.
    if (!line.BindAll(ChannelOf(database, mine.community), player, int64_t{LinesAskedAfter}, player,
                      int64_t{SentKind})
             .Step()) {
        return;
    }
    // The query has already ruled out a credited line, so this call serves to record the credit,
    // which moves the next call on to an older line.
    Once(database, player, line.Integer(0), SentKind);
    ClubSeasons::AddPoints(database, rules, player, Tendency::Society, ClubRules::Of(rules).pointSendMessage, nowMs);
}

}
