#pragma once

#include <cstdint>
#include <string>

#include "content/domain/entity/account_entities.h"
#include "content/domain/entity/user_entities.h"
#include "server/game_rules.h"

namespace Program::Server {

class Database;

/// The players' accounts: their names, balances and progress.
namespace Players {

namespace Entity = Model::Domain::Entity;

/// What a new account starts with.
struct Start {
    int32_t cash = 100;
    int32_t gold = 1000;
    int32_t ticket = 10;
    int32_t rankTicket = 10;
    int32_t maxCoordi = 3;
    int32_t maxDeck = 3;
};

/// The new player's id. Refuses a nickname that breaks the rules or that someone has.
int64_t Create(Database& database, const GameRules& rules, const std::string& nickname, int64_t nowMs,
               const Start& start = {});

/// Refuse with NOT_EXISTS_USER for an id that no player has.
Ref<Entity::SelfUserEntity> Self(Database& database, int64_t player);
Ref<Entity::UserDetailEntity> Detail(Database& database, int64_t player);

void ChangeNickname(Database& database, const GameRules& rules, int64_t player, const std::string& nickname);
void SetComment(Database& database, const GameRules& rules, int64_t player, const std::string& comment);
/// Marks the step as cleared, in the bit set of tutorials.
void ClearTutorialStep(Database& database, int64_t player, int32_t step);

}

}
