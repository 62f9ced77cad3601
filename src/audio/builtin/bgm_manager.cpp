#include "audio/builtin/bgm_manager.h"

#include "audio/players/bgm_player.h"
#include "native/uri_file.h"
#include "runtime/random.h"
#include "runtime/system/file.h"

namespace Program::Model::Service::Content {

using Vorl::Wrapper::BgmPlayer;
using Vorl::Wrapper::BgmSettings;
using Vorl::Wrapper::FadeAction;

namespace {

// The music lives as long as the program, across restarts of the game.
const List<std::string> randomBgms{"NUVO_Title_02.a"};
bool turnOn = true;
bool isPlaying = false;
BgmStatusData currentData;
BgmStatusData reservedData;

bool IsThere(const std::string& uri) {
    const std::optional<std::string> file = Native::PathOfUri(uri);
    return file && File::Exists(*file);
}

}

bool BgmManager::TurnOn() { return turnOn; }
bool BgmManager::IsPlaying() { return isPlaying; }
bool BgmManager::IsRandomPlaying() { return currentData.isRandomPlay; }
const BgmStatusData& BgmManager::CurrentData() { return currentData; }
const BgmStatusData& BgmManager::ReservedData() { return reservedData; }

bool BgmManager::Play(AudioPathType pathType, const std::string& path, bool loop, bool randomPlay, bool prelistening,
                      Ref<IPrelistening> music) {
    const StatusData request{pathType, path, randomPlay, loop, prelistening, std::move(music)};
    if (!prelistening && !turnOn) {
        reservedData = request;
        return true;
    }

    const int type = static_cast<int>(pathType);
    // Only the kind of track and the player's state are compared, so asking again never restarts what plays.
    if (isPlaying && currentData.isRandomPlay == randomPlay && currentData.isPrelistening == prelistening &&
        BgmPlayer::IsPlaying(type, path) && BgmPlayer::GetFadeAction(type, path) != FadeAction::Stop)
        return true;

    currentData = request;
    isPlaying = true;
    reservedData.Reset();

    BgmSettings settings{.loop = loop, .volume = 0.7f, .fadeInTime = 0.5f, .fadeOutTime = 2.0f};
    if (prelistening && currentData.music) {
        const IPrelistening& song = *currentData.music;
        settings.startTime = song.PrelisteningStart();
        settings.endTime = song.PrelisteningEnd();
        settings.fadeInTime = song.PrelisteningFadeIn();
        settings.fadeOutTime = song.PrelisteningFadeOut();
        settings.waitTerm = song.PrelisteningTerm();
    }
    const bool useBaseFolder = pathType != AudioPathType::MusicDownload;
    const bool played = BgmPlayer::PlaySingle(type, path, useBaseFolder, /*streaming=*/true, settings,
                                              /*stopFadeTime=*/0.5f, /*force=*/false) != nullptr;
    // A song's file that is missing, or was set aside when it proved to be no sound, fails the same way next frame:
    // only a refusal of a busy mixer is worth trying again.
    if (!played && !useBaseFolder && !IsThere(path)) {
        isPlaying = false;
        currentData.Reset();
    }
    return played;
}

bool BgmManager::PlayRandom() {
    if (isPlaying && currentData.isRandomPlay) return false;
    const std::string& name = randomBgms[Random::Shared().Range(0, randomBgms.Count())];
    return Play(AudioPathType::Builtin, name, /*loop=*/false, /*randomPlay=*/true);
}

void BgmManager::Stop(bool prelistening) {
    if (!isPlaying || currentData.isPrelistening != prelistening) return;
    BgmPlayer::Stop(static_cast<int>(currentData.pathType), currentData.audioPath, 1.0f);
    isPlaying = false;
    currentData.Reset();
}

void BgmManager::Update() {
    if (!isPlaying || BgmPlayer::IsPlaying(static_cast<int>(currentData.pathType), currentData.audioPath)) return;
    if (currentData.isLoop || currentData.isPrelistening) {
        const StatusData track = currentData;
        Play(track.pathType, track.audioPath, track.isLoop, track.isRandomPlay, track.isPrelistening, track.music);
    } else if (currentData.isRandomPlay) {
        isPlaying = false;
        PlayRandom();
    }
    // A one-shot track that has ended stays current until it is stopped or replaced.
}

void BgmManager::SetTurnOn(bool value) {
    if (value == turnOn) return;
    turnOn = value;

    if (value && !reservedData.audioPath.empty()) {
        if (isPlaying && currentData.isPrelistening) return;
        if (reservedData.isRandomPlay) {
            PlayRandom();
            return;
        }
        const StatusData reserved = reservedData;
        Play(reserved.pathType, reserved.audioPath, reserved.isLoop, false, reserved.isPrelistening, reserved.music);
        return;
    }

    StatusData remembered;
    remembered.Reset();
    if (isPlaying) {
        remembered.pathType = currentData.pathType;
        remembered.audioPath = currentData.audioPath;
        remembered.isRandomPlay = currentData.isRandomPlay;
        remembered.isLoop = currentData.isLoop;
    }
    Stop(false);
    if (remembered.audioPath.empty()) return;
    reservedData.isRandomPlay = remembered.isRandomPlay;
    // A preview is still current, and the background track that it replaced is not kept.
    if (currentData.isRandomPlay) return;
    reservedData.pathType = remembered.pathType;
    reservedData.audioPath = remembered.audioPath;
    reservedData.isLoop = remembered.isLoop;
}

}
