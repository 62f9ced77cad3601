#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "content/domain/entity/account_entities.h"
#include "content/domain/entity/user_entities.h"
#include "server/game_rules.h"

namespace Program::Server {

class Database;

/// The players' accounts: their names, balances and progress.
namespace Players {

namespace Entity = Model::Domain::Entity;

/// What a new account starts with; its cells and decks come from Cells::GiveStart.
struct Start {
    int32_t cash = 100;
    int32_t gold = 1000;
    int32_t ticket = 10;
    int32_t rankTicket = 10;
    int32_t maxCoordi = 3;
    int32_t maxDeck = 3;
    /// The bit set of tutorials done.
    int32_t tutorial = 0;

    /// A new player's, by the rules: the account is made once the first tutorial has named it.
    static Start For(const GameRules& rules);
};

/// The refusal that a nickname earns by the rules alone, whoever holds it: ILLEGAL_NICKNAME_LENGTH_POLICY for its
/// length, a space at either end, a hidden character, or one that shows as blank or holds unseen letters;
/// CONTAINS_BAD_WORD for a word of the bad-word sheet. None for a fit one.
std::optional<int32_t> NicknameRefusal(const GameRules& rules, const std::string& nickname);

/// The form in which nicknames are told apart: its compatibility normal form (NFKC), reduced to the letters that it
/// looks like, so that "é" typed whole or as "e" with its accent, a full-width "Ａ" and "A", or a Cyrillic "а" and a
/// Latin "a" are one name. Only comparisons read it; a player's nickname is kept as typed.
std::string NameForm(std::string_view nickname);

/// Adds the column of the names' forms to an older store, filled. Each store is opened with it, before it seeds.
void AddNameForms(Database& database);

/// A table's column of the forms of its names, which an older store lacks.
struct FormColumn {
    const char* table;
    const char* name;
    const char* form;
    std::string (*formOf)(std::string_view name);
};

/// Adds the column to an older store, filled from the names and indexed, unless it is there already. Two rows of an
/// older store may share a form: both keep their names, and no new row takes it.
void AddFormColumn(Database& database, const FormColumn& column);

/// The new player's id; the player owns the configured default clothes, which the heroine wears until an outfit is
/// stored. Refuses a nickname that breaks the rules or whose form someone's has.
int64_t Create(Database& database, const GameRules& rules, const std::string& nickname, int64_t nowMs,
               const Start& start = {});

/// Refuse with NOT_EXISTS_USER for an id that no player has.
Ref<Entity::SelfUserEntity> Self(Database& database, int64_t player);
Ref<Entity::UserDetailEntity> Detail(Database& database, int64_t player);
/// The short card that others see: nickname, ranked standing and club.
Ref<Entity::UserManifestEntity> Card(Database& database, int64_t player);

/// Brings the free tickets and rank tickets up to the server's clock, as the client does by itself.
void ChargeTickets(Database& database, const GameRules& rules, int64_t player, int64_t nowMs);

/// Costs the configured cash, which the client takes from its balance by itself.
void ChangeNickname(Database& database, const GameRules& rules, int64_t player, const std::string& nickname);
void SetComment(Database& database, const GameRules& rules, int64_t player, const std::string& comment);
/// Marks the step as cleared, in the bit set of tutorials. True when it was not cleared before.
bool ClearTutorialStep(Database& database, int64_t player, int32_t step);

}

}
