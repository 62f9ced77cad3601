#pragma once

#include <string_view>

// On a phone these hand the application's package to the native libraries. On the desktop the package is the `assets`
// folder, which the libraries find by themselves, so the calls have nothing to pass.

namespace SEQ::Lumo {

class Configure {
public:
    static void OpenJni(std::string_view activityClassPath = {});
    static void CloseJni();
};

}

namespace Vorl::Lumo {

class Configure {
public:
    static void OpenJni(std::string_view activityClassPath = {});
    static void CloseJni();

    /// The output device to mount on.
    static int GetRecommandedDeviceIndex();
};

}
