#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

/// How a buff of a "price down" kind lowers a price in gold. The client shows and the stand-in charges the same.
namespace Program::Model::Rules::BuffPrice {

/// `fraction` is the buff's value (0.2 takes 20% off). The part taken off is rounded down, so that a price never falls
/// below what the fraction allows; a buff of 1 or more makes it free, and no buff leaves it as it is.
inline int32_t Lowered(int32_t price, double fraction) {
    if (price <= 0 || !(fraction > 0)) return price;
    // The small allowance keeps a share such as 0.29 × 100 from falling just short of its whole number.
    const auto off = static_cast<int32_t>(std::floor(price * std::min(fraction, 1.0) + 1e-9));
    return price - off;
}

}
