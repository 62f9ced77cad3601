#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>

#include "engine/scene/scene.h"
#include "features/player/model/account.h"
#include "tests/driver/sight.h"
#include "tests/driver/verb.h"
#include "widgets/common/topbar/balance_counter.h"

namespace Driver {

namespace {

using Program::Model::Service::Content::Account;
using Program::View::Common::BalanceCounter;
using Currency = BalanceCounter::CurrencyType;

/// The balances by the counters' order (gold, cash, coupons, tickets, rank tickets), with the words that journeys use.
constexpr std::array<const char*, 5> Names{"gold", "cash", "coupons", "tickets", "ranktickets"};

int64_t Held(Currency currency) {
    switch (currency) {
        case Currency::Gold: return Account::Gold();
        case Currency::Cash: return Account::Cash();
        case Currency::FashionCoupon: return Account::FashionCoupon();
        case Currency::Ticket: return Account::Ticket();
        case Currency::RankTicket: return Account::RankTicket();
    }
    return 0;
}

size_t IndexOf(const std::string& name) {
    for (size_t index = 0; index < Names.size(); ++index) {
        if (name == Names[index]) return index;
    }
    throw Failure(fmt::format("there is no balance \"{}\"; there is: {}", name, fmt::join(Names, ", ")));
}

/// Every counter of a balance on screen reads what the signed-in player holds on the device, written as that counter
/// writes it. A journey names what the game keeps off the counters on purpose for a count-up still to come:
/// `holding gold 200` (less gold) or `holding cash -13` (more cash, as a guide lends it).
const Verb expectCounters("expect counters", "[holding BALANCE AMOUNT ...]", [](Session& game, Arguments& arguments) {
    std::array<int64_t, Names.size()> kept{};
    if (!arguments.IsEmpty()) {
        if (arguments.Word() != "holding") throw Failure("the counters can only be held: holding BALANCE AMOUNT");
        while (!arguments.IsEmpty()) {
            const size_t index = IndexOf(arguments.Word());
            kept[index] += arguments.Integer();
        }
    }
    game.WaitWhile([&]() -> std::string {
        if (!Account::IsOpened() || !Account::IsLoggedIn()) return "nobody is signed in";
        List<std::string> wrong;
        int seen = 0;
        for (const Handle<BalanceCounter>& counter : Engine::Scenes::FindComponents<BalanceCounter>()) {
            if (!counter->IsEnabled() || !Sight::VisibleRect(*counter->GetNode())) continue;
            ++seen;
            const auto index = static_cast<size_t>(counter->Currency());
            const int64_t balance = Held(counter->Currency()) - kept[index];
            const std::string wanted = counter->TextOf(balance);
            const std::string shown = Sight::TextOf(*counter->GetNode()).value_or("");
            if (shown == wanted) continue;
            wrong.Add(fmt::format("{} shows \"{}\" where the {} {} reads \"{}\"", counter->GetNode()->Path(), shown,
                                  Names[index], kept[index] ? fmt::format("less {} kept back", kept[index]) : "held",
                                  wanted));
        }
        if (seen == 0) return "there is no counter of a balance on screen";
        return fmt::format("{}", fmt::join(wrong, "; "));
    });
});

}

}
