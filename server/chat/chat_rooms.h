#pragma once

#include <optional>
#include <string>

#include "runtime/json/json.h"
#include "runtime/list.h"
#include "runtime/ordered_map.h"

namespace Program::Server {

class Database;

/// The clubs' group channels as the store keeps them: one channel a club, its messages, its metadata, and the events
/// that the chat's sessions read. A channel's members are the club's members, so the club's own tables decide who may
/// enter; a member signs in with a chat token that the club calls hand out.
namespace ChatRooms {

void CreateTables(Database& database);
/// Adds what older stores lack; every store is opened with it.
void CreateIndexes(Database& database);
/// A store of an older version gave the id of its newest message, once deleted, to the next one; its messages move to
/// a table that gives no id twice. Needs the clubs' tables.
void KeepMessageIdsUnique(Database& database);

/// Admin messages have no sender: the game server posts them.
enum class Kind { User = 0, Admin = 1 };

struct Message {
    int64_t id = 0;
    Kind kind = Kind::User;
    int64_t createdAt = 0;
    std::string text;
    std::string data;
    std::string customType;
    /// The sender's game user id and chat nickname; none on an admin message.
    std::optional<int64_t> sender;
    std::string senderNickname;
};

/// The address of the club's new channel.
std::string OpenChannel(Database& database, int64_t community);
/// Forgets the channel and its metadata at once, and its messages and events in steps: a channel's history may run to
/// hundreds of thousands of lines, which every other call would wait for. The first step is taken here.
void CloseChannel(Database& database, const std::string& url);
/// The most lines, and the most events, that one step lets go of.
inline constexpr int ClosingStep = 500;
/// Takes the next step of letting go of what closed channels left, if any: the chat's every fetch of events takes
/// one, so that the history goes within moments while nobody waits long for it. The likes that their lines received
/// come off as the lines go.
void LetGoOfClosed(Database& database);
/// The club whose channel that is; none for an unknown address.
std::optional<int64_t> CommunityOf(Database& database, const std::string& url);

/// Posts an admin message of that custom type with the data object as its text. `concerns` names a player who is to
/// hear of it even when no longer a member: the one who left or was expelled.
int64_t PostAdmin(Database& database, const std::string& url, const std::string& customType, const Json& data,
                  int64_t nowMs, std::optional<int64_t> concerns = {});
Message PostUser(Database& database, const std::string& url, int64_t sender, const std::string& text,
                 const std::string& data, const std::string& customType, int64_t nowMs);
std::optional<Message> Find(Database& database, const std::string& url, int64_t messageId);
/// False when the message is not there or is somebody else's.
bool Delete(Database& database, const std::string& url, int64_t messageId, int64_t author);
/// Newest first: up to `limit` messages older than `before` (all, for none).
List<Message> Page(Database& database, const std::string& url, std::optional<int64_t> before, int limit);

OrderedMap<std::string, std::string> MetaData(Database& database, const std::string& url,
                                              const List<std::string>& keys);
/// The keys that the channel's metadata holds.
List<std::string> MetaDataKeys(Database& database, const std::string& url);
/// Writes the values over those held, and gives the whole map after the write.
OrderedMap<std::string, std::string> UpdateMetaData(Database& database, const std::string& url,
                                                    const OrderedMap<std::string, std::string>& values);

/// A new chat token for the player, which lasts a day by the server's clock.
std::string IssueToken(Database& database, int64_t player, int64_t nowMs);
bool CheckToken(Database& database, int64_t player, const std::string& token, int64_t nowMs);

/// A member of the club whose channel that is, with the nickname that the chat shows and when the member last left
/// the chat (0 for never).
struct Member {
    int64_t userId = 0;
    std::string nickname;
    int64_t lastSeenAt = 0;
    bool isOperator = false;
};
List<Member> Members(Database& database, const std::string& url);
std::optional<Member> FindMember(Database& database, const std::string& url, int64_t player);
/// The nickname that the chat shows: the account's own, whatever a client asked for.
std::string Nickname(Database& database, int64_t player);
/// Moves the member's last sight of the chat to that time, never back: a session that ends may have been quiet since
/// before another one ended.
void SetLastSeen(Database& database, int64_t player, int64_t nowMs);

/// What happened in a channel, in the order of `sequence`.
struct Event {
    int64_t sequence = 0;
    std::string url;
    bool deleted = false;
    int64_t messageId = 0;
    /// Whoever caused it: the sender or the deleter; none for an admin message.
    std::optional<int64_t> actor;
    std::optional<int64_t> concerns;
};
int64_t LastSequence(Database& database);
List<Event> EventsAfter(Database& database, int64_t sequence, int limit);

}

}
