#pragma once

#include <string_view>

namespace Engine {

/// Space kept free inside the edges of a rectangle.
struct Padding {
    int left = 0, right = 0, top = 0, bottom = 0;

    bool operator==(const Padding&) const = default;

    /// Layouts run from the left along axis 0 and from the top along axis 1.
    int Leading(int axis) const { return axis == 0 ? left : top; }
    int Total(int axis) const { return axis == 0 ? left + right : top + bottom; }
};

/// "left right top bottom", "horizontal vertical", or one number for all.
bool ParseField(std::string_view text, Padding& value);

}
