/*
 * Creates the device's preference store, loads it and installs it as the engine's store, and
 * detaches it again on close; the handle held here tells whether it is in place.
 */
#include "storage/preferences/preference.h"

#include "engine/application.h"
#include "storage/preferences/preference_storage.h"

namespace STORAGE {
namespace {

/// The engine owns it.
Handle<Internal::Preference_Storage> backend;

}

void Preference::Open() {
    Close();
    const auto store = MakeRef<Internal::Preference_Storage>(Engine::Application::DataFolder() + "/preference");
    store->Load();
    backend = store;
    SetStore(store);
}

void Preference::Close() {
    if (!backend) return;
    // The handle is emptied before the store is detached, and with the flag lowered a later
    // TrySave on that store writes nothing.
    std::exchange(backend, nullptr)->SetChanged(false);
    SetStore(nullptr);
}

bool Preference::IsOpened() { return static_cast<bool>(backend); }

bool Preference::Save() { return backend ? backend->TrySave() : Preferences::Save(); }

}
