#pragma once

/// Whether the system may dim and lock the screen while the game is left alone.
namespace Extension::ScreenSaver {

bool IsAllowed();
void SetAllowed(bool allowed);

}
