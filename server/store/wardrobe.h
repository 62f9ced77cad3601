#pragma once

#include <cstdint>
#include <string>

#include "content/domain/entity/clothes_entities.h"
#include "server/game_rules.h"

namespace Program::Server {

class Database;

/// The clothes that players own and the outfits they keep (the client's coordi books), one for each place.
namespace Wardrobe {

namespace Entity = Model::Domain::Entity;

/// Places of outfits that the client shows; a player may store as many of them as the account's max_coordi allows.
inline constexpr int32_t MaxPlaces = 4;
/// An outfit holds a piece of clothing for each of them at most.
inline constexpr int32_t BodyParts = 8;

/// The owned record's id. Refuses with NOT_EXISTS_CLOTHES for a code that the clothes sheet lacks; a code already
/// owned gives the record that holds it.
int64_t Give(Database& database, const GameRules& rules, int64_t player, int64_t clothesId, int64_t nowMs);
bool Owns(Database& database, int64_t player, int64_t clothesId);
/// What a new player owns: the configured default clothes.
void GiveDefaults(Database& database, const GameRules& rules, int64_t player, int64_t nowMs);

List<Ref<Entity::ClothesEntity>> Owned(Database& database, int64_t player);
List<Ref<Entity::ClothesSlotEntity>> Outfits(Database& database, int64_t player);

/// Stores the clothes at that place, each owned, one for each body part, none of another club's; the stored record.
Ref<Entity::ClothesSlotEntity> Equip(Database& database, const GameRules& rules, int64_t player, int32_t place,
                                     const List<int64_t>& clothesIds);
/// Names the outfit at that place. BAD_REQUEST for a title past `ClothesSlotEntity::LongestTitle` or with a character
/// that a nickname refuses for being hidden: a control or format character, a direction override, an unseen letter.
void SetTitle(Database& database, int64_t player, int32_t place, const std::string& title);
/// Wears the outfit of that place, which must be stored.
void Use(Database& database, int64_t player, int32_t place);

}

}
