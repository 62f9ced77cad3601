// error: takes its parameters by value
#include "runtime/task.h"

Task Greet(std::string_view) { co_return; }
