#pragma once

#include <functional>

#include "features/cells/screens/reveal/reveal_params.h"

namespace Program::Presents::PopupController {

/// The "my gold" lines of a reveal count from the balance before a reward to the balance after it. They are counted
/// when the reward comes on screen, not when it was queued, so that they end on what the player holds then: the balance
/// less what the rewards still waiting will add. A box or a package counts its contents in the order it shows them.
class RevealBalances {
public:
    using CurrencyType = View::Content::ObtainingItem::CurrencyType;
    using ShowItem = View::Content::ObtainingItem::ShowItem;
    using ShowItems = View::Content::ObtainingItem::ShowItems;
    /// What a counter may show of a balance now: the account's, less what the top bar keeps back.
    using Balance = std::function<int64_t(CurrencyType)>;

    /// Sets the starts and ends of the item about to be shown, and of its contents, from `balance` less what the
    /// items of `waiting` bring, every one of which has been applied already.
    static void Recount(const Ref<ShowItem>& shown, const List<const ShowItems*>& waiting, const Balance& balance);
    /// What an item and its contents add to a balance.
    static int64_t Brings(const ShowItem& item, CurrencyType type);
};

}
