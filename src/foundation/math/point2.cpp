/*
 * Compares points with a boxed value of either point type and prints both types in one form. The
 * other point is converted to the type of the one that is asked, so Point2(1, 2) equals a boxed
 * Point2f(1.5, 2), but not the other way round.
 */
#include "foundation/math/point2.h"

#include "runtime/format.h"

namespace Extension {
namespace {

constexpr std::string_view TextForm = "{{x:{0}, y:{1}}}";

}

bool Point2::Equals(const Any& other) const {
    if (other.Is<Point2f>()) return *this == Point2f::ToPoint2(other.As<Point2f>());
    return other.Is<Point2>() && *this == other.As<Point2>();
}

std::string Point2::ToString() const { return Format(TextForm, x, y); }

bool Point2f::Equals(const Any& other) const {
    if (other.Is<Point2>()) return *this == Point2f(other.As<Point2>());
    return other.Is<Point2f>() && *this == other.As<Point2f>();
}

std::string Point2f::ToString() const { return Format(TextForm, x, y); }

}
