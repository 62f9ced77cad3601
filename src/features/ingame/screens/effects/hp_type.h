#pragma once

namespace Program::View::Content::InGame {

/// The HP bands that the play screen shows: above 80 % is Full, above 60 % Per80, and so down to Zero.
enum class HpType { Zero, Per20, Per40, Per60, Per80, Full };

/// The band of an HP fraction: Zero at 0 or below, Per20 up to 0.2, Per40 up to 0.4, and so on; Full above 0.8 and
/// for a value that is not a number.
constexpr HpType HpToHpType(float ratio) {
    if (ratio <= 0) return HpType::Zero;
    if (ratio <= 0.2f) return HpType::Per20;
    if (ratio <= 0.4f) return HpType::Per40;
    if (ratio <= 0.6f) return HpType::Per60;
    if (ratio <= 0.8f) return HpType::Per80;
    return HpType::Full;
}

}
