#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

#include "native/mixer/device.h"
#include "native/mixer/timeline.h"
#include "native/mixer/vorl_codes.h"
#include "native/slot_table.h"

// What the entries of vorl.h share. Nothing outside the library includes this.
namespace Mixer {

struct Buffer {
    int32_t uniqueKey;
    std::shared_ptr<Source> source;
};

class Library {
public:
    Library(std::string deviceName, int32_t bufferMax, int32_t playMax);
    ~Library();

    /// Shuts the other threads out and mixes up to the present. Hold it for any use of `voices` or `timeline`.
    [[nodiscard]] std::unique_lock<std::mutex> Lock();

    /// Puts a new play into a free voice, loaded and not started; null if there is none. Hold the lock.
    Voice* Claim(std::shared_ptr<Source> source, int32_t bufferId);
    void StopIf(const std::function<bool(const Voice&)>& matches);
    /// Has what a new play needs decoded: by the feeder, which it wakes, or at once when none runs. Take no lock.
    void GetReady(std::shared_ptr<Source> source);
    /// Decodes ahead for the streams, and frees the sources of ended plays.
    void Feed();
    /// False when its thread could not be started; the frames' updates feed the streams instead.
    bool StartFeeder();
    /// Joins the feeder, and does what it was left to do.
    void StopFeeder();
    /// From now on every mix first waits until the plays' sources are ready, so that it is the same in every run.
    void MixOffline() { isOffline = true; }

    /// False if the mixer has to go on in silence.
    bool OpenDevice();
    void CloseDevice();

    Native::SlotTable<const Buffer> buffers;
    VoiceBank voices;
    Timeline timeline;
    std::string deviceName;
    /// Taken at the first open of an output and held until the library ends.
    std::optional<Driver> driver;
    std::unique_ptr<Device> device;
    /// Seconds between the feeder's rounds.
    std::atomic<float> feedInterval = 0.05f;

private:
    /// Readies the sources that GetReady left to the feeder.
    void ReadyPending();

    std::mutex mutex;
    std::atomic<bool> isOffline = false;

    std::mutex pendingMutex;
    std::vector<std::shared_ptr<Source>> pending;

    std::mutex wakeMutex;
    std::condition_variable_any wake;
    bool isWoken = false;

public:
    /// Last, so that it stops before what it uses goes.
    std::jthread feeder;
};

/// Present between vorl_init and vorl_terminate.
extern std::optional<Library> library;

/// Passes a result on, keeping it for vorl_error if it is a failure.
int32_t Report(int32_t result);

/// Reports a failure in the form that an entry with this result type answers with.
template <class Result>
Result Fail(int32_t code) {
    Report(code);
    if constexpr (std::is_pointer_v<Result>) {
        return nullptr;
    } else {
        return static_cast<Result>(code);
    }
}

/// The code for a play id that names no live play.
int32_t WhyNoPlay(int32_t playId);

/// Answers with what `use` makes of that play's voice, under the lock, or fails.
template <class Result = int32_t>
Result WithVoice(int32_t playId, auto use) {
    if (!library) return Fail<Result>(WhyNoPlay(playId));
    const auto lock = library->Lock();
    Voice* voice = library->voices.Find(playId);
    return voice ? static_cast<Result>(use(*voice)) : Fail<Result>(WhyNoPlay(playId));
}

}
