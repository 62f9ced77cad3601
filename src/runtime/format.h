#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/enum_names.h"
#include "runtime/list.h"
#include "runtime/text/number_format.h"

class Any;

namespace RuntimeDetail {

void AppendAny(std::string& out, const Any& value, std::string_view pattern);

template <class T>
void AppendValue(std::string& out, const T& value, [[maybe_unused]] std::string_view pattern) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        out += value;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        NumberFormat::AppendSigned(out, value, sizeof(T), pattern);
    } else if constexpr (std::is_integral_v<T>) {
        NumberFormat::AppendUnsigned(out, value, pattern);
    } else if constexpr (std::is_same_v<T, float>) {
        NumberFormat::AppendFloat(out, value, pattern);
    } else if constexpr (std::is_floating_point_v<T>) {
        NumberFormat::AppendDouble(out, static_cast<double>(value), pattern);
    } else if constexpr (std::is_enum_v<T>) {
        if (!pattern.empty()) return AppendValue(out, static_cast<std::underlying_type_t<T>>(value), pattern);
        out += EnumName(value);
    } else if constexpr (std::is_null_pointer_v<T> || std::is_same_v<T, std::nullopt_t>) {
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        if constexpr (std::is_pointer_v<T>) {
            if (!value) return;
        }
        out += std::string_view(value);
    } else if constexpr (std::is_same_v<T, Any>) {
        AppendAny(out, value, pattern);
    } else if constexpr (requires { value.ToString(pattern); }) {
        out += value.ToString(pattern);
    } else if constexpr (requires { value.ToString(); }) {
        out += value.ToString();
    } else if constexpr (std::is_base_of_v<std::exception, T>) {
        out += Describe(value);
    } else if constexpr (requires { value.native(); }) {
        out += value.native();
    } else {
        static_assert(requires { *value; }, "Format needs a number, a text, an enumeration or a type with ToString()");
        if (value) AppendValue(out, *value, pattern);
    }
}

/// An argument without its type, so that a call of Format compiles to next to nothing.
struct FormatArgument {
    template <class T>
    static void AppendAs(std::string& out, const void* value, std::string_view pattern) {
        AppendValue(out, *static_cast<const T*>(value), pattern);
    }

    const void* value;
    void (*append)(std::string& out, const void* value, std::string_view pattern);
};

std::string FormatArguments(std::string_view format, std::initializer_list<FormatArgument> arguments);

}

/// Fills each "{index[,width][:pattern]}" of `format`; "{{" and "}}" are single braces, and a negative width pads on
/// the right. A malformed format or a missing argument throws FormatException. The locale plays no part.
///
/// A Korean particle in braces takes the form that suits what stands before it once the values are in: "{0}{을}"
/// gives 책을 and 노래를, "[{0}]{으로}" [책]으로, [셀]로 and [골드]로 (runtime/text/particle.h).
///
/// An argument is a number, a text, a path, an enumeration (its name, or with a pattern its number), a bool ("True"),
/// an Any, an exception, anything with ToString(), or a Ref, Handle, pointer or optional of those (nothing if empty).
///
/// Number patterns are a letter with a count (D4, N0, F2, X2, x8, P, E3, G5, R) or a picture ("#,##0.0#", "00",
/// "+#;-#;0"). They round halves away from zero. Without one a float shows 7 digits at most and a double 15.
/// DateTime and TimeSpan take the patterns of their ToString.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    using RuntimeDetail::FormatArgument;
    return RuntimeDetail::FormatArguments(format, {FormatArgument{&args, &FormatArgument::AppendAs<Args>}...});
}

/// For arguments that are only known at run time.
std::string Format(std::string_view format, const List<Any>& args);

/// One value as Format writes it: ToText(1234, "N0") is "1,234".
template <class T>
std::string ToText(const T& value, std::string_view pattern = {}) {
    std::string text;
    RuntimeDetail::AppendValue(text, value, pattern);
    return text;
}

/// The items of any range as Format writes them, with a separator between.
template <class Range>
std::string JoinValues(std::string_view separator, const Range& items) {
    std::string text;
    std::string_view before;
    for (const auto& item : items) {
        text += std::exchange(before, separator);
        RuntimeDetail::AppendValue(text, item, {});
    }
    return text;
}
