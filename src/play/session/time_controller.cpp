/*
 * Keeps the chart sequencer and the song on one time line, with the sequencer leading. Play only
 * sets flags; OnUpdate acts on them, moves the sequencer and then starts the song if the chart has
 * reached its start. Pause, Resume and jumps move both, and startBgm and songPlaying together tell
 * whether the song is waiting, sounding or neither. Guard passes failures of the sequencer's
 * control calls to the fatal error handler, while a failed Open is only logged.
 */
#include "play/session/time_controller.h"

#include <algorithm>
#include <new>

#include "content/domain/type/analyst_client_error_code.h"
#include "net/except_handler.h"
#include "play/chart/seq_context_wrapper.h"
#include "play/session/data_manager.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/system/fault_point.h"

namespace Program::InGame {

using Model::Domain::Type::AnalystClientErrorCode;

namespace {

template <class Call>
void Guard(AnalystClientErrorCode code, Call call) {
    try {
        call();
    } catch (const std::exception& failure) {
        Core::ExceptHandler::SystemFatalError(code, std::string(failure.what()));
    }
}

}

void TimeController::Open(Ref<DataManager> manager, Ref<SeqContextWrapper> context) {
    dataManager = manager;
    sequencer = MakeRef<SEQ::SeqSequencer>();
    if (!context || !context->Context()) return;
    try {
        if (FaultPoint::Strikes("sequencer")) throw std::bad_alloc();
        sequencer->Open(context->Context(), 0, 128);
    } catch (const std::exception& failure) {
        // The play does not start, and its page says so: nothing of the game is broken for the next one.
        Log::Warning(Format("GAME_SEQ:SEQUENCER_OPEN_EXCEPT:{0}", failure));
        return;
    }
    // Reached only after a successful open; otherwise the end time and the static rates keep their
    // earlier values.
    endTime = context->EndTime();
    manager->Static()->beatPerSecond = context->BeatPerSec();
    manager->Static()->tickPerSecond = context->TickPerSec();
}

void TimeController::Close() {
    if (songPlayer) songPlayer->StopSong();
    if (sequencer) Guard(AnalystClientErrorCode::TimeController_SequencerClose, [&] { sequencer->Close(); });
    sequencer = nullptr;
    songPlayer = nullptr;
    dataManager = nullptr;
}

float TimeController::SongStart() const {
    return dataManager ? dataManager->StartData()->myPlayer->BgmStartTime() : 0.0f;
}

void TimeController::Play() {
    if (IsPlaying()) return;
    startGame = startBgm = true;
}

void TimeController::OnUpdate() {
    // Without a sequencer the start flags stay set and nothing moves.
    if (!sequencer) return;
    if (startGame) GameStartEvent();
    // Taken after a possible start and before the update, so that GetDeltaTime measures this
    // update alone.
    prevElapsed = Elapsed();
    sequencer->Update();
    // The song starts after the update, at the second the chart has reached, so that it is not a frame behind.
    if (startBgm) BgmStartEvent();
    if (IsPlaying() && dataManager) {
        dataManager->Dynamic()->beat = sequencer->Beat();
        dataManager->Dynamic()->normalizedBeat = sequencer->Beat01();
    }
}

void TimeController::GameStartEvent() {
    Guard(AnalystClientErrorCode::TimeController_SequencerStart, [&] {
        sequencer->Play();
        sequencer->SetSec(0);
    });
    startGame = false;
}

void TimeController::BgmStartEvent() {
    // With a song start of 2 s and a frame that lands on 2.016 s, the song begins 0.016 s in,
    // level with the chart.
    if (Elapsed() < SongStart()) return;
    startBgm = false;
    songPlaying = true;
    if (songPlayer) songPlayer->PlaySong(float(Elapsed() - SongStart()));
}

double TimeController::Elapsed() const { return sequencer && sequencer->IsOpened() ? sequencer->Sec() : 0; }

void TimeController::Pause() {
    if (IsPaused() || !sequencer) return;
    // The sequencer moves only when updated: bring it to now first, so that the pause holds the present second.
    sequencer->Update();
    Guard(AnalystClientErrorCode::TimeController_SequencerPause, [&] { sequencer->Pause(); });
    if (songPlayer && songPlaying) songPlayer->PauseSong();
}

void TimeController::Resume(double rewindTime) {
    if (!IsPaused()) return;
    // Pausing at 4 s with a rewind of 3 s gives 1 s. If the song starts at 2 s, the jump stops it,
    // clears songPlaying and arms startBgm, so ResumeSong is skipped below and BgmStartEvent
    // starts the song at 2 s. The jump must therefore come before that test.
    const float target = std::max(0.0f, float(Elapsed() - rewindTime));
    JumpToTime(target);
    Guard(AnalystClientErrorCode::TimeController_SequencerPlay, [&] { sequencer->Play(); });
    if (songPlayer && songPlaying) songPlayer->ResumeSong();
}

void TimeController::Stop() {
    if (sequencer) Guard(AnalystClientErrorCode::TimeController_SequencerStop, [&] { sequencer->Stop(); });
    if (songPlayer) songPlayer->StopSong();
    songPlaying = startBgm = false;
}

void TimeController::JumpToTime(double elapsedTime) {
    if (!sequencer) return;
    Guard(AnalystClientErrorCode::TimeController_SequencerSetOffset, [&] { sequencer->SetSec(float(elapsedTime)); });
    // Moved along with the clock, so that GetDeltaTime does not count the jump as time played.
    prevElapsed = float(elapsedTime);
    PlaceSong(float(elapsedTime));
}

void TimeController::PlaceSong(double chartSecond) {
    const double offset = chartSecond - SongStart();
    if (offset < 0) {
        // Before the song's start: silence, and start it again when the chart gets there.
        if (songPlayer && songPlaying) songPlayer->StopSong();
        songPlaying = false;
        if (IsPlaying() || IsPaused()) startBgm = true;
        return;
    }
    // While the clock is paused, an armed song stays armed here and is left for a later OnUpdate
    // to start.
    if (songPlayer && songPlaying) songPlayer->SetSongOffset(float(offset));
    else if (songPlayer && startBgm && !IsPaused()) BgmStartEvent();
}

}
