#pragma once

namespace Extension::Lumo3D {

/// Keeps the screen from dimming, and hands the choice back to the system after a grace time.
class SleepTimeoutWrapper {
public:
    static void SetNeverSleep();
    /// Takes effect at the first UpdateSystemSetting that comes more than 15 seconds later.
    static void SetSystemSetting();
    static void UpdateSystemSetting();

    /// Whether a return to the system's setting is pending, and the real time at which it was asked for.
    static bool Active();
    static float Delay();
};

}
