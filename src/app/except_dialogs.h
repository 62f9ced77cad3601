#pragma once

#include <cstdint>

#include "net/policy/except_host.h"

namespace Program {

/// Puts one of the error policy's dialogs on screen as a system dialog, for the policy's host. The dialog hides itself
/// once a button is pressed. -1 while the dialogs are not open yet.
int64_t ShowExceptDialog(const Core::ExceptDialog& dialog);

}
