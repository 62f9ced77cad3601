#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "audio/sound/mini_audio.h"
#include "native/mixer/offline.h"
#include "runtime/system/temporary_folder.h"
#include "runtime/time/clock.h"

/// The three sound libraries, opened as the game opens them, on a virtual clock and mixing into memory.
class SoundTest : public testing::Test {
protected:
    static constexpr double FrameSeconds = 1.0 / 60;

    SoundTest();
    ~SoundTest() override;

    /// Lets frames pass, and gives the left channel of what was mixed.
    std::vector<float> Listen(double seconds, const std::function<void()>& eachFrame = {});

    /// Mono samples of a 400 Hz sine at half of full scale; a whole number of hundredths of a second loops cleanly.
    static std::vector<int16_t> Tone(double seconds, int rate = 44100);
    static Ref<Vorl::MiniAudio> LoadTone(double seconds, int rate = 44100);
    /// Writes that tone as Vorbis into `folder`, and gives its URI.
    std::string WriteTone(const std::string& name, double seconds);
    std::string UriOf(const std::string& name) const { return "file://" + (folder.Path() / name).string(); }

    static float Peak(const std::vector<float>& samples);

    std::shared_ptr<VirtualClock> clock = VirtualClock::Install();
    TemporaryFolder folder;
    /// What the sound code logged. A test that expects any takes them out.
    std::vector<std::string> errors;
};
