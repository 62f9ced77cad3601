#pragma once

#include <string>

#include "server/game_rules.h"

namespace Program::Server {

class Database;

/// The coupon serials that the game hands out, and who has used them. What a serial gives goes to the mailbox.
namespace Coupons {

struct Coupon {
    std::string serial;
    int64_t campaign = 0;
    Model::Domain::TextId subject = 0;
    int64_t itemId = 0;
    int32_t quantity = 0;
    int64_t expiresAt = 0;
    /// Given once in all, to whoever types it first.
    bool singleUse = false;
};

/// Stores the coupon, or replaces the one of that serial.
void Add(Database& database, const Coupon& coupon);
/// A serial is read without regard to case or the spaces around it.
std::string Normalize(std::string_view serial);
/// Mails the serial's item to the player. Refuses NOT_EXISTS_COUPON for a serial that it does not know,
/// COUPON_EXPIRED for one past its time, ALREADY_USED_COUPON for one that this player, or anyone when it is single use,
/// has used, and ALREADY_APPLICANT_CAMPAIGN when the player has used another serial of its campaign.
void Use(Database& database, const GameRules& rules, int64_t player, std::string_view serial, int64_t nowMs);

}

}
