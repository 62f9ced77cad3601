#pragma once

#include "runtime/enum_names.h"
#include "runtime/json/json.h"

/// Forgiving access to the game's small JSON files. A null Json stands for a missing one throughout.
namespace Program::Core::JsonHelper {

/// Null when the file is missing, unreadable or holds anything but an object.
Json LoadFromFile(const std::string& path);
/// Makes the folder. A failure leaves the old file as it was.
bool SaveToFile(const Json& json, const std::string& path);

/// Throws when the object already has the key. The reference is good until `json` next changes.
Json& AddProperty(Json& json, std::string_view key, Json value);
inline Json& AddObject(Json& json, std::string_view key) { return AddProperty(json, key, Json::Object()); }
inline Json& AddArray(Json& json, std::string_view key) { return AddProperty(json, key, Json::Array()); }
inline Json& AddObject(Json& array) { return array.Add(Json::Object()); }
inline Json& AddArray(Json& array) { return array.Add(Json::Array()); }

inline bool ContainsKey(const Json& json, std::string_view key) { return json.Has(key); }
/// Null, which has no items and no members, when the property is missing or of another kind.
const Json& GetArray(const Json& json, std::string_view key);
const Json& GetObject(const Json& json, std::string_view key);

/// The default when the property is missing or does not convert.
template <class T>
T GetPropertyValue(const Json& json, std::string_view key, T defaultValue) {
    try {
        return json.Get<T>(key, defaultValue);
    } catch (const JsonException&) {
        return defaultValue;
    }
}

/// Files hold enumerations by name, never by number.
template <class T>
T GetEnum(const Json& json, std::string_view key, T defaultValue) {
    return ParseEnum<T>(GetPropertyValue<std::string>(json, key, "")).value_or(defaultValue);
}

template <class T>
void AddEnum(Json& json, std::string_view key, T value) {
    AddProperty(json, key, EnumName(value));
}

}
