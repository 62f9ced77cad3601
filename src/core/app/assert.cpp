/*
 * Logs a failed condition, then shows it in a message box whose ignore choice keeps later failures
 * to the log.
 */
#include "core/app/assert.h"

#include "platform/bridge/platform_api.h"
#include "runtime/log.h"

namespace Program::Core {

void Assert::ConditionFailed(const std::string& str) {
    using Extension::PlatformApi;
    Log::Error(str);
    // Before the platform bridge is constructed, the log entry is all there is.
    if (isBreaked || !PlatformApi::IsConstructed()) return;
    const Ref<Extension::IMessageBox> box = PlatformApi::MessageBox();
    if (!box) return;
    box->onIgnore = [] { isBreaked = true; };
    box->ShowWithIgnore("Assert", str);
}

}
