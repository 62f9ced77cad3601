/*
 * Opens a sound output through SDL and has it call a Fill for each block. Open first builds the
 * Device, whose driver brings up SDL's audio, and returns it paused, so that the caller can read
 * the granted rate before Start lets the blocks flow.
 */
#include "native/mixer/device.h"

#include <SDL.h>

namespace Mixer {
namespace {

constexpr int WantedRate = 48000;
/// About 11 ms: short enough for a tap to feel immediate, long enough for a busy desktop to keep up.
constexpr int BlockFrames = 512;

}

std::vector<std::string> Device::ListNames() {
    std::vector<std::string> names{DefaultName};
    const Driver driver;
    const int count = driver.IsUp() ? SDL_GetNumAudioDevices(/*iscapture=*/0) : 0;
    for (int i = 0; i < count; ++i) {
        const char* name = SDL_GetAudioDeviceName(i, /*iscapture=*/0);
        if (name) names.emplace_back(name);
    }
    return names;
}

std::unique_ptr<Device> Device::Open(const std::string& name, Fill fill) {
    auto device = std::make_unique<Device>(std::move(fill));
    if (!device->driver.IsUp()) return nullptr;

    auto callback = [](void* self, Uint8* bytes, int size) {
        // The size counts bytes: 4096 of them are 1024 floats, or 512 pairs.
        static_cast<Device*>(self)->fill({reinterpret_cast<float*>(bytes), size / sizeof(float)});
    };
    const SDL_AudioSpec wanted{.freq = WantedRate,
                               .format = AUDIO_F32SYS,
                               .channels = 2,
                               .samples = BlockFrames,
                               .callback = callback,
                               .userdata = device.get()};
    SDL_AudioSpec given{};
    // Only the rate and the block size may differ from what was asked. SDL converts the format and
    // the channels, so Fill can count on stereo floats.
    device->id = SDL_OpenAudioDevice(name == DefaultName ? nullptr : name.c_str(), /*iscapture=*/0, &wanted, &given,
                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device->id == 0) return nullptr;
    device->rate = given.freq;
    return device;
}

Driver::Driver() : isUp(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}

Driver::~Driver() {
    if (isUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Device::Device(Fill blockFill) : fill(std::move(blockFill)) {}

Device::~Device() {
    // Closed before the members go, as the callback uses `fill` and the driver must still be up.
    if (id != 0) SDL_CloseAudioDevice(id);
}

void Device::Start() { SDL_PauseAudioDevice(id, /*pause_on=*/0); }

bool Device::IsLost() const { return SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_STOPPED; }

}
