/*
 * Maps one text message to the assertion module's shared flag, which nothing here resets.
 */
#include "tools/qa/platform_api_callback_manager.h"

#include "core/app/assert.h"

namespace Program {

void PlatformApiCallbackManager::HandleCallbacks(const std::string& value) {
    if (value == "1") Core::Assert::isBreaked = true;
}

REGISTER_COMPONENT(PlatformApiCallbackManager);

}
