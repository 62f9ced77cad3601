/*
 * Gives a setting typed access by choosing the integer, float or string calls of Preference from T
 * at compile time. The key and the default belong to the object, while the stored value is shared
 * by all objects with the same key.
 */
#pragma once

#include "runtime/format.h"
#include "storage/preferences/preference.h"

namespace STORAGE {

/// A named setting with a default. It holds no value itself: every read and write goes to Preference.
template <class T>
class CachedValue {
public:
    explicit CachedValue(std::string key, T defaultValue = {})
        : key(std::move(key)), defaultValue(std::move(defaultValue)) {}

    const std::string& Key() const { return key; }
    const T& DefaultValue() const { return defaultValue; }
    // Changes what a read gives while nothing is stored under the key; a stored value is left
    // alone.
    void SetDefaultValue(T value) { defaultValue = std::move(value); }

    bool HasValue() const { return Preference::HasKey(key); }
    void Clear() const { Preference::DeleteKey(key); }

    T Value() const {
        // bool counts as an integral type, so it takes this branch, and any nonzero integer reads
        // as true.
        if constexpr (std::is_integral_v<T>) {
            return static_cast<T>(Preference::GetInt(key, defaultValue));
        } else if constexpr (std::is_floating_point_v<T>) {
            return Preference::GetFloat(key, defaultValue);
        } else {
            return Preference::GetString(key, defaultValue);
        }
    }

    void SetValue(T value) const {
        if constexpr (std::is_integral_v<T>) {
            Preference::SetInt(key, value);
        } else if constexpr (std::is_floating_point_v<T>) {
            Preference::SetFloat(key, value);
        } else {
            Preference::SetString(key, std::move(value));
        }
    }

    // Each conversion reads Preference again, so two uses of one object can differ if the setting
    // changed in between.
    operator T() const { return Value(); }
    bool operator==(const T& other) const { return Value() == other; }
    std::string ToString() const { return ToText(Value()); }

private:
    std::string key;
    T defaultValue;
};

using CachedInteger = CachedValue<int32_t>;
/// Stored as the integer 1 or 0.
using CachedBoolean = CachedValue<bool>;
using CachedFloat = CachedValue<float>;
using CachedString = CachedValue<std::string>;

}
