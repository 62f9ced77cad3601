// error: takes its parameters by value
#include "runtime/task.h"

struct Greeter : Object {
    Task Greet(const std::string&) { co_return; }
};
