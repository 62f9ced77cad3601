#pragma once

#include "runtime/object.h"

namespace Extension {

/// A curve from a time, usually of 0 to 1, to an amount.
class IInterpolable : public Object {
public:
    virtual float Interpolate(float t) const = 0;
    /// Whether the curve clamps t to 0..1 itself.
    virtual bool IsClamped01() const { return false; }
};

}
