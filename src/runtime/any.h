#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>

#include "runtime/enum_names.h"
#include "runtime/object.h"

namespace RuntimeDetail {

/// The class that a Ref or Handle points to.
template <class T>
struct Pointee {};
template <class T>
struct Pointee<Ref<T>> {
    using Type = T;
};
template <class T>
struct Pointee<Handle<T>> {
    using Type = T;
};

template <class T>
concept ObjectPointer = requires { typename Pointee<T>::Type; };

template <class T>
concept Whole = (std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>;

}

/// A value of any type, for the arguments of events. Reading is checked: integers and enumerations convert into each
/// other when the value fits, so do float and double, an object casts along its hierarchy, an absent value reads as an
/// empty Ref or Handle, and every other mismatch throws InvalidCastException.
class Any {
public:
    Any() = default;
    Any(std::nullptr_t) {}
    Any(const char* text) : Any(std::string(text)) {}
    Any(std::string_view text) : Any(std::string(text)) {}

    template <class T>
    Any(std::optional<T> optional) : Any(optional ? Any(std::move(*optional)) : Any()) {}

    template <class T>
        requires(!std::is_same_v<T, Any>)
    Any(T source) : type(&typeid(T)) {
        if constexpr (RuntimeDetail::Whole<T>) {
            value = static_cast<int64_t>(source);
            if constexpr (std::is_enum_v<T>) names = &EnumTableOf<T>;
        } else if constexpr (std::is_floating_point_v<T>) {
            value = static_cast<double>(source);
        } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
            value = std::move(source);
        } else if constexpr (RuntimeDetail::ObjectPointer<T>) {
            Hold(RuntimeDetail::ObjectOf(source.Get()));
        } else if constexpr (std::is_pointer_v<T>) {
            Hold(RuntimeDetail::ObjectOf(source));
        } else {
            value = std::shared_ptr<const Box>(new BoxOf<T>(std::move(source)));
        }
    }

    bool HasValue() const { return type != nullptr; }

    /// Exact: an int32_t is no int64_t and no enumeration. For a Ref or Handle, whether the object is of that class.
    template <class T>
    bool Is() const {
        if constexpr (RuntimeDetail::ObjectPointer<T>) {
            const auto* object = std::get_if<Ref<Object>>(&value);
            return object && object->As<typename RuntimeDetail::Pointee<T>::Type>();
        } else {
            return type && *type == typeid(T);
        }
    }

    template <class T>
    T As() const {
        if constexpr (std::is_same_v<T, Any>) {
            return *this;
        } else if constexpr (RuntimeDetail::Whole<T>) {
            const int64_t whole = Read<int64_t, T>();
            if (static_cast<int64_t>(static_cast<T>(whole)) != whole) ThrowMismatch(typeid(T));
            return static_cast<T>(whole);
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(Read<double, T>());
        } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
            return Read<T, T>();
        } else if constexpr (RuntimeDetail::ObjectPointer<T>) {
            if (!HasValue()) return nullptr;
            return Read<Ref<Object>, T>().template Cast<typename RuntimeDetail::Pointee<T>::Type>();
        } else {
            if (!Is<T>()) ThrowMismatch(typeid(T));
            return static_cast<const BoxOf<T>&>(*Read<std::shared_ptr<const Box>, T>()).content;
        }
    }

    /// Empty when absent; "True" or "False"; an enumeration's name; a number's shortest form; an object's own text.
    std::string ToString() const;

    /// Values of one type compare by value, objects by identity; other boxed values equal only their own copies.
    bool operator==(const Any& other) const;

private:
    struct Box {
        virtual ~Box() = default;
        virtual std::optional<std::string> Text() const = 0;
    };

    template <class T>
    struct BoxOf final : Box {
        explicit BoxOf(T content) : content(std::move(content)) {}
        std::optional<std::string> Text() const override {
            if constexpr (requires { std::string(content.ToString()); }) {
                return content.ToString();
            } else {
                return std::nullopt;
            }
        }

        T content;
    };

    template <class Stored, class Wanted>
    const Stored& Read() const {
        const Stored* stored = std::get_if<Stored>(&value);
        if (!stored) ThrowMismatch(typeid(Wanted));
        return *stored;
    }

    void Hold(Object* object);
    [[noreturn]] void ThrowMismatch(const std::type_info& wanted) const;

    std::variant<std::monostate, bool, int64_t, double, std::string, Ref<Object>, std::shared_ptr<const Box>> value;
    const std::type_info* type = nullptr;
    const EnumTable& (*names)() = nullptr;
};
