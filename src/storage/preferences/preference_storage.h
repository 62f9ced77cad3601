#pragma once

#include "engine/preferences.h"
#include "runtime/ordered_map.h"

namespace STORAGE::Internal {

/// Preferences in memory, and in a file that holds one compact JSON object.
class Preference_Storage : public Engine::PreferenceStore {
public:
    explicit Preference_Storage(std::string filename) : filename(std::move(filename)) {}

    /// False when the file is missing or any part of it is unusable. The store is then empty and the file untouched.
    bool Load();
    /// Writes only after a change.
    bool TrySave();
    bool Changed() const { return changed; }
    void SetChanged(bool value) { changed = value; }

    std::optional<Value> Find(const std::string& key) const override;
    void Set(const std::string& key, Value value) override;
    void Remove(const std::string& key) override;
    /// Deletes the file too.
    void Clear() override;
    void Save() override;

private:
    std::string filename;
    OrderedMap<std::string, Value> datas;
    bool changed = false;
};

}
