/*
 * Stores the clubs' chat in SQLite: channels with their metadata, messages, access tokens and the
 * times members were last seen. Posting or deleting a message also adds a row to an event log, and
 * a reader follows the chat by starting at LastSequence and asking EventsAfter for what came
 * later. Who belongs to a channel is not stored here but read each time from the club's member
 * table. Closing a channel removes it from view at once, while its messages and events go in
 * steps, so LetGoOfClosed has to be called again until the queue is empty.
 */
#include "server/chat/chat_rooms.h"

#include "runtime/crypto/crypto.h"
#include "runtime/crypto/encoding.h"
#include "server/store/database.h"

namespace Program::Server::ChatRooms {

namespace {

// Each statement must bear being run on a store that already has its table or index, since
// KeepMessageIdsUnique runs the whole text again. Messages and events do not reference
// chat_channels, because they outlive the channel's row while it is being cleared.
constexpr const char* Schema = R"(
CREATE TABLE IF NOT EXISTS chat_channels (
    url TEXT PRIMARY KEY,
    community_id INTEGER NOT NULL UNIQUE
);
CREATE TABLE IF NOT EXISTS chat_metadata (
    url TEXT NOT NULL REFERENCES chat_channels(url),
    key TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (url, key)
);
-- Kind 0 is a member's message, kind 1 an admin message, which has no sender. An id is never given twice, since likes
-- and reactions name their message by it.
CREATE TABLE IF NOT EXISTS chat_messages (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    url TEXT NOT NULL,
    kind INTEGER NOT NULL,
    sender_id INTEGER,
    sender_nickname TEXT NOT NULL DEFAULT '',
    text TEXT NOT NULL,
    data TEXT NOT NULL,
    custom_type TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS chat_messages_by_channel ON chat_messages(url, id);
-- What the chat's sessions are told, in order: a message posted, or one deleted.
CREATE TABLE IF NOT EXISTS chat_events (
    sequence INTEGER PRIMARY KEY AUTOINCREMENT,
    url TEXT NOT NULL,
    deleted INTEGER NOT NULL,
    message_id INTEGER NOT NULL,
    actor_id INTEGER,
    concerns_id INTEGER
);
-- Like the game's tokens, a chat token is kept only as its hash.
CREATE TABLE IF NOT EXISTS chat_tokens (
    token_hash TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    expires_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS chat_tokens_by_user ON chat_tokens(user_id);
-- The channels that closed and whose lines and events are being let go, a bounded step at a time.
CREATE TABLE IF NOT EXISTS chat_closing (
    url TEXT PRIMARY KEY
);
-- The nickname is no longer read, since the chat shows the account's own; older stores hold one.
CREATE TABLE IF NOT EXISTS chat_users (
    user_id INTEGER PRIMARY KEY REFERENCES users(id),
    nickname TEXT,
    last_seen_at INTEGER NOT NULL DEFAULT 0
);
)";

// A day, 86,400,000 ms; it is added to the caller's time, which must be in milliseconds too.
constexpr int64_t TokenLifeMs = 24LL * 60 * 60 * 1000;
/// Enough for the sessions that a player opens on a few devices at once.
constexpr int TokensKept = 8;

// IssueToken stores this value and CheckToken searches by it, so a change here makes every token
// already handed out unknown.
std::string HashOf(const std::string& token) { return Crypto::ToHex(Crypto::Sha256(token)); }

// The sequence is left to AUTOINCREMENT, which only rises and never gives a number again, even
// after rows are deleted. Readers that remember the last number they saw depend on that.
void AddEvent(Database& database, const std::string& url, bool deleted, int64_t messageId, std::optional<int64_t> actor,
              std::optional<int64_t> concerns) {
    database.Prepare("INSERT INTO chat_events (url, deleted, message_id, actor_id, concerns_id) VALUES (?, ?, ?, ?, ?)")
        .BindAll(url, int64_t{deleted}, messageId, actor, concerns)
        .Run();
}

// ReadMessage takes these columns by position, so their order and its indexes change together.
constexpr const char* MessageColumns = "id, kind, created_at, text, data, custom_type, sender_id, sender_nickname";

// The sender stays optional because an admin message stores none.
Message ReadMessage(const Statement& row) {
    return {row.Integer(0),
            static_cast<Kind>(row.Integer(1)),
            row.Integer(2),
            row.Text(3),
            row.Text(4),
            row.Text(5),
            row.OptionalInteger(6),
            row.Text(7)};
}

// Ends inside its WHERE clause, so that callers can append a further condition or an order. The
// left join keeps members who were never seen, with a time of 0. Once a channel's row is gone it
// has no members here.
constexpr const char* MemberQuery =
    "SELECT m.user_id, u.nickname, COALESCE(c.last_seen_at, 0), m.grade FROM chat_channels ch "
    "JOIN community_members m ON m.community_id = ch.community_id AND m.grade >= 1 "
    "JOIN users u ON u.id = m.user_id LEFT JOIN chat_users c ON c.user_id = m.user_id WHERE ch.url = ?";

Member ReadMember(const Statement& row) {
    // Vice masters (3) and masters (4) run the channel.
    return {row.Integer(0), row.Text(1), row.Integer(2), row.Integer(3) >= 3};
}

}

void CreateTables(Database& database) { database.Execute(Schema); }

// Belongs after KeepMessageIdsUnique, whose rebuild drops the old message table with its indexes
// and makes again only those in Schema. SQLite uses the partial index only for queries that
// themselves ask for kind = 0.
void CreateIndexes(Database& database) {
    // A closing club takes its channel's events with it, out of the events of every channel that ever spoke.
    database.Execute("CREATE INDEX IF NOT EXISTS chat_events_by_channel ON chat_events(url)");
    // A member's own lines in a channel, newest first, without the other members' lines between them.
    database.Execute(
        "CREATE INDEX IF NOT EXISTS chat_messages_by_sender ON chat_messages(url, sender_id, id) WHERE kind = 0");
}

// Rebuilds the message table of an older store whose ids could be given again, since SQLite cannot
// add AUTOINCREMENT to an existing table. The message_behaviours table must exist by then, because
// its ids are read at the end.
void KeepMessageIdsUnique(Database& database) {
    {
        // Read to its end, so that it holds no lock on the schema that is about to change.
        Statement table =
            database.Prepare("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'chat_messages'");
        // The table's own SQL tells whether the work is done, so later runs stop here. A store
        // without the table stops here too.
        if (!table.Step() || table.Text(0).find("AUTOINCREMENT") != std::string::npos) return;
    }
    // An index follows its table through a rename and keeps its name. Left in place, it would make
    // the IF NOT EXISTS in Schema skip the index for the new table.
    database.Execute(
        "ALTER TABLE chat_messages RENAME TO chat_messages_reused;"
        "DROP INDEX IF EXISTS chat_messages_by_channel;");
    database.Execute(Schema);
    // The ids are copied as they are, because events and likes refer to messages by them.
    database.Execute(
        "INSERT INTO chat_messages (id, url, kind, sender_id, sender_nickname, text, data, custom_type, created_at) "
        "SELECT id, url, kind, sender_id, sender_nickname, text, data, custom_type, created_at "
        "FROM chat_messages_reused;"
        "DROP TABLE chat_messages_reused;");
    // The newest message deleted left its id behind, in the events and in the likes that named it: the next id comes
    // after every one of them.
    constexpr const char* Used =
        "MAX((SELECT COALESCE(MAX(id), 0) FROM chat_messages), (SELECT COALESCE(MAX(message_id), 0) FROM chat_events), "
        "(SELECT COALESCE(MAX(message_id), 0) FROM message_behaviours))";
    // SQLite keeps the last id of an AUTOINCREMENT table in sqlite_sequence, and the next one is a
    // step above it. If the newest message is 40 but an event names 43, 43 is stored and the next
    // message becomes 44. The old row goes first because that table does not stop a second row of
    // the same name.
    database.Execute(std::string("DELETE FROM sqlite_sequence WHERE name = 'chat_messages';"
                                 "INSERT INTO sqlite_sequence (name, seq) SELECT 'chat_messages', ") +
                     Used);
}

// Six random bytes make 12 hex digits, so club 7 gets "club_7_" and those digits. A club that
// opens a channel again thus gets another url, apart from old messages still being cleared. The
// table allows one open channel for a club, so a second insert fails.
std::string OpenChannel(Database& database, int64_t community) {
    const std::string url = "club_" + std::to_string(community) + "_" + Crypto::ToHex(Crypto::RandomBytes(6));
    database.Prepare("INSERT INTO chat_channels (url, community_id) VALUES (?, ?)").BindAll(url, community).Run();
    return url;
}

void CloseChannel(Database& database, const std::string& url) {
    // The metadata goes first, because its rows reference the channel's.
    for (const char* table : {"chat_metadata", "chat_channels"}) {
        database.Prepare(std::string("DELETE FROM ") + table + " WHERE url = ?").Bind(1, url).Run();
    }
    // Queued before any message is deleted, so that the rest can be found by later calls. Closing
    // the same url again changes nothing in the queue.
    database.Prepare("INSERT OR IGNORE INTO chat_closing (url) VALUES (?)").Bind(1, url).Run();
    LetGoOfClosed(database);
}

// Does one step for the channel that has waited longest: at most ClosingStep messages and as many
// events. This bounds the time of a call however long the chat was.
void LetGoOfClosed(Database& database) {
    // The lambda ends the query before the deletes begin, since its statement goes out of scope
    // with it.
    const std::string url = [&] {
        Statement oldest = database.Prepare("SELECT url FROM chat_closing ORDER BY rowid LIMIT 1");
        return oldest.Step() ? oldest.Text(0) : std::string();
    }();
    if (url.empty()) return;
    database
        .Prepare("DELETE FROM chat_messages WHERE id IN (SELECT id FROM chat_messages WHERE url = ? ORDER BY id LIMIT ?)")
        .BindAll(url, int64_t{ClosingStep})
        .Run();
    // Taken now, because Changes speaks of the latest statement only and the next delete replaces
    // it.
    const int64_t messages = database.Changes();
    database
        .Prepare("DELETE FROM chat_events WHERE sequence IN (SELECT sequence FROM chat_events WHERE url = ? LIMIT ?)")
        .BindAll(url, int64_t{ClosingStep})
        .Run();
    // Only when both deletes came up short is nothing left. A channel with exactly ClosingStep
    // messages stays queued, and a later step that finds none takes it off.
    if (messages < ClosingStep && database.Changes() < ClosingStep) {
        database.Prepare("DELETE FROM chat_closing WHERE url = ?").Bind(1, url).Run();
    }
}

// Gives nothing for a url that was never opened and for a channel that has closed.
std::optional<int64_t> CommunityOf(Database& database, const std::string& url) {
    Statement row = database.Prepare("SELECT community_id FROM chat_channels WHERE url = ?");
    if (!row.Bind(1, url).Step()) return std::nullopt;
    return row.Integer(0);
}

// The text stays empty and the content travels in the data as JSON. The player it concerns is
// written to the event only, so Find and Page do not show it.
int64_t PostAdmin(Database& database, const std::string& url, const std::string& customType, const Json& data,
                  int64_t nowMs, std::optional<int64_t> concerns) {
    database
        .Prepare(
            "INSERT INTO chat_messages (url, kind, text, data, custom_type, created_at) VALUES (?, ?, '', ?, ?, ?)")
        .BindAll(url, int64_t{static_cast<int>(Kind::Admin)}, data.ToString(), customType, nowMs)
        .Run();
    // Read before AddEvent, whose own insert would replace it with the event's number.
    const int64_t id = database.LastInsertId();
    AddEvent(database, url, false, id, std::optional<int64_t>(), concerns);
    return id;
}

// Stores the nickname of the moment in the message, so a later change of name does not alter old
// lines. Neither membership nor the url is checked here; that is left to the caller.
Message PostUser(Database& database, const std::string& url, int64_t sender, const std::string& text,
                 const std::string& data, const std::string& customType, int64_t nowMs) {
    const std::string nickname = Nickname(database, sender);
    database
        .Prepare(
            "INSERT INTO chat_messages (url, kind, sender_id, sender_nickname, text, data, custom_type, "
            "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
        .BindAll(url, int64_t{static_cast<int>(Kind::User)}, sender, nickname, text, data, customType, nowMs)
        .Run();
    const int64_t id = database.LastInsertId();
    AddEvent(database, url, false, id, sender, std::optional<int64_t>());
    // Built from the values just written, in the same order as ReadMessage, which saves reading
    // the row back.
    return {id, Kind::User, nowMs, text, data, customType, sender, nickname};
}

// The url is part of the search, so an id from another channel finds nothing.
std::optional<Message> Find(Database& database, const std::string& url, int64_t messageId) {
    Statement row =
        database.Prepare(std::string("SELECT ") + MessageColumns + " FROM chat_messages WHERE url = ? AND id = ?");
    if (!row.BindAll(url, messageId).Step()) return std::nullopt;
    return ReadMessage(row);
}

// The conditions sit in the statement itself: only a member's message, in this channel and by this
// author, is removed. Admin messages cannot be deleted this way.
bool Delete(Database& database, const std::string& url, int64_t messageId, int64_t author) {
    database.Prepare("DELETE FROM chat_messages WHERE url = ? AND id = ? AND kind = 0 AND sender_id = ?")
        .BindAll(url, messageId, author)
        .Run();
    // A wrong author, an unknown id and a second attempt all end here, without an event, so
    // sessions hear of a deletion once.
    if (database.Changes() == 0) return false;
    // The event goes on naming the id after the message is gone, which is one reason why ids must
    // not be used again.
    AddEvent(database, url, true, messageId, author, std::optional<int64_t>());
    return true;
}

// Newest first, and "before" itself is left out: before 40 with a limit of 3 gives 39, 38 and 37
// if all are in this channel. The last id of one page asks for the next.
List<Message> Page(Database& database, const std::string& url, std::optional<int64_t> before, int limit) {
    Statement rows = database.Prepare(std::string("SELECT ") + MessageColumns +
                                      " FROM chat_messages WHERE url = ? AND (? IS NULL OR id < ?) "
                                      "ORDER BY id DESC LIMIT ?");
    // Bound twice, once for each mark in the condition; an empty value becomes NULL, which lifts
    // the bound and starts at the newest message.
    rows.BindAll(url, before, before, int64_t{limit});
    List<Message> page;
    while (rows.Step()) page.Add(ReadMessage(rows));
    return page;
}

OrderedMap<std::string, std::string> MetaData(Database& database, const std::string& url,
                                              const List<std::string>& keys) {
    OrderedMap<std::string, std::string> values;
    for (const std::string& key : keys) {
        Statement row = database.Prepare("SELECT value FROM chat_metadata WHERE url = ? AND key = ?");
        // A key without a value is left out of the result rather than returned empty.
        if (row.BindAll(url, key).Step()) values.Set(key, row.Text(0));
    }
    return values;
}

// The query sets no order, so callers should not count on one.
List<std::string> MetaDataKeys(Database& database, const std::string& url) {
    Statement rows = database.Prepare("SELECT key FROM chat_metadata WHERE url = ?");
    rows.Bind(1, url);
    List<std::string> keys;
    while (rows.Step()) keys.Add(rows.Text(0));
    return keys;
}

// Merges: keys not named keep their values, and none can be removed here. With a=1 and b=2 stored,
// passing b=3 returns a=1 and b=3.
OrderedMap<std::string, std::string> UpdateMetaData(Database& database, const std::string& url,
                                                    const OrderedMap<std::string, std::string>& values) {
    for (const auto& [key, value] : values) {
        database.Prepare("INSERT OR REPLACE INTO chat_metadata (url, key, value) VALUES (?, ?, ?)")
            .BindAll(url, key, value)
            .Run();
    }
    OrderedMap<std::string, std::string> all;
    Statement rows = database.Prepare("SELECT key, value FROM chat_metadata WHERE url = ? ORDER BY key");
    rows.Bind(1, url);
    while (rows.Step()) all.Set(rows.Text(0), rows.Text(1));
    return all;
}

// The result, 48 hex digits, is the only copy of the token itself; it cannot be read back from the
// store later.
std::string IssueToken(Database& database, int64_t player, int64_t nowMs) {
    const std::string token = Crypto::ToHex(Crypto::RandomBytes(24));
    // Inserted before the older ones are cleared, so the new token counts among those kept: a
    // player with 8 live tokens loses the oldest of them.
    database.Prepare("INSERT INTO chat_tokens (token_hash, user_id, expires_at) VALUES (?, ?, ?)")
        .BindAll(HashOf(token), player, nowMs + TokenLifeMs)
        .Run();
    // Every look at the club hands out a token; a player keeps the newest few, so that the pile never grows.
    database
        .Prepare("DELETE FROM chat_tokens WHERE user_id = ? AND (expires_at <= ? OR rowid NOT IN "
                 "(SELECT rowid FROM chat_tokens WHERE user_id = ? ORDER BY rowid DESC LIMIT ?))")
        .BindAll(player, nowMs, player, int64_t{TokensKept})
        .Run();
    return token;
}

bool CheckToken(Database& database, int64_t player, const std::string& token, int64_t nowMs) {
    if (token.empty()) return false;
    Statement row = database.Prepare("SELECT user_id, expires_at FROM chat_tokens WHERE token_hash = ?");
    if (!row.Bind(1, HashOf(token)).Step()) return false;
    // The token must belong to the player who shows it. It ends at the very millisecond of
    // expires_at, the same bound by which IssueToken clears old ones.
    return row.Integer(0) == player && nowMs < row.Integer(1);
}

List<Member> Members(Database& database, const std::string& url) {
    // Highest grade first, then the longest in the club; the user id settles ties, so the order
    // stays the same between calls.
    Statement rows = database.Prepare(std::string(MemberQuery) + " ORDER BY m.grade DESC, m.joined_at, m.user_id");
    rows.Bind(1, url);
    List<Member> members;
    while (rows.Step()) members.Add(ReadMember(rows));
    return members;
}

// Gives nothing for an outsider, for someone whose grade is below 1, and for a closed channel.
std::optional<Member> FindMember(Database& database, const std::string& url, int64_t player) {
    Statement row = database.Prepare(std::string(MemberQuery) + " AND m.user_id = ?");
    if (!row.BindAll(url, player).Step()) return std::nullopt;
    return ReadMember(row);
}

// An unknown player has an empty name, which PostUser would store as it is.
std::string Nickname(Database& database, int64_t player) {
    Statement row = database.Prepare("SELECT nickname FROM users WHERE id = ?");
    return row.Bind(1, player).Step() ? row.Text(0) : std::string();
}

// The time never moves back: after 500, a late call with 300 leaves 500. In the update the bare
// column is the stored value and "excluded" the new one.
void SetLastSeen(Database& database, int64_t player, int64_t nowMs) {
    database
        .Prepare(
            "INSERT INTO chat_users (user_id, last_seen_at) VALUES (?, ?) "
            "ON CONFLICT(user_id) DO UPDATE SET last_seen_at = max(last_seen_at, excluded.last_seen_at)")
        .BindAll(player, nowMs)
        .Run();
}

int64_t LastSequence(Database& database) {
    Statement row = database.Prepare("SELECT COALESCE(MAX(sequence), 0) FROM chat_events");
    // An aggregate without grouping gives one row even for an empty table, so the result of the
    // step needs no test; an empty log gives 0.
    row.Step();
    return row.Integer(0);
}

// Starts strictly after the number given, so a reader passes the last sequence it handled. Gaps in
// the numbers are normal, since a closed channel's events are removed.
List<Event> EventsAfter(Database& database, int64_t sequence, int limit) {
    Statement rows = database.Prepare(
        "SELECT sequence, url, deleted, message_id, actor_id, concerns_id FROM chat_events WHERE sequence > ? "
        "ORDER BY sequence LIMIT ?");
    rows.BindAll(sequence, int64_t{limit});
    List<Event> events;
    while (rows.Step()) {
        events.Add({rows.Integer(0), rows.Text(1), rows.Integer(2) != 0, rows.Integer(3), rows.OptionalInteger(4),
                    rows.OptionalInteger(5)});
    }
    return events;
}

}
