#pragma once

#include <exception>

/// The way of writing that Record::ToString uses: a field that fails is skipped, so a log line never becomes a failure.
namespace NoErrorSettings {

/// The failure that was last swallowed on this thread; empty when there has been none.
std::exception_ptr LastError();
void OnError(std::exception_ptr error);

}
