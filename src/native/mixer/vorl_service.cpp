/*
 * Runs the life cycle of the one global library, with its output device, feeder thread, error
 * codes, log and device list. vorl_init_advanced creates the library, and calls that need it check
 * first that it exists. Sound is fed either by vorl_update, once per call, or by the feeder that
 * vorl_async_start runs. Failures go through Report, which keeps the latest for vorl_error; a
 * failure to open the device is kept apart in lastDeviceError, since the library goes on without
 * one.
 */
#include <algorithm>

#include "native/mixer/library.h"
#include "native/mixer/vorl.h"
#include "runtime/log.h"
#include "runtime/system/file.h"
#include "runtime/time/clock.h"

using namespace Mixer;
using namespace Vorl;

namespace {

constexpr int32_t MaxSlotCount = 65536;
constexpr float MinFeedInterval = 0.001f;
constexpr float MaxFeedInterval = 1;

int32_t lastError = OK;
int32_t lastDeviceError = OK;
float updateInterval = 0;
std::string logFile;
std::vector<std::string> deviceNames;

/// A device plays in real time, so under a test's clock there is none.
bool CanUseDevices() { return !Clock::IsReplaced(); }

// Needs an existing library. A failure is only noted in lastDeviceError and the log, so
// vorl_init_advanced and vorl_restore still return OK.
void TryOpenDevice() {
    if (!CanUseDevices() || library->OpenDevice()) return;
    lastDeviceError = ERR_INIT_FAILED_ALC_OPEN_DEVICE;
    Log::Info("MIXER:NO_DEVICE: the game goes on without sound");
}

bool AppendToLog(const std::string& file, const std::string& text) {
    try {
        File::Append(file, text);
        return true;
    } catch (const IOException&) {
        Report(ERR_LOG_FILE_INVALID);
        return false;
    }
}

}

// Passes the result through, so that a caller can record and return it in one expression. A result
// that is not negative, such as an id, leaves lastError as it was; only vorl_error_clear resets
// it.
int32_t Mixer::Report(int32_t result) {
    if (result < 0) lastError = result;
    return result;
}

int32_t vorl_init(int32_t bufferMax, int32_t playMax, float defaultFramerate) {
    return vorl_init_advanced(vorl_device_get_default(), bufferMax, playMax, defaultFramerate);
}

int32_t vorl_init_advanced(int32_t deviceIdx, int32_t bufferMax, int32_t playMax, float defaultFramerate) {
    if (library) return Report(ERR_INIT_ALREADY);
    // One test covers both counts: the smaller must be at least 1 and the larger at most 65536, so
    // 0 and 32 are refused, as are 32 and 70000.
    if (std::min(bufferMax, playMax) < 1 || std::max(bufferMax, playMax) > MaxSlotCount) return Report(ERR_INIT_EMPTY);

    const bool isDefault = deviceIdx == vorl_device_get_default();
    // With an empty list vorl_device_get_name would refuse every index, so the list is filled on
    // demand. The default device goes by its constant name and needs no list.
    if (!isDefault && deviceNames.empty()) vorl_device_info_load();
    const char* name = isDefault ? Device::DefaultName : vorl_device_get_name(deviceIdx);
    if (!name) return Report(ERR_INIT_INVALID_DEVICE_ID);

    updateInterval = defaultFramerate;
    library.emplace(name, bufferMax, playMax);
    TryOpenDevice();
    return OK;
}

void vorl_terminate() { library.reset(); }

bool vorl_is_activated() { return library.has_value(); }

int32_t vorl_reset() {
    vorl_error_clear();
    return vorl_stop_pcm_all();
}

int32_t vorl_restore() {
    if (!library) return Report(ERR_PLAY_BAD_CONTEXT);
    if (!library->device || library->device->IsLost()) TryOpenDevice();
    return OK;
}

int32_t vorl_update(float) {
    if (!library) return Report(ERR_PLAY_BAD_CONTEXT);
    library->Feed();
    return OK;
}

bool vorl_is_async() { return library && library->feeder.joinable(); }

int32_t vorl_async_start(float asyncFramerate) {
    if (!library) return Report(ERR_ASYNC_NO_INIT);
    if (vorl_is_async()) return Report(ERR_ASYNC_ALREADY_INIT);
    // Comes before StartFeeder, so that the feeder starts out with this interval.
    vorl_set_async_framerate(asyncFramerate);
    if (!library->StartFeeder()) return Report(ERR_ASYNC_INTERNAL_ERROR);
    return OK;
}

void vorl_async_stop() {
    if (library) library->StopFeeder();
}

void vorl_set_def_framerate(float seconds) { updateInterval = seconds; }

float vorl_get_def_framerate() { return updateInterval; }

// Clamps to between 0.001 and 1 second: 0 becomes 0.001 and 5 becomes 1. NaN fails the comparison
// and becomes 0.001 too.
void vorl_set_async_framerate(float seconds) {
    if (library)
        library->feedInterval = seconds > MinFeedInterval ? std::min(seconds, MaxFeedInterval) : MinFeedInterval;
}

float vorl_get_async_framerate() { return library ? library->feedInterval.load() : Fail<float>(ERR_ASYNC_NO_INIT); }

uint64_t vorl_time_ms() { return Clock::ElapsedMs(); }

void vorl_sleep(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int32_t vorl_error() { return lastError; }

int32_t vorl_error_internal() { return lastDeviceError; }

int32_t vorl_error_al() { return lastDeviceError; }

void vorl_error_clear() { lastError = lastDeviceError = OK; }

void vorl_log(int32_t, uint32_t, const char* contents) {
    if (!contents) return;
    // The general log also takes the text when the append fails, so that the message is not lost.
    if (logFile.empty() || !AppendToLog(logFile, std::string(contents) + '\n')) Log::Info(contents);
}

int32_t vorl_log_set_file(const char* filename) {
    // Appending nothing tries the file out before logFile changes, so after a failure the previous
    // file stays in use. Null skips the trial and ends logging to a file.
    if (filename && !AppendToLog(filename, "")) return ERR_LOG_FILE_INVALID;
    logFile = filename ? filename : "";
    return OK;
}

const char* vorl_log_get_file() { return logFile.c_str(); }

void vorl_device_info_load() {
    deviceNames = CanUseDevices() ? Device::ListNames() : std::vector<std::string>{Device::DefaultName};
}

void vorl_device_info_close() { deviceNames.clear(); }

int32_t vorl_device_get_count() { return static_cast<int32_t>(deviceNames.size()); }

int32_t vorl_device_get_default() { return 0; }

const char* vorl_device_get_name(int32_t deviceIdx) {
    if (deviceIdx < 0 || deviceIdx >= vorl_device_get_count()) return Fail<const char*>(ERR_INIT_INVALID_DEVICE_ID);
    // Points into deviceNames, so it holds only until the list is loaded again or closed.
    return deviceNames[deviceIdx].c_str();
}

const char* vorl_device_selected_name() { return vorl_device_get_device() ? library->deviceName.c_str() : nullptr; }

int32_t vorl_device_selected_play_limit_mono() { return vorl_get_play_max(); }

int32_t vorl_device_selected_play_limit_stereo() { return vorl_get_play_max(); }

void* vorl_device_get_device() { return library ? library->device.get() : nullptr; }

void* vorl_device_get_context() { return library ? &*library : nullptr; }

int32_t vorl_device_get_alc_error() { return lastDeviceError; }

bool vorl_device_is_broken() { return library && library->device && library->device->IsLost(); }

bool vorl_device_is_focused() { return library.has_value(); }

void vorl_device_clear_broken() {
    if (vorl_device_is_broken()) library->CloseDevice();
}

int32_t vorl_aasset_openFromNative(void*, void*) { return OK; }

void vorl_aasset_closeFromNative() {}
