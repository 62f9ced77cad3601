#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "native/sequencer/seq_codes.h"
#include "native/sequencer/seq_records.h"

namespace Sequencer {

/// The bytes that a chart is read from. Charts are small, so opening takes a copy of them all.
struct ByteStream {
    int32_t type = SEQ_STREAM_TYPE_NONE;
    int32_t option = SEQ_STREAM_OPTION_NONE;
    std::string path;
    std::string bytes;
    int32_t position = 0;

    /// The stream type that the URI names, or a code.
    static int32_t ParseUri(std::string_view uri, SEQStreamUriParse& parsed);

    /// These answer with a result code. The arguments of Open are those of seq_stream_open.
    int32_t Open(int32_t streamType, int32_t optionFlag, int32_t start, int32_t size, int32_t pathLen,
                 const void* source);
    int32_t OpenUri(std::string_view uri);
    int32_t Seek(int32_t offset, int32_t origin);

    int32_t Size() const { return static_cast<int32_t>(bytes.size()); }
    /// Moves past up to `size` bytes and gives them.
    std::string_view Take(int32_t size);
};

}
