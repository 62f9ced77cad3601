#pragma once

#include <optional>
#include <type_traits>

#include "native/sequencer/byte_stream.h"
#include "native/sequencer/chart.h"
#include "native/sequencer/playhead.h"
#include "native/slot_table.h"

// What the entries of seq.h share. Nothing outside the library includes this.
namespace Sequencer {

struct Library {
    Native::SlotTable<const Chart> contexts;
    Native::SlotTable<Playhead> sequencers;
    Native::SlotTable<ByteStream> streams;
};

/// Present between seq_open and seq_close.
extern std::optional<Library> library;

/// Passes a result on, keeping it for seq_error if it is a failure.
int32_t Report(int32_t result);

/// Reports a failure in the form that an entry with this result type answers with.
template <class Result>
Result Fail(int32_t code) {
    Report(code);
    if constexpr (std::is_pointer_v<Result> || std::is_same_v<Result, bool>) {
        return Result{};
    } else {
        return static_cast<Result>(code);
    }
}

/// Passes a looked-up record on, reporting `whenAbsent` for null.
template <class Record>
const Record* Found(const Record* record, int32_t whenAbsent) {
    return record ? record : Fail<const Record*>(whenAbsent);
}

template <class T, class Use>
auto WithSlot(Native::SlotTable<T> Library::* table, int32_t id, int32_t notOpened, int32_t badId, Use use) {
    using Result = std::invoke_result_t<Use, T&>;
    if (!library) return Fail<Result>(notOpened);
    const auto item = ((*library).*table).Find(id);
    return item ? use(*item) : Fail<Result>(badId);
}

/// These answer with what `use` makes of the thing with that id, or fail.
auto WithChart(int32_t id, auto use) {
    return WithSlot(&Library::contexts, id, SEQ_ERROR_CONTEXT_NOT_OPENED, SEQ_ERROR_CONTEXT_BAD_ID, use);
}

auto WithPlayhead(int32_t id, auto use) {
    return WithSlot(&Library::sequencers, id, SEQ_ERROR_SEQUENCER_NOT_OPENED, SEQ_ERROR_SEQUENCER_BAD_ID, use);
}

auto WithStream(int32_t id, auto use) {
    return WithSlot(&Library::streams, id, SEQ_ERROR_STREAM_NOT_OPENED, SEQ_ERROR_STREAM_BAD_ID, use);
}

}
