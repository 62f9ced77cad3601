#pragma once

#include "engine/preferences.h"

namespace STORAGE {

/// Small settings of this device, in the file "preference". While it is open it is also the store of the engine's
/// preferences, whose getters and setters it inherits. Changes reach the file with Save, and with each page change.
class Preference : public Engine::Preferences {
public:
    /// Storage must be open. A file that cannot be read gives an empty store.
    static void Open();
    /// Drops what has not been saved.
    static void Close();
    static bool IsOpened();

    /// After a failure the changes are kept for the next try.
    static bool Save();
};

}
