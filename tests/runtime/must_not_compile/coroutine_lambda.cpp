// error: never a lambda
#include "runtime/task.h"

auto lambda = []() -> Task { co_return; };
