#pragma once

#include <cstdint>

#include "foundation/events/broadcast_tunnel.h"

namespace Program::View::ScreenLock {

/// Tells whoever listens in the default group that an overlay now covers the screen, or no longer does. Each overlay
/// has its own key.
inline void Notify(int32_t key, bool locked) { Extension::BroadcastTunnel<int32_t, bool>::Notify(key, locked); }

}
