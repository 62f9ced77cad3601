/*
 * Stores coupon serials and redeems them for a mail. Add and Use both pass the serial through
 * Normalize, so what is typed can match what is stored. Use runs all its checks first, then
 * records the use and sends the mail; that record is what later calls are checked against.
 */
#include "server/store/coupons.h"

#include <cctype>

#include "net/api_code.h"
#include "server/call.h"
#include "server/store/database.h"
#include "server/store/holdings.h"
#include "server/store/mailbox.h"

namespace Program::Server::Coupons {

void Add(Database& database, const Coupon& coupon) {
    database
        .Prepare("INSERT OR REPLACE INTO coupons (serial, campaign, subject_id, item_id, quantity, expires_at, "
                 "single_use) VALUES (?, ?, ?, ?, ?, ?, ?)")
        .BindAll(std::string_view(Normalize(coupon.serial)), coupon.campaign, int64_t{coupon.subject}, coupon.itemId,
                 int64_t{coupon.quantity}, coupon.expiresAt, int64_t{coupon.singleUse})
        .Run();
}

std::string Normalize(std::string_view serial) {
    const auto first = serial.find_first_not_of(" \t\r\n");
    // A serial of nothing but whitespace becomes empty.
    if (first == std::string_view::npos) return {};
    // Only the ends are trimmed; spaces inside stay. " ab-12\n" has its first kept character at 1
    // and its last at 5, so 5 characters remain and become "AB-12".
    serial = serial.substr(first, serial.find_last_not_of(" \t\r\n") - first + 1);
    std::string normal(serial);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold.
    for (char& c : normal) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return normal;
}

void Use(Database& database, const GameRules& rules, int64_t player, std::string_view typed, int64_t nowMs) {
    const std::string serial = Normalize(typed);
    Statement row = database.Prepare("SELECT campaign, subject_id, item_id, quantity, expires_at, single_use "
                                     "FROM coupons WHERE serial = ?");
    if (!row.Bind(1, std::string_view(serial)).Step()) throw Refusal(ApiCode::NOT_EXISTS_COUPON);
    const int64_t campaign = row.Integer(0);
    const Mailbox::Letter letter{.subject = static_cast<Model::Domain::TextId>(row.Integer(1)),
                                 .itemId = row.Integer(2),
                                 .quantity = row.Integer32(3)};
    // A coupon is already expired at the very millisecond of its expiry time.
    if (row.Integer(4) <= nowMs) throw Refusal(ApiCode::COUPON_EXPIRED);
    const bool singleUse = row.Integer(5) != 0;

    // A single-use serial is blocked by anyone's use, a shared one only by this player's. The
    // first query has one parameter, so the player is bound only for the second.
    Statement used = database.Prepare(singleUse ? "SELECT 1 FROM coupon_uses WHERE serial = ?"
                                                : "SELECT 1 FROM coupon_uses WHERE serial = ? AND user_id = ?");
    used.Bind(1, std::string_view(serial));
    if (!singleUse) used.Bind(2, player);
    if (used.Step()) throw Refusal(ApiCode::ALREADY_USED_COUPON);
    // Checked after the serial itself, because a player's own earlier use of this serial also
    // matches its campaign and would be refused with the wrong code.
    Statement joined = database.Prepare("SELECT 1 FROM coupon_uses WHERE user_id = ? AND campaign = ?");
    if (joined.BindAll(player, campaign).Step()) throw Refusal(ApiCode::ALREADY_APPLICANT_CAMPAIGN);
    // A serial whose item the stand-in cannot give would leave a mail that no one can take.
    if (!Holdings::CanGive(rules, letter.itemId)) throw Refusal(ApiCode::NOT_EXISTS_COUPON, "its item is unknown");

    // The campaign is copied into the use, so the campaign check above needs no look at the
    // coupons table.
    database.Prepare("INSERT INTO coupon_uses (serial, user_id, campaign, used_at) VALUES (?, ?, ?, ?)")
        .BindAll(std::string_view(serial), player, campaign, nowMs)
        .Run();
    Mailbox::Send(database, player, letter);
}

}
