/*
 * Update charges tickets first and rank tickets second, through one shared step: it reads the
 * balance and last charge from the account, lets the regeneration rule move them, writes them back
 * and returns the seconds left. The account holds the charge state, so nothing here has to be
 * restored after a pause. Until the login and the synchronized clock are ready, both counters show
 * 0 and nothing is charged.
 */
#include "features/player/model/ticket_charger.h"

#include <cmath>

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/player/model/account.h"
#include "features/player/model/ticket_regeneration.h"
#include "net/net_time.h"

namespace Program::Model::Service::Content {

namespace {

using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::SystemType;
namespace ConfigCode = Domain::Code::ConfigCode;
namespace Rule = Rules::TicketRegeneration;

/// One charge of one kind: the balance, its last charge, and the events that tell of it.
struct Charge {
    int32_t (*count)();
    void (*setCount)(int32_t);
    DateTime (*last)();
    void (*setLast)(DateTime);
    SystemType charged;
};

/// Gives the seconds until the next of this kind, -1 at the maximum.
int32_t Step(const Charge& charge, TimeSpan period, int32_t max) {
    const DateTime now = Core::NetTime::Time();
    Rule::State state{charge.count(), charge.last().Ticks()};
    // With count 3, max 10, last charge at 0 s, period 600 s and now 1500 s, the count becomes 4
    // and `next` is 600 s, so this frame gives -900. The following frames give -300 and then 300.
    const int64_t next = Rule::Step(state, now.Ticks(), period.Ticks(), max);
    if (state.count != charge.count()) {
        // The balance is stored before the event, so a listener that reads it finds the new
        // ticket.
        charge.setCount(state.count);
        GlobalEventManager::Notify(Category::System, charge.charged);
    }
    charge.setLast(DateTime(state.lastCharge, now.Kind()));
    if (charge.count() >= max) return -1;
    return static_cast<int32_t>(TimeSpan(next - now.Ticks()).TotalSeconds());
}

}

void TicketCharger::Update() {
    TicketCharger& self = Singleton();
    // While switched off, the last charge stays put, so periods that end meanwhile are caught up
    // afterwards.
    if (!self.enabled) return;
    if (!Account::IsOpened() || !Account::IsLoggedIn() || !Core::NetTime::IsOpened() || !Core::NetTime::IsSynced()) {
        self.SetRemain(self.remainMs, 0, SystemType::UpdateTicketMs);
        self.SetRemain(self.remainRankMs, 0, SystemType::UpdateRankTicketMs);
        return;
    }
    // The buff shortens this period only: 600 s less 2 minutes makes 480 s. Rank tickets keep
    // their full period.
    const TimeSpan ticketPeriod =
        TimeSpan::FromSeconds(self.TicketChargePeriod) - TimeSpan::FromMinutes(self.ticketDecreasePeriodValue);
    const int32_t ticket = Step({&Account::Ticket, &Account::SetTicket, &Account::LastTicketCharge,
                                 &Account::SetLastTicketCharge, SystemType::ChargeTicket},
                                ticketPeriod, self.MaxTicketCount);
    self.SetRemain(self.remainMs, ticket, SystemType::UpdateTicketMs);
    const int32_t rank = Step({&Account::RankTicket, &Account::SetRankTicket, &Account::LastRankTicketCharge,
                               &Account::SetLastRankTicketCharge, SystemType::ChargeRankTicket},
                              TimeSpan::FromSeconds(self.RankTicketChargePeriod), self.MaxRankTicketCount);
    self.SetRemain(self.remainRankMs, rank, SystemType::UpdateRankTicketMs);
}

void TicketCharger::SetRemain(int32_t& field, int32_t value, SystemType event) {
    // Update runs each frame, so without this test listeners would be told again of an unchanged
    // second.
    if (field == value) return;
    field = value;
    GlobalEventManager::Notify(Category::System, event, {value});
}

void TicketCharger::OpenSingleton() {
    MaxTicketCount = Config::GetInteger(ConfigCode::MAX_TICKET_CHARGE, 10, true);
    TicketChargePeriod = Config::GetInteger(ConfigCode::TICKET_CHARGE_PERIOD_IN_SECONDS, 600, true);
    MaxRankTicketCount = Config::GetInteger(ConfigCode::MAX_RANK_TICKET_CHARGE, 10, true);
    RankTicketChargePeriod = Config::GetInteger(ConfigCode::RANK_TICKET_CHARGE_PERIOD_IN_SECONDS, 600, true);
    GlobalEventManager::Regist(Category::Buff, Core::GlobalEvents::BuffType::ChangedMusicTicketDecreasePeriod,
                               {this, &TicketCharger::OnTicketDecrease});
}

void TicketCharger::CloseSingleton() {
    GlobalEventManager::Unregist(Category::Buff, Core::GlobalEvents::BuffType::ChangedMusicTicketDecreasePeriod,
                                 {this, &TicketCharger::OnTicketDecrease});
}

void TicketCharger::OnTicketDecrease(const Core::EventValues& values) {
    if (values.IsEmpty()) {
        return Implement::ClientErrorLogHandler::OnErrorLog(
            Domain::Type::AnalystClientErrorCode::TicketCharger_SetTicketDecreasePeriod_Invalid_Param);
    }
    // The new value replaces the former one and applies from the next Update, also to the period
    // already running.
    ticketDecreasePeriodValue = values[0].As<double>();
}

}
