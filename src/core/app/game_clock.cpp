/*
 * Reads the wired source, or else adds nine hours to UTC: 20:00 becomes 05:00 the next day.
 */
#include "core/app/game_clock.h"

#include "runtime/time/clock.h"

namespace Program::Core::GameClock {
namespace {

Delegate<DateTime()> serverTime;

}

DateTime Now() { return serverTime ? serverTime() : Clock::UtcNow() + TimeSpan(9, 0, 0); }

void SetSource(Delegate<DateTime()> source) { serverTime = std::move(source); }

}
