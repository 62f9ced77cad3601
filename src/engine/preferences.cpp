/*
 * Holds preferences in memory and writes them to a JSON file. The static calls go through Store(),
 * which makes the file store when none is set. A read comes back as a variant that Get matches
 * against the wanted type, and a write stays in memory until Save. At the Close phase the store is
 * replaced by none, which saves it first.
 */
#include "engine/preferences.h"

#include "engine/application.h"
#include "engine/scene/world.h"
#include "runtime/json/json.h"
#include "runtime/log.h"
#include "runtime/numeric.h"
#include "runtime/system/file.h"

namespace Engine {
namespace {

class FileStore final : public PreferenceStore {
public:
    explicit FileStore(std::string file) : path(std::move(file)) {
        if (!File::Exists(path)) return;
        const std::optional<Json> stored = Json::TryParse(File::TryReadAll(path).value_or(""));
        if (stored && stored->IsObject()) {
            values = *stored;
            return;
        }
        // Renaming keeps the next Save from overwriting the unreadable file. The error code form
        // reports failure without throwing, so the store starts empty either way.
        std::error_code ignored;
        std::filesystem::rename(path, path + ".broken", ignored);
        Log::Warning(path + " cannot be read and was set aside.");
    }

    std::optional<Value> Find(const std::string& key) const override {
        const Json& value = values[key];
        if (value.IsInteger()) return SaturatingCast<int32_t>(value.As<int64_t>());
        if (value.IsFloat()) return value.As<float>();
        if (value.IsString()) return value.As<std::string>();
        return {};
    }

    void Set(const std::string& key, Value value) override {
        // An equal value leaves the store unchanged, which spares a write. The type counts too:
        // the integer 1 and the float 1 differ.
        if (Find(key) == value) return;
        values.Set(key, std::visit([](const auto& held) { return Json(held); }, value));
        isChanged = true;
    }

    // With |= an earlier unsaved change stays marked, whatever Remove returns.
    void Remove(const std::string& key) override { isChanged |= values.Remove(key); }

    void Clear() override {
        values = Json::Object();
        isChanged = true;
    }

    void Save() override {
        if (isChanged) File::WriteAtomic(path, values.ToIndentedString(), File::Mode::Private);
        // Reached only if the write did not throw, so after a failure the next Save tries again.
        isChanged = false;
    }

private:
    std::string path;
    Json values = Json::Object();
    bool isChanged = false;
};

Ref<PreferenceStore> current;

const PhaseHook save(Phase::Close, [] { Preferences::SetStore(nullptr); });

PreferenceStore& Store() {
    // Made on first use, and again if a preference is used after SetStore(nullptr).
    if (!current) current = MakeRef<FileStore>(Application::DataFolder() + "/engine_preferences.json");
    return *current;
}

template <class T>
T Get(const std::string& key, T fallback) {
    const std::optional<PreferenceStore::Value> value = Store().Find(key);
    return value && std::holds_alternative<T>(*value) ? std::get<T>(*value) : fallback;
}

}

int32_t Preferences::GetInt(const std::string& key, int32_t fallback) { return Get(key, fallback); }
float Preferences::GetFloat(const std::string& key, float fallback) { return Get(key, fallback); }
std::string Preferences::GetString(const std::string& key, std::string fallback) {
    return Get(key, std::move(fallback));
}

void Preferences::SetInt(const std::string& key, int32_t value) { Store().Set(key, value); }
void Preferences::SetFloat(const std::string& key, float value) { Store().Set(key, value); }
void Preferences::SetString(const std::string& key, std::string value) { Store().Set(key, std::move(value)); }

bool Preferences::HasKey(const std::string& key) { return Store().Find(key).has_value(); }
void Preferences::DeleteKey(const std::string& key) { Store().Remove(key); }
void Preferences::DeleteAll() { Store().Clear(); }

bool Preferences::Save() {
    try {
        // Tests current instead of calling Store(), so that saving never creates a store.
        if (current) current->Save();
        return true;
    } catch (const std::exception& exception) {
        Log::Exception(exception);
        return false;
    }
}

void Preferences::SetStore(Ref<PreferenceStore> store) {
    Save();
    current = std::move(store);
}

}
