// A downloaded chart, as the sequencer library opens it from memory, walks it and plays it, and as a play files its
// notes.
#include "audio/chart/seq_context.h"
#include "fuzz/fuzz_support.h"
#include "native/sequencer/seq.h"
#include "play/chart/note_datas.h"
#include "play/chart/seq_context_wrapper.h"
#include "play/session/game_start_data.h"
#include "runtime/system/file.h"

using namespace Program::InGame;

namespace {

// Asks for all that the chart's own counts promise, then steps a sequencer from its start to its
// end. The results are dropped, because making the calls is the test.
void Walk(SEQ::SeqContext& context) {
    const SEQInfo* info = context.Info();
    if (!info) return;
    for (int tempo = 0; tempo < info->tempoCount; ++tempo) (void)context.GetTempo(tempo);
    for (int channel = 0; channel < info->channelCount; ++channel) {
        const SEQChannel* record = context.GetChannel(channel);
        for (int index = 0; record && index < record->eventCount; ++index) (void)context.GetEventFromChannel(channel, index);
    }
    for (int event = 0; event < info->eventCount; ++event) {
        if (const SEQEvent* record = context.GetEvent(event)) (void)context.TickToSec(record->tick + record->duration);
    }
    (void)context.SecToTick(float(info->secLength));
    (void)context.BeatCount();
    (void)context.MeasureCount();

    const int sequencer = seq_sequencer_open(context.ContextId(), 0, 64);
    if (sequencer < 0) return;
    // Sixteenths keep the walk to at most 32 stops, however long the chart claims to be: 1600
    // ticks give a step of 100 and 17 stops. Under 16 ticks the division gives 0, and without the
    // lower bound of 1 the loop would not advance.
    const int step = std::max(1, info->tickLength / 16);
    // The position is 64 bits wide because adding a step near the largest int would overflow;
    // inside the loop it is at most tickLength, so the cast to int keeps its value.
    for (int64_t at = 0; at <= info->tickLength; at += step) {
        const int tick = int(at);
        seq_sequencer_seek(sequencer, tick);
        (void)seq_sequencer_get_cur_beat_timing_01(sequencer);
        (void)seq_sequencer_get_cur_measure_timing_01(sequencer);
        if (seq_sequencer_view_event(sequencer, tick, step, false, 0)) {
            const int count = seq_sequencer_view_event_count(sequencer);
            for (int index = 0; index < count; ++index) {
                const int id = seq_sequencer_view_event_id(sequencer, index);
                (void)seq_sequencer_event_timing_by_tick(sequencer, id, tick, step, step);
            }
        }
    }
    seq_sequencer_close(sequencer);
}

// Goes through a file because the play's context opens a path; each input replaces the one before.
void FileNotes(std::string_view bytes) {
    const std::string path = (Fuzz::Folder() / "chart.json").string();
    File::WriteAtomic(path, bytes);
    GameStartData start;
    start.myPlayer->context = MakeRef<SeqContextWrapper>();
    if (!start.myPlayer->context->Open(path)) return;
    NoteDatas notes;
    notes.Open(start, MakeRef<NoteEnvironment>());
    const double end = start.myPlayer->context->EndTime();
    // Starts before the chart and runs past its end, so that ranges with no notes are asked for
    // too. An end of 160 gives steps of 10, and the minimum of 1 keeps a chart with an end of 0
    // moving.
    for (double at = -1; at < end + 2; at += std::max(1.0, end / 16)) {
        (void)notes.GetNotesByTimeRange(at, at + 1.5);
        (void)notes.GetNotesByStartTimeAndCount(at, 0, 8);
        (void)notes.GetSameStartNotes(at);
        notes.CollectCurrentFrameNotes(at + 1, at);
    }
    notes.Close();
    start.myPlayer->context->Close();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static's initializer runs on the first input only, so the library is opened once and
    // stays open for the later ones.
    static const bool opened = [] {
        Fuzz::Setup();
        seq_open(6, 6, 12);
        return true;
    }();
    (void)opened;
    const std::string_view bytes = Fuzz::Bytes(data, size);
    SEQ::SeqContext context;
    try {
        context.OpenFromMemory(bytes);
    } catch (const SEQ::SeqException&) {
        // Refusing bad bytes with this exception is a proper outcome; one of another type would
        // escape and count as a failure.
        return 0;
    }
    Walk(context);
    context.Close();
    FileNotes(bytes);
    return 0;
}
