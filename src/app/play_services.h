#pragma once

#include "play/session/play_services.h"

namespace Program {

/// The stage, season and player models behind a play's `IPlayServices`.
void OpenPlayServices();
void ClosePlayServices();

}
