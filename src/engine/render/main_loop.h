#pragma once

namespace Engine {

/// Steps the world by the wall clock, at the application's target frame rate, until the window is closed or the
/// application quits. The window must be open. While it is minimised the application is paused and no frame runs.
void RunMainLoop();

}
