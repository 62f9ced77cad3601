#pragma once

#include <string>

#include "content/domain/type/audio_path_type.h"
#include "runtime/list.h"
#include "runtime/object.h"

namespace Program::Model::Service::Content {

/// A song whose preview a preview plays: its window, fades and wait, in seconds of the sound.
class IPrelistening {
public:
    virtual ~IPrelistening() = default;
    virtual float PrelisteningStart() const = 0;
    virtual float PrelisteningEnd() const = 0;
    virtual float PrelisteningFadeIn() const = 0;
    virtual float PrelisteningFadeOut() const = 0;
    virtual float PrelisteningTerm() const = 0;
};

/// A track of BgmManager.
struct BgmStatusData {
    Domain::Type::AudioPathType pathType = Domain::Type::AudioPathType::Audio;
    std::string audioPath;
    bool isRandomPlay = false;
    bool isLoop = false;
    bool isPrelistening = false;
    /// The song whose preview window applies, if any.
    Ref<IPrelistening> music;

    void Reset() { *this = {.pathType = Domain::Type::AudioPathType::Unknown}; }
};

/// The background music: one track at a time, under the player's music switch. A preview of a song replaces the
/// background track while it plays, and each is stopped by its own kind of Stop.
class BgmManager {
public:
    using AudioPathType = Domain::Type::AudioPathType;
    using StatusData = BgmStatusData;

    static constexpr const char* BaseFolder = "bgm/";

    /// Switching off stops the background music and keeps it for later; switching on plays it again from its start,
    /// or a new random pick where it was a random track. Previews are not affected.
    static bool TurnOn();
    static void SetTurnOn(bool value);

    static bool IsPlaying();
    static bool IsRandomPlaying();

    /// True when the track plays, already played, or waits for the switch. A refused track stays current, and is
    /// tried again each frame where it loops or is a preview, unless it is a song's file that is not there.
    static bool Play(AudioPathType pathType, const std::string& path, bool loop, bool randomPlay = false,
                     bool prelistening = false, Ref<IPrelistening> music = {});
    /// False while a random track plays already.
    static bool PlayRandom();
    /// Only a current track of the same kind is stopped.
    static void Stop(bool prelistening);
    /// Once a frame: a looping track or a preview that has ended starts over, a random one is followed by another.
    static void Update();

    static const StatusData& CurrentData();
    static const StatusData& ReservedData();
};

}
