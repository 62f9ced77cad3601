#pragma once

#include <string>

#include "runtime/task.h"
#include "tools/loadtest/stress_bot.h"

namespace Program::Test {

/// After a creation or a join: brings the bot's own club up to date and puts its name on the club label. Nothing
/// happens when the model knows no club of the account's, as after applying to a closed club.
Task ReadMyClub(Handle<StressBot> bot);

/// Shows a routine's name line and tells whether the account belongs to a club; without one the line is a warning,
/// and the routine has nothing to do.
bool NameLineWithClub(StressBot& bot, const std::string& name);

/// The same for a routine that needs the account to be in no club.
bool NameLineWithoutClub(StressBot& bot, const std::string& name);

}
