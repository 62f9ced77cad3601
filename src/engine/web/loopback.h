#pragma once

#include <string>

namespace Engine {

/// Whether an address is a file or lies on this machine: such transfers need no proxy, and the game waits for them.
bool IsOnThisMachine(const std::string& url);

}
