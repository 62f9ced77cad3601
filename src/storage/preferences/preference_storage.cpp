/*
 * Converts between a JSON object in a file and a map in memory, with one flag that tells whether
 * the file lags behind the map. Loading fills the map without raising the flag, setting a value
 * raises it, and TrySave writes the whole map and lowers the flag only when the write succeeds.
 */
#include "storage/preferences/preference_storage.h"

#include "runtime/json/json.h"
#include "storage/files/storage.h"

namespace STORAGE::Internal {
namespace {

/// Throws for an array, an object and an integer beyond 32 bits.
Engine::PreferenceStore::Value ValueOf(const Json& json) {
    if (json.IsInteger()) return json.As<int32_t>();
    if (json.IsFloat()) return json.As<float>();
    return json.As<std::string>();
}

}

bool Preference_Storage::Load() {
    datas.Clear();
    std::string text;
    if (!Storage::ExistsFile(filename)) return false;
    if (Storage::ReadTextFile(filename, text, Storage::Encoding::Utf8) < Storage::OK) return false;
    try {
        const Json json = Json::Parse(text);
        for (const auto& [key, value] : json.Members()) datas.Set(key, ValueOf(value));
        return json.IsObject();
    } catch (const JsonException&) {
        // Members read before a bad one are already in the map; dropping them makes a load all or
        // nothing.
        datas.Clear();
        return false;
    }
}

bool Preference_Storage::TrySave() {
    if (!changed) return true;
    Json json = Json::Object();
    for (const auto& [key, value] : datas)
        json.Set(key, std::visit([](const auto& held) { return Json(held); }, value));
    changed = Storage::WriteTextFile(filename, json.ToString(), Storage::Encoding::Utf8) < Storage::OK;
    return !changed;
}

std::optional<Engine::PreferenceStore::Value> Preference_Storage::Find(const std::string& key) const {
    const Value* value = datas.Find(key);
    return value ? std::optional(*value) : std::nullopt;
}

void Preference_Storage::Set(const std::string& key, Value value) {
    datas.Set(key, std::move(value));
    changed = true;
}

// The "or" keeps a flag raised by an earlier change when this removal finds nothing.
void Preference_Storage::Remove(const std::string& key) { changed |= datas.Remove(key); }

void Preference_Storage::Clear() {
    datas.Clear();
    // With no file there is nothing left to write. If the deletion fails the flag goes up, so the
    // next TrySave writes an empty object over the old contents.
    changed = Storage::ExistsFile(filename) && Storage::DeleteFile(filename) < Storage::OK;
}

void Preference_Storage::Save() {
    if (!TrySave()) throw IOException(filename + " cannot be written.");
}

}
