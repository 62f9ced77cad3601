/*
 * Creates and drops the tables that the entries of seq.h work on, and keeps the latest failure
 * code apart from them, so that seq_error still answers after seq_close.
 */
#include "native/sequencer/library.h"

#include "native/sequencer/seq.h"
#include "runtime/time/clock.h"

namespace Sequencer {
namespace {

int32_t lastError = SEQ_OK;

}

std::optional<Library> library;

int32_t Report(int32_t result) {
    // Success leaves the old code in place: a failure stays readable through later calls that
    // succeed, until another failure or seq_error_clear replaces it.
    if (seq_is_error(result)) lastError = result;
    return result;
}

}

using namespace Sequencer;

int32_t seq_open(int32_t contextCapacity, int32_t seqCapacity, int32_t streamCapacity) {
    if (library) return Report(SEQ_ERROR_OPEN_ALREADY);
    if (contextCapacity < 0 || seqCapacity < 0 || streamCapacity < 0) return Report(SEQ_ERROR_ARRAY_BAD_CAPACITY);
    library = Library{Native::SlotTable<const Chart>(contextCapacity), Native::SlotTable<Playhead>(seqCapacity),
                      Native::SlotTable<ByteStream>(streamCapacity)};
    return SEQ_OK;
}

void seq_close() { library.reset(); }

bool seq_is_opened() { return library.has_value(); }

int32_t seq_error() { return lastError; }

void seq_error_clear() { lastError = SEQ_OK; }

uint64_t seq_platform_time_ms() { return Clock::ElapsedMs(); }

int32_t seq_aasset_openFromNative(void*, void*) { return SEQ_OK; }

void seq_aasset_closeFromNative() {}
