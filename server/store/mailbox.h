#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>

#include "content/domain/entity/reward_entities.h"

namespace Program::Server {

class Database;

/// The messages that wait for the players, each with one item.
namespace Mailbox {

/// The expiry of a message that never expires.
inline constexpr int64_t Unlimited = 32503647600000;

struct Letter {
    Model::Domain::TextId subject = 0;
    int64_t itemId = 0;
    int32_t quantity = 0;
    int64_t expiredAt = Unlimited;
};

/// Gives the message's id.
int64_t Send(Database& database, int64_t player, const Letter& letter);
/// An item of a reward row and its quantity, either of which the row may leave out.
using RewardPair = std::pair<std::optional<int64_t>, std::optional<int32_t>>;
/// A message of that subject for each pair that has both and a quantity above 0, in their order.
void SendRewards(Database& database, int64_t player, Model::Domain::TextId subject,
                 std::initializer_list<RewardPair> rewards);
/// The player's messages that are neither taken nor expired, newest first.
List<Ref<Model::Domain::Entity::MessageEntity>> Waiting(Database& database, int64_t player, int64_t nowMs);
/// Marks the message taken and gives it. Refuses NOT_EXISTS_MESSAGE for one that is not the player's or is taken,
/// and UNAVAILABLE_MESSAGE for one that has expired.
Ref<Model::Domain::Entity::MessageEntity> Take(Database& database, int64_t player, int64_t message, int64_t nowMs);

}

}
