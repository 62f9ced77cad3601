#pragma once

#include "content/domain/entity/community_entities.h"
#include "content/domain/entity/reward_entities.h"
#include "runtime/list.h"

namespace Program::Server {

class Database;
struct GameRules;

/// What members do for each other in the club's chat: ask for music tickets and help with the asking, like messages
/// and share outfits. Each earns club points; the calls that give items record them in `changes`.
namespace ClubTickets {

namespace Entity = Model::Domain::Entity;
using Changes = List<Ref<Entity::ItemTransactionEntity>>;

void CreateTables(Database& database);
/// Keeps the count of the likes that each player's messages received; every store is opened with it. Needs the chat's
/// tables.
void CountLikes(Database& database);

/// The player's open request; unless `readOnly`, it is posted, or posted again once its cool time has passed. None
/// when read-only and nothing is open.
Ref<Entity::RequestTicket> MyRequest(Database& database, const GameRules& rules, int64_t player, bool readOnly,
                                     int64_t nowMs);
/// Whether the help counted: a full gauge takes none.
bool Help(Database& database, const GameRules& rules, int64_t player, int64_t request, int64_t nowMs, Changes& changes);
/// The requester collects the tickets of the gauge; the helps that filled it.
List<Ref<Entity::HelpTicket>> Take(Database& database, const GameRules& rules, int64_t player, int64_t request,
                                   Changes& changes);
Ref<Entity::RequestTicket> Status(Database& database, int64_t player, int64_t request);

/// A member likes another member's message of the club's chat, once.
void Like(Database& database, const GameRules& rules, int64_t player, int64_t messageId, int64_t nowMs);
/// The likes that the player's own messages have received.
int32_t LikesReceived(Database& database, int64_t player);
/// A like that a made-up member gave before the stand-in started: no points come of it.
void SeedLike(Database& database, int64_t player, int64_t messageId);
/// A member is credited once for an outfit that the member showed in the club's chat.
void ShareCoordi(Database& database, const GameRules& rules, int64_t player, int64_t messageId, int64_t nowMs);
/// A member is credited once for each text or emoji of theirs in the club's chat, when the client asks; a call with
/// every line credited already changes nothing and is no refusal.
void MessagePoint(Database& database, const GameRules& rules, int64_t player, int64_t nowMs);

}

}
