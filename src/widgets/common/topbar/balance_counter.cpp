/*
 * Writes a balance into a text as a number held between zero and its cap, and does nothing when no
 * text is set.
 */
#include "widgets/common/topbar/balance_counter.h"

#include "engine/ui/text.h"
#include "runtime/format.h"

namespace Program::View::Common {

REGISTER_COMPONENT(BalanceCounter, Own(text), currency, cap, grouped);

std::string BalanceCounter::TextOf(int64_t value) const {
    value = std::max<int64_t>(value, 0);
    // With a cap of 999, a balance of 1200 reads 999.
    if (cap > 0) value = std::min<int64_t>(value, cap);
    return grouped ? Format("{0:N0}", value) : std::to_string(value);
}

void BalanceCounter::Show(int64_t value) {
    if (text) text->SetText(TextOf(value));
}

void BalanceCounter::Clear() {
    if (text) text->SetText("");
}

}
