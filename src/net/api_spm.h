#pragma once

#include "core/services/internal_singleton.h"

namespace Program::Core {

/// The client-wide listeners to pushed actions: it takes over new access tokens, and raises UserBanned and NeedUpdate.
/// Item transactions are only checked here; the feature that made the call applies them.
class ApiSpm : public InternalSingleton<ApiSpm> {
    void OpenSingleton() override;
    void CloseSingleton() override;
};

}
