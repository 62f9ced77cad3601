/*
 * Plays sound into memory and gives it back as samples. The constructor opens the libraries and
 * starts the offline mix, Listen moves a virtual clock frame by frame and gathers what was mixed,
 * and the destructor closes them in reverse order and expects `errors` to be empty. Tone makes the
 * sine that LoadTone opens as raw samples and WriteTone encodes as Vorbis.
 */
#include "tests/support/sound_test.h"

#include <numbers>

#include "audio/mindec.h"
#include "audio/players/bgm_player.h"
#include "audio/players/sound_fx.h"
#include "audio/sound/audio_log.h"
#include "native/sequencer/seq.h"
#include "pack/music/render/vorbis_writer.h"

using Vorl::MiniAudio;

SoundTest::SoundTest() {
    seq_open(6, 6, 12);
    MiniDecoder::mindec::init(4);
    MiniAudio::Log::Set(Vorl::LogType::Error, [this](const std::string& text) { errors.push_back(text); });
    MiniAudio::Mount(512, 32, 1.0f / 30, -1);
    Mixer::StartOfflineMix();
    Vorl::Wrapper::BgmPlayer::Open({{.path = UriOf("")}});
    Vorl::Wrapper::SoundFx::Open({{.path = UriOf("")}});
}

SoundTest::~SoundTest() {
    Vorl::Wrapper::SoundFx::Close();
    Vorl::Wrapper::BgmPlayer::Close();
    MiniAudio::Unmount();
    // The callback holds `this`, so it must go before the fixture does, but only after Unmount,
    // whose errors still count.
    MiniAudio::Log::Set(Vorl::LogType::Error, nullptr);
    MiniDecoder::mindec::terminate();
    seq_close();
    Clock::SetSource(nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

std::vector<float> SoundTest::Listen(double seconds, const std::function<void()>& eachFrame) {
    std::vector<float> left;
    const TimeSpan end = Clock::Elapsed() + TimeSpan(std::llround(seconds * TimeSpan::TicksPerSecond));
    const TimeSpan frame(std::llround(FrameSeconds * TimeSpan::TicksPerSecond));
    while (Clock::Elapsed() < end) {
        // The last step is cut to what remains: 0.025 s is one frame of 1/60 s and then about
        // 0.0083 s.
        clock->Advance(std::min(frame, end - Clock::Elapsed()));
        MiniAudio::Update(FrameSeconds);
        Vorl::Wrapper::BgmPlayer::Update();
        if (eachFrame) eachFrame();
        const std::vector<float> stereo = Mixer::TakeOfflineMix();
        // Left and right samples alternate, so every second one is kept.
        for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
    }
    return left;
}

std::vector<int16_t> SoundTest::Tone(double seconds, int rate) {
    std::vector<int16_t> samples(std::llround(seconds * rate));
    // At 44100 Hz, 0.01 s is 441 samples and holds exactly 4 periods of the 400 Hz sine.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(16384 * std::sin(2 * std::numbers::pi * 400 * i / rate));
    return samples;
}

Ref<MiniAudio> SoundTest::LoadTone(double seconds, int rate) {
    const auto samples = Tone(seconds, rate);
    auto audio = MakeRef<MiniAudio>();
    // The size is in bytes, two for each sample: 441 samples are 882 bytes.
    EXPECT_EQ(audio->OpenByNativeBuffer(samples.data(), int(samples.size() * 2), Vorl::FORMAT_MONO16, rate), 0);
    return audio;
}

std::string SoundTest::WriteTone(const std::string& name, double seconds) {
    Pack::Music::Audio audio;
    for (const int16_t sample : Tone(seconds, Pack::Music::SampleRate))
        audio.push_back({sample / 32768.0f, sample / 32768.0f});
    Pack::Music::WriteVorbis(audio, folder.Path() / name);
    return UriOf(name);
}

float SoundTest::Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}
