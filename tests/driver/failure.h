#pragma once

#include "runtime/exception.h"

namespace Driver {

/// The game did not do what a step expected, or the step itself makes no sense.
NUVO_EXCEPTION(Failure, Exception);

}
