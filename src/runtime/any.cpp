/*
 * Turns a stored value into text, compares two values and reports failed reads. Integers and
 * enumerations share the int64_t slot, and float shares double's, so the separate type pointer
 * tells how a slot is to be shown.
 */
#include "runtime/any.h"

#include <fmt/core.h>

#include "runtime/format.h"
#include "runtime/type_name.h"

std::string Any::ToString() const {
    if (!HasValue()) return "";
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* object = std::get_if<Ref<Object>>(&value)) return *object ? (*object)->ToString() : "";
    if (const auto* whole = std::get_if<int64_t>(&value)) {
        if (names) return names().Name(*whole);
        // The slot is signed, so the largest uint64_t is stored as -1 and must be cast back to
        // print as 18446744073709551615.
        return Is<uint64_t>() ? std::to_string(static_cast<uint64_t>(*whole)) : std::to_string(*whole);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return Is<float>() ? ToText(static_cast<float>(*real)) : ToText(*real);
    }
    return std::get<std::shared_ptr<const Box>>(value)->Text().value_or(FullTypeName(*type));
}

// Equal variants hold the same alternative, so other.type is set whenever type is. The type test
// keeps an int32_t 1 apart from an int64_t 1.
bool Any::operator==(const Any& other) const { return value == other.value && (!type || *type == *other.type); }

void Any::Hold(Object* object) {
    // Replaces the pointer type that the constructor stored, so a null pointer becomes an absent
    // value.
    type = object ? &typeid(*object) : nullptr;
    if (object) value = Ref<Object>(object);
}

void Any::ThrowMismatch(const std::type_info& wanted) const {
    throw InvalidCastException(
        fmt::format("{} cannot be read as {}.", type ? "A " + FullTypeName(*type) : "Nothing", FullTypeName(wanted)));
}
