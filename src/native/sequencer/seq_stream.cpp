/*
 * Implements the C functions that open, read, move and close sequencer streams, which callers know
 * by an integer id. An open call builds a ByteStream and puts it into the library's slot table,
 * whose index becomes the id. Later calls hand that id to WithStream or straight to the table.
 * Without `library`, opening and closing report SEQ_ERROR_STREAM_NOT_OPENED.
 */
#include "native/sequencer/library.h"
#include "native/sequencer/seq.h"
#include "native/uri_file.h"

using namespace Sequencer;

namespace {

// Opens first and takes a slot afterwards, so a failed open leaves the table as it was. A full
// table is noticed only once the stream is open, and the stream is then dropped. The lowest free
// slot is used: with ids 0 and 2 taken, the new id is 1.
int32_t AddStream(auto open) {
    if (!library) return Report(SEQ_ERROR_STREAM_NOT_OPENED);
    const auto stream = std::make_shared<ByteStream>();
    const int32_t result = open(*stream);
    return Report(result < 0 ? result : library->streams.Add(stream, SEQ_ERROR_STREAM_FULL));
}

// Succeeds even when no stream matches, so closing an empty table gives SEQ_OK.
int32_t CloseStreamsIf(auto matches) {
    if (!library) return Report(SEQ_ERROR_STREAM_NOT_OPENED);
    library->streams.RemoveIf(matches);
    return SEQ_OK;
}

}

// A caller that passes no output still gets the verdict on the URI: the parsed parts then go into
// a local that is thrown away.
int32_t seq_stream_check_uri_type(int32_t uriLen, const char* uri, SEQStreamUriParse* outUriParse) {
    SEQStreamUriParse unwanted;
    return Report(ByteStream::ParseUri(Native::TextAt(uri, uriLen), outUriParse ? *outUriParse : unwanted));
}

int32_t seq_stream_open(int32_t streamType, int32_t streamOptionFlag, int32_t streamStart, int32_t streamSize,
                        int32_t pathLen, const void* path) {
    return AddStream([=](ByteStream& stream) {
        return stream.Open(streamType, streamOptionFlag, streamStart, streamSize, pathLen, path);
    });
}

int32_t seq_stream_open_from_uri(int32_t uriLen, const char* uri) {
    return AddStream([=](ByteStream& stream) { return stream.OpenUri(Native::TextAt(uri, uriLen)); });
}

int32_t seq_stream_close(int32_t streamId) {
    if (!library) return Report(SEQ_ERROR_STREAM_NOT_OPENED);
    // A second close of the same id reports a bad id, unless a stream opened in between was given
    // the freed slot.
    return library->streams.Remove(streamId) ? SEQ_OK : Report(SEQ_ERROR_STREAM_BAD_ID);
}

int32_t seq_stream_close_all() {
    return CloseStreamsIf([](auto&) { return true; });
}

int32_t seq_stream_close_all_by_type(int32_t streamType) {
    return CloseStreamsIf([=](auto& stream) { return stream.type == streamType; });
}

bool seq_stream_is_opened(int32_t streamId) { return library && library->streams.Find(streamId); }

int32_t seq_stream_read(int32_t streamId, void* dest, int32_t size) {
    return WithStream(streamId, [=](auto& stream) {
        if (!dest) return Report(EQ_ERROR_STREAM_BAD_PTR);
        // This must precede the copy, whose count is unsigned: -1 would become a huge length.
        if (size < 0) return Report(SEQ_ERROR_STREAM_BAD_SIZE);
        // The result is the number of bytes copied, which can be less than `size`: if Take yields
        // 100 bytes of the 256 asked for, it is 100.
        return static_cast<int32_t>(stream.Take(size).copy(static_cast<char*>(dest), size));
    });
}

int32_t seq_stream_write(int32_t streamId, const void*, int32_t) {
    return WithStream(streamId, [](auto&) { return Report(SEQ_ERROR_STREAM_WRITE_FAILED); });
}

int32_t seq_stream_seek(int32_t streamId, int32_t offset, int32_t origin) {
    return WithStream(streamId, [=](auto& stream) { return Report(stream.Seek(offset, origin)); });
}

int32_t seq_stream_tell(int32_t streamId) { return seq_stream_get_position(streamId); }

int32_t seq_stream_get_type(int32_t streamId) {
    return WithStream(streamId, [](auto& stream) { return stream.type; });
}

int32_t seq_stream_get_option(int32_t streamId) {
    return WithStream(streamId, [](auto& stream) { return stream.option; });
}

int32_t seq_stream_get_position(int32_t streamId) {
    return WithStream(streamId, [](auto& stream) { return stream.position; });
}

int32_t seq_stream_get_size(int32_t streamId) {
    return WithStream(streamId, [](auto& stream) { return stream.Size(); });
}

// Leaves out the closing zero, so a buffer for the path needs one byte more.
int32_t seq_stream_get_path_length(int32_t streamId) {
    return WithStream(streamId, [](auto& stream) { return static_cast<int32_t>(stream.path.size()); });
}

// The pointer leads into the stream's own path, so it must not be used after the stream is gone.
const char* seq_stream_get_path(int32_t streamId) {
    return WithStream(streamId, [](auto& stream) { return stream.path.c_str(); });
}

const void* seq_stream_get_extra(int32_t streamId) {
    return WithStream(streamId, [](auto& stream) { return stream.bytes.data(); });
}
