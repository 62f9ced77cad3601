#include "platform/device/device_status.h"

#include <SDL.h>

namespace Extension {

float DeviceStatus::BatteryLevel() {
    int percent = -1;
    const SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
    if (state == SDL_POWERSTATE_UNKNOWN || state == SDL_POWERSTATE_NO_BATTERY || percent < 0) return -1;
    return static_cast<float>(percent) / 100.0f;
}

// A desktop is on a local network whenever it runs the game at all; a phone build asks its system.
DeviceStatus::Reachability DeviceStatus::InternetReachability() { return Reachability::LocalAreaNetwork; }

}
