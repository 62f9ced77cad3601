/*
 * Reads a padding from one, two or four numbers, rounded to whole units. "8 4" gives 8 left and
 * right, 4 above and below. Other counts fail and leave the value untouched.
 */
#include "engine/ui/layout/padding.h"

#include "engine/scene/fields.h"

namespace Engine {

bool ParseField(std::string_view text, Padding& value) {
    float numbers[4] = {};
    const auto at = [&](int index) { return Math::RoundToInt(numbers[index]); };
    switch (ParseNumbers(text, numbers)) {
        case 1: value = {at(0), at(0), at(0), at(0)}; return true;
        case 2: value = {at(0), at(0), at(1), at(1)}; return true;
        case 4: value = {at(0), at(1), at(2), at(3)}; return true;
        default: return false;
    }
}

}
