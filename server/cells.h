#pragma once

#include <array>
#include <cstdint>

#include "content/domain/entity/cell_entities.h"
#include "content/domain/entity/reward_entities.h"
#include "server/game_rules.h"

namespace Program::Server {

class Database;

/// The players' cells and decks, kept to the rules of the cell sheets. Every refusal happens before anything changes.
namespace Cells {

namespace Entity = Model::Domain::Entity;

/// Makes the tables where the store lacks them.
void CreateTables(Database& database);

/// A new account's cells: the default deck's four, in deck 1 and equipped, and the starting copies beside it.
void GiveStart(Database& database, const GameRules& rules, int64_t player);

/// Adds copies of a cell that the rules know, held at level 1 the first time, and gives the holding's object id.
int64_t AddCopies(Database& database, const GameRules& rules, int64_t player, int64_t cellCode, int32_t quantity);
bool Knows(const GameRules& rules, int64_t cellCode);

List<Ref<Entity::CellEntity>> Holdings(Database& database, int64_t player);
List<Ref<Entity::DeckEntity>> Decks(Database& database, int64_t player);
/// The cells of the equipped deck, slot by slot; none for an empty slot, and four nones without a deck.
std::array<Ref<Entity::CellEntity>, 4> EquippedCells(Database& database, int64_t player);

/// Each returns the changes of the player's holdings that the reply pushes, as item transactions. The gold follows the
/// buffs that run at `nowMs`.
List<Ref<Entity::ItemTransactionEntity>> Upgrade(Database& database, const GameRules& rules, int64_t player,
                                                int64_t cellCode, int64_t nowMs);
List<Ref<Entity::ItemTransactionEntity>> Fusion(Database& database, const GameRules& rules, int64_t player,
                                               const List<int64_t>& cellCodes, int64_t nowMs);

/// Cells of a grade (or of it and the grades below), chosen at random among the common cells that an item names, one
/// record a cell; none when no cell fits.
List<Ref<Entity::ItemTransactionEntity>> GiveRandom(Database& database, const GameRules& rules, int64_t player,
                                                   Model::Domain::Type::CellGradeType grade, bool orLower,
                                                   int32_t count, Model::Domain::Type::ItemTransactionTagType tag);

void Equip(Database& database, const GameRules& rules, int64_t player, int32_t sequence, int32_t slot,
           int64_t cellCode);
void Use(Database& database, const GameRules& rules, int64_t player, int32_t sequence);
void Swap(Database& database, int64_t player, int32_t sequence, int32_t slot1, int32_t slot2);

}

}
