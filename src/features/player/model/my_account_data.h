#pragma once

#include <array>
#include <optional>

#include "content/domain/entity/account_entities.h"
#include "runtime/time/date_time.h"

namespace Program::Model::Service::Content {

/// The signed-in player's balances and account counters. Every write of a balance is announced on the event bus
/// (UpdateCurrency), so that the currency counters follow the real balance; the other values are announced by nobody.
/// Balances have no limits: whatever the server or a transaction sets is kept, negative values included.
class MyAccountData {
public:
    /// Cash comes before gold here, unlike the shop's currency type and the item types: never cast between them.
    enum class CurrencyType { cash, gold, fashionCoupon, ticket, rankTicket, EnumSize };

    MyAccountData();

    void InitCurrencies();
    /// EnumSize reads 0.
    int32_t Get(CurrencyType type);
    /// Announces the value even when it did not change. EnumSize is ignored.
    void Set(CurrencyType type, int32_t value);
    void SendNotify(CurrencyType type);
    /// In the order of CurrencyType.
    void SendAllNotifies();

    /// From the login's record; announces the five balances once they are all in.
    void Set(const Domain::Entity::SelfUserEntity& entity);
    /// Zeroes the balances without a word; the dates and counters stay until the next login.
    void Clear();

    DateTime LastTicketCharge() const { return lastTicketCharge; }
    void SetLastTicketCharge(DateTime value) { lastTicketCharge = value; }
    DateTime LastRankTicketCharge() const { return lastRankTicketCharge; }
    void SetLastRankTicketCharge(DateTime value) { lastRankTicketCharge = value; }
    DateTime NextFreePurchasableAt() const { return nextFreePurchasableAt; }
    void SetNextFreePurchasableAt(DateTime value) { nextFreePurchasableAt = value; }
    /// Bit n is set once tutorial n is done.
    int32_t TutorialStatus() const { return tutorialStatus; }
    int64_t LastTrophyRewardId() const { return lastTrophyRewardId; }
    void SetLastTrophyRewardId(int64_t value) { lastTrophyRewardId = value; }
    int32_t MaxCoordi() const { return maxCoordi; }
    void SetMaxCoordi(int32_t value) { maxCoordi = value; }
    int32_t MaxDeck() const { return maxDeck; }
    void SetMaxDeck(int32_t value) { maxDeck = value; }

private:
    std::optional<std::array<int32_t, 5>> currencies;
    DateTime lastTicketCharge;
    DateTime lastRankTicketCharge;
    DateTime nextFreePurchasableAt;
    int32_t tutorialStatus = 0;
    int64_t lastTrophyRewardId = 0;
    int32_t maxCoordi = 0;
    int32_t maxDeck = 0;
};

}
