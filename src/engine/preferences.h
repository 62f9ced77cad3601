#pragma once

#include <optional>
#include <string>
#include <variant>

#include "runtime/object.h"

namespace Engine {

/// Where preferences are kept.
class PreferenceStore : public Object {
public:
    using Value = std::variant<int32_t, float, std::string>;

    virtual std::optional<Value> Find(const std::string& key) const = 0;
    virtual void Set(const std::string& key, Value value) = 0;
    virtual void Remove(const std::string& key) = 0;
    virtual void Clear() = 0;
    /// Throws when it fails.
    virtual void Save() = 0;
};

/// Small values that outlive the program. A getter gives its fallback for a missing key or a value of another type.
class Preferences {
public:
    static int32_t GetInt(const std::string& key, int32_t fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, std::string fallback = "");
    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, std::string value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    /// Also done when the world closes. A failure is logged, gives false, and keeps the values for the next try.
    static bool Save();

    /// Saves the present store and goes on with this one, until the world closes. The default, which an empty store
    /// returns to, is the file "engine_preferences.json" in the data folder.
    static void SetStore(Ref<PreferenceStore> store);
};

}
