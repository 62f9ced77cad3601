/*
 * Reads the signed-in player's five balances from the device's account and from the local server's
 * record, and fails with both sets in words when they differ. The comparison happens once, without
 * waiting, so a journey has to let pending changes settle before this line.
 */
#include <fmt/format.h>

#include "features/player/model/account.h"
#include "features/player/model/user_item.h"
#include "tests/driver/local_server_hook.h"
#include "tests/driver/verb.h"

namespace Driver {

namespace {

using Program::Model::Service::Content::Account;
using Program::Model::Service::Content::UserItem;
using Balances = Program::Server::StandIn::Balances;

std::string Describe(const Balances& purse) {
    return fmt::format("cash {}, gold {}, tickets {}, fashion tokens {}, rank tickets {}", purse.cash, purse.gold,
                       purse.ticket, purse.fashionToken, purse.rankTicket);
}

/// The signed-in player's purse as the game holds it is the one that the stand-in keeps: nothing was counted twice,
/// nor shown for show and left so.
const Verb expectBalances("expect same balances", "", [](Session& game, Arguments&) {
    if (!UserItem::IsOpened() || !Account::IsLoggedIn()) throw Failure("nobody is signed in");
    const int64_t player = UserItem::MyUserId();
    // Empty when the server has no such player; that is reported apart from a difference in
    // balances.
    const std::optional<Balances> kept = LocalServer(game).PlayerBalances(player);
    if (!kept) throw Failure(fmt::format("the stand-in knows no player {}", player));
    // The device's fashion coupons are compared with the server's fashion tokens: one balance
    // under two names.
    const Balances shown{.cash = Account::Cash(),
                         .gold = Account::Gold(),
                         .ticket = Account::Ticket(),
                         .fashionToken = Account::FashionCoupon(),
                         .rankTicket = Account::RankTicket()};
    if (shown != *kept) throw Failure("the game holds " + Describe(shown) + "; the stand-in keeps " + Describe(*kept));
});

}

}
