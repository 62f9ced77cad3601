#pragma once

#include "widgets/common/topbar/currency_effect.h"

namespace Engine {
class Text;
}

namespace Program::View::Common {

/// The number of a counter that shows one of the player's balances: the top bar's counters and the reveals' "my gold"
/// lines. It names the balance, so that every counter on screen can be held up against the account, and writes the
/// number the same way wherever it stands: up to its cap, with or without thousands separators.
class BalanceCounter : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(BalanceCounter, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    using CurrencyType = CurrencyEffect::CurrencyType;

    CurrencyType Currency() const { return currency; }
    /// For a counter that shows whichever balance it is given, such as a reveal's.
    void SetCurrency(CurrencyType value) { currency = value; }
    /// The largest number it writes; 0 for none.
    uint32_t Cap() const { return cap; }
    void SetCap(uint32_t value) { cap = value; }

    /// Writes the balance; below zero reads as zero.
    void Show(int64_t value);
    /// Writes nothing, as before a count starts.
    void Clear();
    /// The text that `Show` writes for a value.
    std::string TextOf(int64_t value) const;

private:
    Handle<Engine::Text> text;
    CurrencyType currency = CurrencyType::Gold;
    uint32_t cap = 0;
    bool grouped = true;
};

}
