/*
 * Copies a chart's bytes into memory and reads them from there. OpenUri has ParseUri tell a file
 * from an asset and passes the path on to Open, which fills bytes. Seek and Take then move
 * position through them, between 0 and Size().
 */
#include "native/sequencer/byte_stream.h"

#include "native/uri_file.h"
#include "runtime/system/file.h"

namespace Sequencer {

int32_t ByteStream::ParseUri(std::string_view uri, SEQStreamUriParse& parsed) {
    if (uri.empty()) return SEQ_ERROR_STREAM_BAD_PATH;
    if (!Native::PathOfUri(uri)) return SEQ_ERROR_STREAM_UNKNOWN_URI;
    const size_t start = uri.starts_with(Native::FileScheme) ? Native::FileScheme.size() : 0;
    parsed = {.pathStart = static_cast<int32_t>(start), .pathLen = static_cast<int32_t>(uri.size() - start)};
    // An absolute path counts as a file even without the scheme; any other URI that gets this far
    // is an asset.
    return start > 0 || uri.starts_with('/') ? SEQ_STREAM_TYPE_FILE : SEQ_STREAM_TYPE_AASSET;
}

int32_t ByteStream::Open(int32_t streamType, int32_t optionFlag, int32_t start, int32_t size, int32_t pathLen,
                         const void* source) {
    if (optionFlag & (SEQ_STREAM_OPTION_SAVE | SEQ_STREAM_OPTION_WRITE_FREESIZE)) return SEQ_ERROR_STREAM_CANNOT_OPEN;
    if (start < 0) return SEQ_ERROR_STREAM_BAD_START;
    if (size < 0) return SEQ_ERROR_STREAM_BAD_SIZE;
    type = streamType;
    option = optionFlag;

    if (type == SEQ_STREAM_TYPE_MEM) {
        if (!source) return EQ_ERROR_STREAM_BAD_PTR;
        // The extent of the memory is not known here, so the caller must vouch for start + size
        // bytes. A size of 0 gives no bytes, whereas for files and assets it means everything from
        // start on.
        bytes.assign(static_cast<const char*>(source) + start, size);
        return SEQ_OK;
    }
    if (type != SEQ_STREAM_TYPE_FILE && type != SEQ_STREAM_TYPE_AASSET) return SEQ_ERROR_BACKEND_INVALID_TYPE;

    path = Native::TextAt(static_cast<const char*>(source), pathLen);
    if (path.empty()) return SEQ_ERROR_STREAM_BAD_PATH;
    const auto content = type == SEQ_STREAM_TYPE_FILE ? File::TryReadAll(path) : Native::ReadUri(path);
    if (!content) return SEQ_ERROR_STREAM_NOT_FOUND;
    if (content->size() > SEQ_STREAM_SIZE_MAX) return SEQ_ERROR_STREAM_SIZE_OVER;
    if (start > std::ssize(*content)) return SEQ_ERROR_STREAM_BAD_START;
    // With 100 bytes and a start of 40, sizes up to 60 pass.
    if (size > std::ssize(*content) - start) return SEQ_ERROR_STREAM_BAD_SIZE;
    bytes = content->substr(start, size == 0 ? std::string::npos : size);
    return SEQ_OK;
}

int32_t ByteStream::OpenUri(std::string_view uri) {
    SEQStreamUriParse parsed;
    const int32_t uriType = ParseUri(uri, parsed);
    if (uriType < 0) return uriType;
    // ParseUri has already refused any URI for which PathOfUri gives nothing, so the result can be
    // dereferenced.
    const std::string file = uriType == SEQ_STREAM_TYPE_FILE ? *Native::PathOfUri(uri) : std::string(uri);
    return Open(uriType, SEQ_STREAM_OPTION_NONE, 0, 0, static_cast<int32_t>(file.size()), file.data());
}

int32_t ByteStream::Seek(int32_t offset, int32_t origin) {
    // Held in 64 bits, so that adding position or Size() cannot overflow before the range check.
    int64_t target = offset;
    switch (origin) {
        case SEQ_STREAM_ORIGIN_SET: break;
        case SEQ_STREAM_ORIGIN_CUR: target += position; break;
        case SEQ_STREAM_ORIGIN_END: target += Size(); break;
        default: return SEQ_ERROR_STREAM_BAD_SEEK;
    }
    if (target < 0 || target > Size()) return SEQ_ERROR_STREAM_SEEK_FAILED;
    position = static_cast<int32_t>(target);
    return SEQ_OK;
}

std::string_view ByteStream::Take(int32_t size) {
    // Near the end fewer bytes come back: at position 90 of 100, asking for 20 gives 10.
    const std::string_view taken = std::string_view(bytes).substr(position, size);
    position += static_cast<int32_t>(taken.size());
    return taken;
}

}
