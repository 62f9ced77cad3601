/*
 * Keeps the last swallowed exception separately for each thread; a later one replaces it.
 */
#include "runtime/json/no_error_settings.h"

#include <utility>

namespace NoErrorSettings {
namespace {

thread_local std::exception_ptr lastError;

}

std::exception_ptr LastError() { return lastError; }

void OnError(std::exception_ptr error) { lastError = std::move(error); }

}
