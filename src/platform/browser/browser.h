#pragma once

#include <string>
#include <string_view>

#include "runtime/delegate.h"

namespace Platform::Browser {

/// What became of an address that the game asked to show.
enum class Result {
    /// The system's browser was given the page.
    Opened,
    /// Not a web address. Addresses come from downloaded sheets, so anything but http and https is refused with a
    /// warning.
    Refused,
    /// This machine has no browser that would take it.
    NoBrowser,
    /// Its host is one of the names kept for examples and tests, to which no page answers anywhere.
    NoSuchSite,
};

/// Shows a web address in the system's browser. Without a window, as in the journeys, an address that a browser
/// could show counts as opened and nothing is opened.
Result Open(const std::string& address);

/// Whether the address's host is reserved for examples and tests: the names under "example", "invalid" and "test",
/// and example.com, .net and .org.
bool IsReservedHost(std::string_view address);

/// For tests: receives the addresses in the browser's place. An empty one brings the browser back.
void Replace(Delegate<void(const std::string&)> receiver);

}
