#pragma once

#include <string>

#include "runtime/delegate.h"

namespace Platform::Browser {

/// Shows a web address in the system's browser. Addresses come from downloaded sheets, so anything but http and https
/// is refused with a warning. Without a window nothing is opened.
bool Open(const std::string& address);

/// For tests: receives the addresses in the browser's place. An empty one brings the browser back.
void Replace(Delegate<void(const std::string&)> receiver);

}
