#include "native/mixer/library.h"

#include <new>

#include "native/mixer/offline.h"
#include "runtime/log.h"
#include "runtime/system/thread_start.h"

namespace Mixer {
namespace {

/// It outlives the library, so that an id from an earlier run names nothing in a later one.
int32_t nextPlayId = 0;

}

std::optional<Library> library;

Library::Library(std::string name, int32_t bufferMax, int32_t playMax)
    : buffers(bufferMax), voices(playMax), timeline(voices), deviceName(std::move(name)) {}

Library::~Library() {
    feeder = {};
    device.reset();
}

std::unique_lock<std::mutex> Library::Lock() {
    if (isOffline) ReadyPending();
    std::unique_lock lock(mutex);
    timeline.CatchUp();
    return lock;
}

Voice* Library::Claim(std::shared_ptr<Source> source, int32_t bufferId) {
    Voice* voice = voices.FindFree();
    if (!voice) return nullptr;
    *voice = {};
    voice->id = nextPlayId++;
    voice->state = Voice::State::Loaded;
    voice->source = std::move(source);
    voice->bufferId = bufferId;
    return voice;
}

void Library::StopIf(const std::function<bool(const Voice&)>& matches) {
    // Declared before the lock, so that a whole song is freed after it and not while the audio callback waits.
    std::vector<std::shared_ptr<Source>> released;
    const auto lock = Lock();
    for (Voice& voice : voices.Voices()) {
        if (!voice.source || !matches(voice)) continue;
        voices.Stop(voice);
        released.push_back(std::move(voice.source));
    }
}

void Library::GetReady(std::shared_ptr<Source> source) {
    if (!feeder.joinable()) {
        source->GetReady();
        return;
    }
    {
        std::scoped_lock lock(pendingMutex);
        pending.push_back(std::move(source));
    }
    {
        std::scoped_lock lock(wakeMutex);
        isWoken = true;
    }
    wake.notify_one();
}

void Library::ReadyPending() {
    std::vector<std::shared_ptr<Source>> waiting;
    {
        std::scoped_lock lock(pendingMutex);
        if (pending.empty()) return;
        // Copied, not taken: a mix that waits for them has to find them until they are ready.
        waiting = pending;
    }
    for (const auto& source : waiting) source->GetReady();
    std::scoped_lock lock(pendingMutex);
    std::erase_if(pending, [](const std::shared_ptr<Source>& source) { return source->IsReady(); });
}

void Library::Feed() {
    // On the feeder's thread a failure would end the program. A page that finds no memory to decode into is decoded
    // on a later round, and the stream is silent meanwhile.
    try {
        StopIf([](const Voice& voice) { return voice.state == Voice::State::Free; });
        ReadyPending();

        for (const Voice& voice : voices.Voices()) {
            std::unique_lock lock(mutex);
            if (!timeline.IsHeard()) return;
            const bool isStarted = voice.state == Voice::State::Playing || voice.state == Voice::State::Paused;
            if (!isStarted || !voice.IsStream()) continue;
            const std::shared_ptr<Source> source = voice.source;
            lock.unlock();
            source->Feed();
        }
    } catch (const std::bad_alloc&) {
    }
}

bool Library::StartFeeder() {
    try {
        feeder = ThreadStart::Start<std::jthread>("sound feeding", [this](std::stop_token stop) {
            while (!stop.stop_requested()) {
                Feed();
                std::unique_lock lock(wakeMutex);
                wake.wait_for(lock, stop, std::chrono::duration<double>(feedInterval), [this] { return isWoken; });
                isWoken = false;
            }
        });
        return true;
    } catch (const ThreadStartError& error) {
        // Each frame's update feeds the streams as well, so the sound goes on, in steps of a frame.
        Log::Warning(std::string(error.what()) + " (the frames feed the sound)");
        return false;
    }
}

void Library::StopFeeder() {
    feeder = {};
    ReadyPending();
}

bool Library::OpenDevice() {
    CloseDevice();
    if (!driver) driver.emplace();
    auto fill = [this](std::span<float> stereo) {
        std::scoped_lock lock(mutex);
        timeline.Pull(stereo);
    };
    device = Device::Open(deviceName, fill);
    if (!device && deviceName != Device::DefaultName) device = Device::Open(deviceName = Device::DefaultName, fill);
    if (!device) return false;
    {
        const auto lock = Lock();
        timeline.SendToDevice(device->Rate());
    }
    device->Start();
    return true;
}

void Library::CloseDevice() {
    device.reset();
    const auto lock = Lock();
    timeline.SendNowhere();
}

int32_t WhyNoPlay(int32_t playId) {
    return playId >= 0 && playId < nextPlayId ? Vorl::ERR_PLAY_NOT_PLAYING : Vorl::ERR_PLAY_INVALID_PLAY;
}

void StartOfflineMix() {
    library.value().CloseDevice();
    library->MixOffline();
    const auto lock = library->Lock();
    library->timeline.SendToMemory(OfflineRate);
}

std::vector<float> TakeOfflineMix() {
    library.value().Feed();
    const auto lock = library->Lock();
    return library->timeline.Take();
}

}
