#pragma once

#include "audio/chart/seq_sequencer.h"
#include "runtime/object.h"

namespace Program::InGame {

class DataManager;
class SeqContextWrapper;

/// The song and its key sounds as the clock drives them. The play's sound implements it.
class ISongPlayer {
public:
    virtual ~ISongPlayer() = default;
    /// From `offset` seconds into the song.
    virtual void PlaySong(float offset) = 0;
    virtual void StopSong() = 0;
    virtual void PauseSong() = 0;
    virtual void ResumeSong() = 0;
    virtual void SetSongOffset(float offset) = 0;
};

/// The play's clock: the chart sequencer's second. It starts the chart one frame after Play and the song once the
/// chart reaches the song's start, and puts the song where the chart is whenever it starts, resumes or jumps.
class TimeController : public Object {
public:
    /// A sequencer that cannot open the chart leaves the clock unopened, for the play's start to fail on.
    void Open(Ref<DataManager> dataManager, Ref<SeqContextWrapper> context);
    void Close();
    void SetSongPlayer(Ref<ISongPlayer> player) { songPlayer = std::move(player); }

    void Play();
    /// Once a frame, first of all.
    void OnUpdate();
    double Elapsed() const;
    /// The chart time that this frame's update advanced.
    double GetDeltaTime() const { return Elapsed() - prevElapsed; }
    void Pause();
    /// Goes back `rewindTime` seconds, never before 0, and plays on.
    void Resume(double rewindTime);
    void Stop();
    void JumpToTime(double elapsedTime);

    /// Whether the chart's sequencer opened: a play without it cannot start.
    bool IsOpened() const { return sequencer && sequencer->IsOpened(); }
    bool IsPlaying() const { return sequencer && sequencer->IsPlaying(); }
    bool IsPaused() const { return sequencer && sequencer->IsPaused(); }
    bool IsDone() const { return sequencer && sequencer->IsEnd(); }
    double Progress() const { return sequencer ? sequencer->NormalizedTime() : 0; }
    double Speed() const { return sequencer ? sequencer->Speed() : 1; }
    void SetSpeed(double value) {
        if (sequencer) sequencer->SetSpeed(value);
    }
    double EndTime() const { return endTime; }
    bool SongStartArmed() const { return startBgm; }

private:
    void GameStartEvent();
    void BgmStartEvent();
    /// Puts the song at the chart's second, or holds it back for its start when the chart is not there yet.
    void PlaceSong(double chartSecond);
    float SongStart() const;

    double prevElapsed = 0;
    double endTime = 0;
    Handle<DataManager> dataManager;
    Ref<SEQ::SeqSequencer> sequencer;
    Ref<ISongPlayer> songPlayer;
    bool startGame = false;
    bool startBgm = false;
    bool songPlaying = false;
};

}
