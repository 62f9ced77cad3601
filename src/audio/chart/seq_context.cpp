/*
 * Opens a chart in the sequencer library and reads it back through the id that the library
 * returns. A non-negative contextId means open; after a refused open the same field holds the
 * library's negative code, which goes into the exception. The queries pass that id along with each
 * call, while the option helpers are static and work on a record's list alone.
 */
#include "audio/chart/seq_context.h"

#include "audio/chart/native_text.h"

#include "native/sequencer/seq.h"
#include "runtime/format.h"
#include "runtime/numeric.h"

namespace SEQ {

// Makes no library call, so the id is taken as given. Calling Close on the result closes that
// context in the library.
Ref<SeqContext> SeqContext::Link(int contextId) {
    if (contextId < 0) return nullptr;
    auto context = MakeRef<SeqContext>();
    context->contextId = contextId;
    return context;
}

void SeqContext::Open(int streamId) {
    // Must come before the assignment: contextId is this object's sole hold on the old chart,
    // which would otherwise stay open in the library.
    Close();
    contextId = seq_context_open_from_stream(streamId);
    if (!IsOpened())
        throw SeqException(contextId, Format("SEQ:CTX:OPEN_FAILED:RET:{0}, STREAM_ID:{1}", contextId, streamId));
}

void SeqContext::Open(std::string_view filename) { OpenNamed(seq_context_open_from_file, "PATH", filename); }

void SeqContext::OpenFromUri(std::string_view uri) { OpenNamed(seq_context_open_from_uri, "URI", uri); }

// Shared by the file and URI forms, which differ in the library function and in the label shown in
// the message.
void SeqContext::OpenNamed(int32_t (*open)(int32_t, const char*), std::string_view label, std::string_view name) {
    Close();
    try {
        // A named local, so that its buffer outlives the call. The name "a.seq" crosses as length
        // 6, the final zero included.
        const NativeText text(name);
        contextId = open(text.Length(), text.Data());
    } catch (const std::exception& error) {
        // Close has already reset contextId, so the message shows SEQ_INVALID here, while Result()
        // gives SEQ_FAILED. The original exception travels along as the inner one.
        throw SeqException(SEQ_FAILED,
                           Format("SEQ:CTX:OPEN_EXCEPT:RET:{0}, {1}:{2}, EXCEPT:{3}", contextId, label, name, error),
                           std::current_exception());
    }
    if (!IsOpened())
        throw SeqException(contextId, Format("SEQ:CTX:OPEN_FAILED:RET:{0}, {1}:{2}", contextId, label, name));
}

// Hands over the caller's own pointer; no copy is made on this side. Empty input crosses as size 0
// and a null pointer.
void SeqContext::OpenFromMemory(std::string_view bytes) {
    Close();
    contextId =
        seq_context_open_advanced(SEQ_STREAM_TYPE_MEM, SEQ_STREAM_OPTION_EXTERNAL, 0,
                                  SaturatingCast<int32_t>(bytes.size()), 0, bytes.empty() ? nullptr : bytes.data());
    if (!IsOpened())
        throw SeqException(contextId, Format("SEQ:CTX:OPEN_FAILED:RET:{0}, MEMSIZE:{1}", contextId, bytes.size()));
}

// May be called repeatedly: the reset to SEQ_INVALID keeps the library from being told twice. It
// also wipes the code left by a failed open.
void SeqContext::Close() {
    if (IsOpened()) seq_context_close(contextId);
    contextId = SEQ_INVALID;
}

const SEQInfo* SeqContext::Info() const { return seq_context_get_info(contextId); }

const SEQTempo* SeqContext::GetTempo(int tempoId) const { return seq_context_get_tempo(contextId, tempoId); }

const SEQObject* SeqContext::GetObject(int objectId) const { return seq_context_get_object(contextId, objectId); }

const SEQChannel* SeqContext::GetChannel(int channelId) const { return seq_context_get_channel(contextId, channelId); }

const SEQEvent* SeqContext::GetEvent(int eventId) const { return seq_context_get_event(contextId, eventId); }

const SEQEvent* SeqContext::GetEventFromChannel(int channelId, int indexInChannel) const {
    const SEQChannel* channel = GetChannel(channelId);
    // The array is indexed directly below, so the bounds are checked here against the channel's
    // own count.
    if (!channel || indexInChannel < 0 || indexInChannel >= channel->eventCount) return nullptr;
    return channel->events[indexInChannel];
}

std::optional<std::string> SeqContext::GetObjectString(const SEQObject* object) {
    if (!object) return std::nullopt;
    // Copies by dataLen, so zero bytes inside the data are kept. An object with no data gives an
    // empty string, unlike a null object, which gives nullopt.
    return std::string(object->data, object->data + object->dataLen);
}

float SeqContext::TickToSec(int tick) const { return seq_calc_convert_tick_to_sec(contextId, tick); }

int SeqContext::SecToTick(float sec) const { return seq_calc_convert_sec_to_tick(contextId, sec); }

float SeqContext::BeatCount() const { return seq_context_get_beat_count(contextId); }

float SeqContext::MeasureCount() const { return seq_context_get_measure_count(contextId); }

// A null list gives nullopt, while a list with a count of 0 gives an empty one.
std::optional<List<SeqContext::Option>> SeqContext::ExtractOptionList(Options options) {
    if (!options.list) return std::nullopt;
    List<Option> extracted;
    for (int i = 0; i < GetOptionCount(options); ++i) extracted.Add(GetOption(options, i));
    return extracted;
}

int SeqContext::GetOptionCount(Options options) { return options.list ? options.list->count : 0; }

SeqContext::Option SeqContext::GetOption(Options options, int index) {
    if (index < 0 || index >= GetOptionCount(options)) return Option::None;
    return {options.list->values[index].type, options.list->values[index].value};
}

// A negative index starts from 0. To visit repeated types, pass the last position plus 1: in a
// list of types 1001, 1101, 1001, searching for 1001 from 1 gives 2.
int SeqContext::FindOption(Options options, int type, int index) {
    for (int i = std::max(index, 0); i < GetOptionCount(options); ++i) {
        if (GetOption(options, i).Type == type) return i;
    }
    return -1;
}

}
