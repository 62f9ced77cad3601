#pragma once

#include "runtime/delegate.h"
#include "runtime/time/date_time.h"

/// Where alarms and analytics read the server's time, without needing the network to be up.
namespace Program::Core::GameClock {

/// Korean wall-clock time. Without a source it is the device's.
DateTime Now();
void SetSource(Delegate<DateTime()> source);

}
