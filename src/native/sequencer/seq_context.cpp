/*
 * Turns chart text from memory, a file, a URI or an open stream into a context, and answers
 * questions about it by id. All ways of opening end in OpenContext, which reads the text and puts
 * the chart in the context table. The getters then find the chart through WithChart, which reports
 * a closed library or an unknown id.
 */
#include "native/sequencer/library.h"
#include "native/sequencer/seq.h"
#include "native/uri_file.h"

using namespace Sequencer;

namespace {

// Nothing is stored until the text has been read as a chart, so a bad file takes up no slot. Add
// answers with the new id or the given code, and Report passes either on unchanged.
int32_t OpenContext(std::string_view text, const std::string& path) {
    if (!library) return Report(SEQ_ERROR_CONTEXT_NOT_OPENED);
    const auto file = ChartFile::Read(text);
    if (!file) return Report(SEQ_ERROR_DATA_BAD_FILE);
    return Report(library->contexts.Add(std::make_shared<Chart>(*file, path), SEQ_ERROR_CONTEXT_FULL));
}

int32_t OpenContext(ByteStream& stream) { return OpenContext(stream.Take(stream.Size()), stream.path); }

}

int32_t seq_context_open(const void* data) {
    // The pointer becomes a string_view by a search for the zero byte, so null has to be caught
    // first.
    return data ? OpenContext(static_cast<const char*>(data), "") : Report(EQ_ERROR_STREAM_BAD_PTR);
}

int32_t seq_context_open_from_stream(int32_t streamId) {
    // Tested here too, because `library->streams` needs a library to look in.
    if (!library) return Report(SEQ_ERROR_CONTEXT_NOT_OPENED);
    const auto stream = library->streams.Find(streamId);
    return stream ? OpenContext(*stream) : Report(SEQ_ERROR_CONTEXT_BAD_STREAM);
}

int32_t seq_context_open_from_file(int32_t pathLen, const char* path) {
    return seq_context_open_advanced(SEQ_STREAM_TYPE_FILE, SEQ_STREAM_OPTION_NONE, 0, 0, pathLen, path);
}

int32_t seq_context_open_from_uri(int32_t uriLen, const char* uri) {
    // This stream lives only for the call, so it takes no slot in the stream table and needs no
    // closing by id.
    ByteStream stream;
    const int32_t result = stream.OpenUri(Native::TextAt(uri, uriLen));
    return result < 0 ? Report(result) : OpenContext(stream);
}

int32_t seq_context_open_advanced(int32_t streamType, int32_t streamOptionFlag, int32_t streamStart, int32_t streamSize,
                                  int32_t pathLen, const void* path) {
    ByteStream stream;
    const int32_t result = stream.Open(streamType, streamOptionFlag, streamStart, streamSize, pathLen, path);
    return result < 0 ? Report(result) : OpenContext(stream);
}

int32_t seq_context_close(int32_t contextId) {
    if (!library) return Report(SEQ_ERROR_CONTEXT_NOT_OPENED);
    // Sequencers hold their own share of the chart and can go on playing.
    // seq_sequencer_close_all_by_context needs the id still open, so it has to come before this
    // call.
    return library->contexts.Remove(contextId) ? SEQ_OK : Report(SEQ_ERROR_CONTEXT_BAD_ID);
}

int32_t seq_context_close_all() {
    if (!library) return Report(SEQ_ERROR_CONTEXT_NOT_OPENED);
    library->contexts.Clear();
    return SEQ_OK;
}

// An unknown id is an ordinary answer here, so no code is left for seq_error.
bool seq_context_is_opened(int32_t contextId) { return library && library->contexts.Find(contextId); }

const SEQInfo* seq_context_get_info(int32_t contextId) {
    return WithChart(contextId, [](auto& chart) { return &chart.Info(); });
}

const SEQTempo* seq_context_get_tempo(int32_t contextId, int32_t tempoId) {
    return WithChart(contextId,
                     [=](auto& chart) { return Found(chart.FindTempo(tempoId), SEQ_ERROR_CONTEXT_BAD_SUB_ID); });
}

const SEQObject* seq_context_get_object(int32_t contextId, int32_t) {
    // The context is still looked up first, so a bad context id gets its own code.
    return WithChart(contextId, [](auto&) { return Fail<const SEQObject*>(SEQ_ERROR_CONTEXT_BAD_SUB_ID); });
}

const SEQChannel* seq_context_get_channel(int32_t contextId, int32_t channelId) {
    return WithChart(contextId,
                     [=](auto& chart) { return Found(chart.FindChannel(channelId), SEQ_ERROR_CONTEXT_BAD_SUB_ID); });
}

const SEQEvent* seq_context_get_event(int32_t contextId, int32_t eventId) {
    return WithChart(contextId,
                     [=](auto& chart) { return Found(chart.FindEvent(eventId), SEQ_ERROR_CONTEXT_BAD_SUB_ID); });
}

const SEQTempo* seq_context_get_last_tempo(int32_t contextId) {
    // Tempo ids count from 0: with a tempoCount of 3, the last is 2.
    return WithChart(contextId, [](auto& chart) { return chart.FindTempo(chart.Info().tempoCount - 1); });
}

float seq_context_get_beat_count(int32_t contextId) {
    return WithChart(
        contextId, [](auto& chart) { return seq_calc_beat_count(chart.Info().tickLength, chart.Info().tickPerBeat); });
}

float seq_context_get_measure_count(int32_t contextId) {
    return WithChart(contextId, [](auto& chart) {
        return seq_calc_measure_count(chart.Info().tickLength, chart.Info().tickPerBeat);
    });
}

int32_t seq_context_get_path_len(int32_t contextId) {
    return WithChart(contextId, [](auto& chart) { return chart.Info().pathLen; });
}

const char* seq_context_get_path(int32_t contextId) {
    return WithChart(contextId, [](auto& chart) { return chart.Info().path; });
}
