#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "runtime/delegate.h"

/// The program's log. Any thread may write to it.
namespace Log {

enum class Level { Info, Warning, Error, Exception };

struct Entry {
    Level level = Level::Info;
    std::string message;
    /// Where an exception was thrown; otherwise empty.
    std::string origin;
};

/// Called on the thread that wrote the entry, one entry at a time. What a hook logs itself reaches no hook.
using Hook = Delegate<void(const Entry&)>;

/// These never throw: with no memory for an entry, the text is printed and reaches no hook.
void Info(std::string_view message) noexcept;
void Warning(std::string_view message) noexcept;
void Error(std::string_view message) noexcept;
void Exception(const std::exception& exception) noexcept;

void AddHook(Hook hook);
/// Once this returns the hook is not running on any other thread.
void RemoveHook(const Hook& hook);

/// Entries below this level reach the hooks but are not printed. It starts as Warning.
void SetPrintLevel(Level level);

}
