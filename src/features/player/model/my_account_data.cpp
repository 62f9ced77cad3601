/*
 * Keeps the player's currency balances, tutorial and deck values, and the times tied to tickets
 * and the free purchase. Balances sit in one array indexed by currency type, created on first use.
 * Setting a single balance announces that currency, while taking over a server entity replaces
 * them all and then announces each.
 */
#include "features/player/model/my_account_data.h"

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "core/events/global_event_manager.h"
#include "foundation/time/time_extension.h"
#include "runtime/time/clock.h"

namespace Program::Model::Service::Content {

namespace {

using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using EventType = Core::GlobalEvents::CurrencyType;

// Indexed by the numeric value of CurrencyType, so the order must follow that enum. The list
// assigned in Set(entity) depends on the same order.
constexpr std::array<EventType, 5> EventSubTypes{EventType::SetRealCash, EventType::SetRealGold,
                                                 EventType::SetRealFashionCoupon, EventType::SetRealTicket,
                                                 EventType::SetRealRankTicket};

// Guards the array accesses below; EnumSize itself is out of range.
bool IsBalance(MyAccountData::CurrencyType type) {
    return type >= MyAccountData::CurrencyType::cash && type < MyAccountData::CurrencyType::EnumSize;
}

/// The server's moment, one second on, so that what waits for it falls after it.
DateTime AfterServerMoment(int64_t ms) { return Extension::TimeExtension::MsToDateTime(ms).AddSeconds(1); }

}

MyAccountData::MyAccountData()
    : lastTicketCharge(Clock::LocalNow()), lastRankTicketCharge(lastTicketCharge),
      nextFreePurchasableAt(lastTicketCharge) {}

void MyAccountData::InitCurrencies() {
    if (!currencies) currencies.emplace();
}

// Creates the zeroed balances if needed, so reading is not free of side effects: SendAllNotifies
// announces them from then on.
int32_t MyAccountData::Get(CurrencyType type) {
    InitCurrencies();
    return IsBalance(type) ? (*currencies)[static_cast<size_t>(type)] : 0;
}

void MyAccountData::Set(CurrencyType type, int32_t value) {
    if (!IsBalance(type)) return;
    InitCurrencies();
    (*currencies)[static_cast<size_t>(type)] = value;
    // Comes after the store because SendNotify reads the value back through Get. An unchanged
    // value is announced too.
    SendNotify(type);
}

void MyAccountData::SendNotify(CurrencyType type) {
    if (!IsBalance(type)) return;
    GlobalEventManager::Notify(Category::UpdateCurrency, EventSubTypes[static_cast<size_t>(type)], {Get(type)});
}

void MyAccountData::SendAllNotifies() {
    if (!currencies) return;
    for (int type = 0; type < static_cast<int>(CurrencyType::EnumSize); ++type) {
        SendNotify(static_cast<CurrencyType>(type));
    }
}

void MyAccountData::Set(const Domain::Entity::SelfUserEntity& entity) {
    InitCurrencies();
    *currencies = {entity.cash, entity.gold, entity.fashionToken, entity.ticket, entity.rankTicket};
    tutorialStatus = entity.tutorial;
    lastTrophyRewardId = entity.lastTrophyReward.value_or(0);
    maxCoordi = entity.maxCoordi;
    maxDeck = entity.maxDeck;
    // A time missing from the entity keeps its former value, unlike the trophy reward, which falls
    // back to 0.
    if (entity.lastTicketCharge) lastTicketCharge = AfterServerMoment(*entity.lastTicketCharge);
    if (entity.lastRankTicketCharge) lastRankTicketCharge = AfterServerMoment(*entity.lastRankTicketCharge);
    if (entity.lastFreePurchasedAt) {
        constexpr int32_t DefaultCoolHours = 24;
        const int32_t coolHours =
            Config::IsOpened() ? Config::GetInteger(Domain::Code::ConfigCode::DAILY_FREE_ITEM_COOL_TIME,
                                                    DefaultCoolHours, true)
                               : DefaultCoolHours;
        // With a 24 hour cooldown, a purchase at 10:00:00 allows the next one at 10:00:01 a day
        // later.
        nextFreePurchasableAt = AfterServerMoment(*entity.lastFreePurchasedAt).AddHours(coolHours);
    }
    // Last, so that listeners reading the account find every field updated.
    SendAllNotifies();
}

// Zeroes the balances without announcing it, and leaves the times and other fields alone.
void MyAccountData::Clear() {
    if (currencies) currencies->fill(0);
}

}
