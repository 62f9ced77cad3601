#pragma once

#include <string>

#include "core/events/global_event_manager.h"
#include "core/services/internal_singleton.h"
#include "runtime/task.h"

namespace Program::Core {

/// Answers a downloaded file that could not be loaded even after its retries, and that its owner has already deleted:
/// the file goes into the numbered client error log, the player is told that it will be fetched again after a
/// restart, and the confirmation restarts the game. One notice at a time; after the confirmation, later reports are
/// only logged.
class CdnHelper : public InternalSingleton<CdnHelper> {
public:
    /// A notice is under way: its pause, or its dialog.
    static bool IsShowingDamaged() { return IsOpened() && Singleton().showDamaged; }
    /// The player has confirmed, and the restart is under way.
    static bool IsCancelled() { return IsOpened() && Singleton().cancel; }

private:
    void OpenSingleton() override;
    void CloseSingleton() override;

    void FoundDamagedFile(const EventValues& values);
    Task TaskFoundDamagedFile(std::string identifier);
    void OnConfirmed();

    CallbackGlobalEvent listener;
    bool cancel = false;
    bool showDamaged = false;
    TaskHandle taskFoundDamagedFile;
};

}
