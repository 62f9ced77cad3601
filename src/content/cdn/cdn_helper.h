#pragma once

#include "core/services/internal_singleton.h"
#include "net/policy/except_host.h"
#include "runtime/any.h"
#include "runtime/task.h"

namespace Program::Core {

/// Answers a content file that proved damaged: notes it in the client error log, tells the player that it will be
/// fetched again after a restart, and restarts once the player confirms. One notice at a time; after the confirmation
/// further reports are only logged, and so is a file noticed before, for as long as the program runs, unless a play
/// that the player started stopped on it: then the player hears that the file could not be fetched, and the game goes
/// on without a restart.
class CdnHelper : public InternalSingleton<CdnHelper> {
public:
    /// Shows the dialog and restarts the app; the application plugs in the same host as the error policy's.
    static void SetHost(Ref<IExceptHost> value) { host = std::move(value); }
    /// Forgets the files noticed, for a new run of the game in the same process; a process of its own starts with none.
    static void ForgetNoticedFiles();

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
    void FoundDamagedFile(const List<Any>& args);
    /// `again` for a file that the restart fetched anew and that is still damaged.
    ::Task TaskFoundDamagedFile(std::string identifier, bool again);

    bool cancel = false;
    bool showDamaged = false;
    TaskHandle taskFoundDamagedFile;

    [[clang::no_destroy]] static inline Ref<IExceptHost> host;
};

}
