/*
 * Opens one chart of a song in the sequencer and copies its events into two maps ordered by tick,
 * one for the lanes and one for all higher channels. Control runs from the argument checks through
 * opening to a single read that also takes the start of the music, the length and the tempo. The
 * sequencer is reached through small wrappers that catch its exceptions and answer with a neutral
 * value, so the reading code needs no error handling of its own.
 */
#include "play/chart/seq_context_wrapper.h"

#include <algorithm>
#include <new>

#include "content/domain/type/analyst_client_error_code.h"
#include "core/app/versions.h"
#include "foundation/text/make_file_uri.h"
#include "net/except_handler.h"
#include "play/session/game_start_data.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/system/fault_point.h"

namespace Program::InGame {

using Model::Domain::Type::AnalystClientErrorCode;

namespace {

void Fatal(AnalystClientErrorCode code, const std::exception& failure) {
    Core::ExceptHandler::SystemFatalError(code, std::string(failure.what()));
}

std::string FileUri(std::string uri) {
    std::ranges::replace(uri, '\\', '/');
    return Extension::MakeFileUri::Rebuild(uri);
}

}

int SeqContextWrapper::CreateContext(const PlaySong* song, int musicDifficult, Ref<SeqContextWrapper>& seqContext) {
    // Comes before the check of the difficulty, so a song without audio gives -1 even when the
    // chart is absent too.
    if (!song || song->audioUri.empty()) return -1;
    // A difficulty the song has no chart for is an ordinary failure, not an index out of range.
    if (musicDifficult < 0 || musicDifficult >= song->chartUris.Count() || song->chartUris[musicDifficult].empty()) {
        return -2;
    }
    Ref<SeqContextWrapper> wrapper = MakeRef<SeqContextWrapper>();
    wrapper->musicCode = song->code;
    if (!wrapper->Open(song->chartUris[musicDifficult])) return ChartDidNotOpen;
    seqContext = wrapper;
    return 0;
}

bool SeqContextWrapper::Open(const std::string& uri) {
    // Thrown outside the try block of NativeOpen, so it leaves Open as an exception and does not
    // turn into `false`.
    if (FaultPoint::Strikes("chart")) throw std::bad_alloc();
    if (!context) {
        context = MakeRef<SEQ::SeqContext>();
    } else if (!NativeClose()) {
        return false;
    }
    if (!NativeOpen(FileUri(uri))) return false;
    // Opening can end without an exception and still leave a negative id. That counts as not
    // opened, and Close lets go of the context.
    if (context->ContextId() < 0) {
        Close();
        return false;
    }
    ReadContext();
    return true;
}

// May be called without an open context. The counts, times and start event keep their last values;
// the maps and the song code do not.
void SeqContextWrapper::Close() {
    if (context) NativeClose();
    context = nullptr;
    seqBlockEventMap.clear();
    seqSoundEventMap.clear();
    musicCode = -1;
}

void SeqContextWrapper::ReadContext() {
    totalNoteEventCount = 0;
    for (int channel = 0; channel < Note::ChannelCount; ++channel) totalNoteEventCount += NativeGetChannelEventCount(channel);
    seqBlockEventMap.clear();
    seqSoundEventMap.clear();
    const int count = NativeGetEventCount();
    for (int index = 0; index < count; ++index) {
        const EventNode node = NativeGetEventNode(index);
        // A negative channel ends the chart where it stands; what was read before it is kept.
        if (node.channelId < 0) return;
        // Channels 0 to ChannelCount - 1 are lanes, anything above is sound. Events that share a
        // tick stay in the order they were read.
        EventMap& map = node.channelId < Note::ChannelCount ? seqBlockEventMap : seqSoundEventMap;
        map[node.tick].Add(node);
    }
    bgmStartEvent = {};
    // The map is sorted by tick, so begin() is the earliest sound event wherever it stood in the
    // chart: read at ticks 480 and then 0, the one at 0 is taken.
    if (!seqSoundEventMap.empty() && !seqSoundEventMap.begin()->second.IsEmpty()) {
        bgmStartEvent = seqSoundEventMap.begin()->second.First();
    }
    using Model::Service::Versions;
    // IsOpened is asked first, so the release target is not read before it is there; until then
    // the line is logged.
    if (!Versions::IsOpened() || Versions::ReleaseTarget() != Model::Service::ReleaseTargetType::Production) {
        Log::Info(Format("[InGame2] bgm start - {0}", bgmStartEvent.sec));
    }
    NativeEtcInfo();
}

bool SeqContextWrapper::NativeOpen(const std::string& uri) {
    try {
        context->OpenFromUri(uri);
        return true;
    } catch (const std::exception& failure) {
        // A chart that is missing or damaged is the caller's ordinary failure; only the library's own is fatal.
        Log::Warning("A chart did not open: " + uri + ": " + failure.what());
        return false;
    }
}

bool SeqContextWrapper::NativeClose() {
    try {
        context->Close();
        return true;
    } catch (const std::exception& failure) {
        Fatal(AnalystClientErrorCode::SeqContextWrapper_Close, failure);
        return false;
    }
}

int SeqContextWrapper::NativeGetChannelEventCount(int channelIndex) const {
    try {
        const SEQChannel* channel = context->GetChannel(channelIndex);
        return channel ? channel->eventCount : 0;
    } catch (const std::exception& failure) {
        Fatal(AnalystClientErrorCode::SeqContextWrapper_GetChannelEventCount, failure);
        return 0;
    }
}

int SeqContextWrapper::NativeGetEventCount() const {
    try {
        const SEQInfo* info = context->Info();
        return info ? info->eventCount : 0;
    } catch (const std::exception& failure) {
        Fatal(AnalystClientErrorCode::SeqContextWrapper_GetContextInfo, failure);
        return 0;
    }
}

EventNode SeqContextWrapper::NativeGetEventNode(int eventIndex) const {
    try {
        const SEQEvent* event = context->GetEvent(eventIndex);
        if (!event) return {.eventId = -1};
        return {event->tick, event->duration, event->channelId, event->eventId, event->sec, event->secEnd};
    } catch (const std::exception& failure) {
        Fatal(AnalystClientErrorCode::SeqContextWrapper_ContextGetEvent, failure);
        // The negative channel makes the loop in ReadContext stop at this event.
        return {.channelId = -1, .eventId = -1};
    }
}

void SeqContextWrapper::NativeEtcInfo() {
    try {
        const SEQInfo* info = context->Info();
        endTime = info ? info->secLength : 0;
        // The first tempo entry stands for the whole chart; later tempo changes do not reach
        // beatPerSec or tickPerSec.
        const SEQTempo* tempo = context->GetTempo(0);
        beatPerSec = tempo ? tempo->beatPerSec : 0;
        tickPerSec = tempo ? tempo->tickPerSec : 0;
    } catch (const std::exception& failure) {
        Fatal(AnalystClientErrorCode::SeqContextWrapper_ContextGetTempo, failure);
    }
}

}
