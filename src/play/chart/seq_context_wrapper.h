#pragma once

#include <map>
#include <string>

#include "audio/chart/seq_context.h"
#include "play/chart/note.h"
#include "runtime/list.h"

namespace Program::InGame {

struct PlaySong;

/// A song's chart opened in the sequencer and read once: the lane events by tick, which become notes, and the first
/// sound event, where the music starts.
class SeqContextWrapper : public Object {
public:
    using EventMap = std::map<int32_t, List<EventNode>>;

    /// What CreateContext gives when the song has the chart but its file does not open.
    static constexpr int ChartDidNotOpen = -3;

    /// 0, or -1 without a song or its audio file, -2 without a chart of that difficulty, ChartDidNotOpen.
    /// `seqContext` is set on success only.
    static int CreateContext(const PlaySong* song, int musicDifficult, Ref<SeqContextWrapper>& seqContext);

    bool Open(const std::string& uri);
    void Close();

    int64_t MusicCode() const { return musicCode; }
    const Ref<SEQ::SeqContext>& Context() const { return context; }
    int32_t TotalNoteEventCount() const { return totalNoteEventCount; }
    /// All zero for a chart without sound events, so that the music starts with the chart.
    const EventNode& BgmStartEvent() const { return bgmStartEvent; }
    const EventMap& SeqBlockEventMap() const { return seqBlockEventMap; }
    double BeatPerSec() const { return beatPerSec; }
    double TickPerSec() const { return tickPerSec; }
    double EndTime() const { return endTime; }

private:
    void ReadContext();
    // Each reports a failure of the sequencer as fatal and answers as if there were nothing.
    bool NativeOpen(const std::string& uri);
    bool NativeClose();
    int NativeGetChannelEventCount(int channelIndex) const;
    int NativeGetEventCount() const;
    EventNode NativeGetEventNode(int eventIndex) const;
    void NativeEtcInfo();

    int64_t musicCode = -1;
    Ref<SEQ::SeqContext> context;
    int32_t totalNoteEventCount = 0;
    EventNode bgmStartEvent;
    EventMap seqBlockEventMap;
    EventMap seqSoundEventMap;
    double beatPerSec = 0;
    double tickPerSec = 0;
    double endTime = 0;
};

}
