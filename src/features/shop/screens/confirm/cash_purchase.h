#pragma once

#include <cstdint>

namespace Program::Presents::PopupController {

/// Goods sold for real money show their purchase dialog like any other, but nothing is paid in money on this computer:
/// its Yes sends nothing and ends in this notice, and no balance changes.
class CashPurchase {
public:
    static constexpr int64_t RefusedText = 120007106;

    /// Returns the dialog's key, -1 when none could be shown.
    static int64_t ShowRefused();
};

}
