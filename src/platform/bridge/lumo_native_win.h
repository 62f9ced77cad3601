#pragma once

namespace Extension {

/// Whether the application has set up the native window side, which needs no work of its own.
class LumoNativeWin {
public:
    static void Setup() { isSetuped = true; }
    static bool IsSetuped() { return isSetuped; }

private:
    static inline bool isSetuped = false;
};

}
