/*
 * Sells packages by mail and pays their instalments day by day. MailPackage checks a whole
 * package, mails its plain contents, stores each instalment as a row and then calls Deliver, which
 * pays the first day at once. Deliver compares the days begun with the days already delivered and
 * mails the difference, so it can be called at any time and catches up on missed days. Neither
 * opens a transaction, so the mails and the counts hold together only within the caller's.
 */
#include "server/store/installments.h"

#include "content/domain/code/locale_code.h"
#include "net/api_code.h"
#include "server/call.h"
#include "server/store/database.h"
#include "server/store/holdings.h"
#include "server/store/mailbox.h"

namespace Program::Server::Installments {

namespace {

using Model::Domain::Type::ItemType;
namespace LocaleCode = Model::Domain::Code::LocaleCode;

/// An instalment item's options: the item it pays, the quantity of a day and the number of days.
struct Terms {
    int64_t item = 0;
    int32_t quantity = 0;
    int32_t days = 0;
};

// Gives no terms for an item that is not an instalment as well as for one with a bad row.
// MailPackage tells the two apart by the item's type in its first pass, and so can read a missing
// value as a plain item in its second.
std::optional<Terms> TermsOf(const GameRules& rules, int64_t installmentItem) {
    const auto row = rules.Item(installmentItem);
    if (!row || row->type != ItemType::DailyInstallments || row->option.Count() < 3) return std::nullopt;
    const Terms terms{row->option[0], static_cast<int32_t>(row->option[1]), static_cast<int32_t>(row->option[2])};
    // An instalment paying an instalment, or nothing, is a broken row.
    const auto paid = rules.Item(terms.item);
    if (!paid || paid->type == ItemType::DailyInstallments || terms.quantity <= 0 || terms.days <= 0) return std::nullopt;
    return terms;
}

// Matches the shop entry and not the item paid. Once delivered reaches days the row no longer
// counts, and the same entry can be bought again.
bool Running(Database& database, int64_t player, ShopType shopType, int64_t shopId) {
    Statement row = database.Prepare(
        "SELECT 1 FROM installments WHERE user_id = ? AND shop_type = ? AND shop_id = ? AND delivered < days");
    return row.BindAll(player, static_cast<int64_t>(shopType), shopId).Step();
}

}

void CreateTables(Database& database) {
    database.Execute(R"(
CREATE TABLE IF NOT EXISTS installments (
    id INTEGER PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    shop_type INTEGER NOT NULL,
    shop_id INTEGER NOT NULL,
    item_id INTEGER NOT NULL,
    quantity INTEGER NOT NULL,
    days INTEGER NOT NULL,
    first_day INTEGER NOT NULL,
    delivered INTEGER NOT NULL DEFAULT 0
);
-- A player's running instalments, found without reading everybody's, whose number only grows.
CREATE INDEX IF NOT EXISTS installments_running ON installments(user_id) WHERE delivered < days;
)");
}

void MailPackage(Database& database, const GameRules& rules, int64_t player, ShopType shopType, int64_t shopId,
                 int64_t packageItem, int64_t nowMs) {
    const auto package = rules.Item(packageItem);
    // The options are pairs of item and quantity, so an odd count marks a row that cannot be read.
    if (!package || package->type != ItemType::Package || package->option.Count() % 2 != 0) {
        throw Refusal(ApiCode::NO_AVAILABLE_SHOP_ITEM);
    }
    const List<int64_t>& option = package->option;
    // The first pass only checks, so that a bad content late in the list refuses the package
    // before anything is mailed or stored.
    for (int i = 0; i + 1 < option.Count(); i += 2) {
        const auto content = rules.Item(option[i]);
        if (!content) throw Refusal(ApiCode::NO_AVAILABLE_SHOP_ITEM);
        if (content->type != ItemType::DailyInstallments) {
            if (!Holdings::CanGive(rules, option[i])) throw Refusal(ApiCode::NO_AVAILABLE_SHOP_ITEM);
            continue;
        }
        if (!TermsOf(rules, option[i])) throw Refusal(ApiCode::NO_AVAILABLE_SHOP_ITEM);
        // Asked before this package stores any row, so two instalments within one package do not
        // refuse each other.
        if (Running(database, player, shopType, shopId)) throw Refusal(ApiCode::ALREADY_EXISTS_SAME_DAILY_INSTALLMENTS);
    }
    for (int i = 0; i + 1 < option.Count(); i += 2) {
        const auto quantity = static_cast<int32_t>(option[i + 1]);
        // The package's quantity multiplies the daily amount, not the days: terms of 100 a day for
        // 7 days with a quantity of 2 pay 200 a day for 7 days. A quantity of 0 or less counts as
        // 1 here, while a plain content with such a quantity is not mailed.
        if (const auto terms = TermsOf(rules, option[i])) {
            database
                .Prepare("INSERT INTO installments (user_id, shop_type, shop_id, item_id, quantity, days, first_day) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?)")
                .BindAll(player, static_cast<int64_t>(shopType), shopId, terms->item,
                         int64_t{terms->quantity * std::max(quantity, 1)}, int64_t{terms->days}, rules.Day(nowMs))
                .Run();
        } else if (quantity > 0) {
            Mailbox::Send(database, player,
                          {.subject = LocaleCode::MAILBOX_MAIL_TITLE_PACKAGE, .itemId = option[i], .quantity = quantity});
        }
    }
    // The rows just stored have today as their first day, so one day of each is owed already. The
    // player's other running instalments are brought up to date as well.
    Deliver(database, rules, player, nowMs);
}

void Deliver(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    struct Due {
        int64_t id, item, quantity, owed;
    };
    // The rows are gathered first, so that the updates below do not change the table while the
    // query is still reading it.
    List<Due> due;
    // The purchase day counts as day one. With first_day 100, days 7 and delivered 1, day 103 owes
    // MIN(7, 4) - 1 = 3, and day 120 owes MIN(7, 21) - 1 = 6, never more than the days left.
    Statement rows = database.Prepare(
        "SELECT id, item_id, quantity, MIN(days, ? - first_day + 1) - delivered FROM installments "
        "WHERE user_id = ? AND delivered < days");
    rows.BindAll(rules.Day(nowMs), player);
    while (rows.Step()) {
        // Nothing is owed when today is already delivered, and the number falls below zero if the
        // clock reads a day before the first.
        if (rows.Integer(3) > 0) due.Add({rows.Integer(0), rows.Integer(1), rows.Integer(2), rows.Integer(3)});
    }
    for (const Due& entry : due) {
        // Each owed day is a mail of its own, so three missed days arrive as three mails of the
        // daily quantity.
        for (int64_t n = 0; n < entry.owed; ++n) {
            Mailbox::Send(database, player,
                          {.subject = LocaleCode::MAILBOX_MAIL_TITLE_DAILYPACKAGE,
                           .itemId = entry.item,
                           .quantity = static_cast<int32_t>(entry.quantity)});
        }
        // Without this count the next call would mail the same days again. The last day brings
        // delivered up to days, which ends the instalment and drops the row from the partial
        // index.
        database.Prepare("UPDATE installments SET delivered = delivered + ? WHERE id = ?")
            .BindAll(entry.owed, entry.id)
            .Run();
    }
}

}
