#pragma once

#include <cstdint>

#include "runtime/object.h"

namespace Program::View::Content::Ranking {

/// The points that a ranking row shows beside a player: each mode's point view takes its own kind of this.
struct ContentPointBaseData : Object {
    /// Points inside the current grade, or whatever number the mode counts.
    int32_t Point = 0;
};

/// A view that stands in a row of the rank change popup and shows the points handed to it.
class IContentPoint {
public:
    virtual ~IContentPoint() = default;
    /// A kind of data the view does not know hides it.
    virtual void SetPoint(const Ref<ContentPointBaseData>& baseData) = 0;
};

}
