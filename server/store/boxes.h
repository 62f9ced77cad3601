#pragma once

#include "content/domain/entity/reward_entities.h"
#include "server/game_rules.h"

namespace Program::Server {

class Database;

/// The timed boxes that players own. A locked box waits in a slot until its timer, started by the player, has run;
/// only one timer runs at a time. Opening it gives its gold and takes it away.
namespace Boxes {

/// Stores a new box of that kind; a locked one takes the lowest empty slot, and is refused MAX_BOX_COUNT_REACHED when
/// every slot is taken. Gives the box's object id.
int64_t Give(Database& database, const GameRules& rules, int64_t player, int64_t boxCode);
/// The player's boxes, oldest first. A started timer's end has what the box-timer buffs have run ahead so far taken off,
/// so that the client, which runs the rest ahead itself, shows the end that the stand-in keeps to.
List<Ref<Model::Domain::Entity::ParcelBoxEntity>> Owned(Database& database, const GameRules& rules, int64_t player,
                                                        int64_t nowMs);
/// Makes the table of free opens where the store lacks it.
void CreateTables(Database& database);
/// The free opens that the player has used today.
int32_t FreeOpensToday(Database& database, const GameRules& rules, int64_t player, int64_t nowMs);
/// Starts the box's timer. Refuses NOT_EXISTS_BOX for a box that is not the player's, and UNAVAILABLE_BOX_UNLOCK for one
/// whose timer was started, for one without a lock, and while another timer runs. A box-timer buff makes a timer run
/// faster by its value, and a gold buff adds its share to a box's gold.
void Unpack(Database& database, const GameRules& rules, int64_t player, int64_t box, int64_t nowMs);
/// The cash that opens the box at once: a started stretch of the configured minutes of what is left of its lock.
int32_t ImmediatePrice(const GameRules& rules, int32_t minutesLeft);
/// Opens the box, paying cash for it when `immediately`, and gives the records of what it took and gave: its cells of
/// each grade and its gold. Refuses NOT_EXISTS_BOX for a box that is not the player's, and UNAVAILABLE_BOX_OPEN for a
/// locked one whose timer has not run out unless it is paid for; NOT_ENOUGH_CASH when the cash does not cover the price.
/// A free-open buff opens so many boxes a day at once for nothing.
List<Ref<Model::Domain::Entity::ItemTransactionEntity>> Open(Database& database, const GameRules& rules, int64_t player,
                                                            int64_t box, bool immediately, int64_t nowMs);

}

}
