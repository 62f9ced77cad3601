/*
 * Reads the program's clock afresh on each call and adds the offset.
 */
#include "server/server_clock.h"

#include "runtime/time/clock.h"

namespace Program::Server {

int64_t ServerClock::NowMs() const { return Clock::UnixMs() + offsetMs; }

}
