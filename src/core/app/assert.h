#pragma once

#include <string>
#include <string_view>

namespace Program::Core {

class Assert {
public:
    /// Set once the user has chosen to ignore them: from then on a failure is only logged.
    static inline bool isBreaked = false;

    /// Checks nothing in this build.
    static void Check(bool /*condition*/, std::string_view /*format*/, const auto&...) {}
    /// Logs the error and shows it in the system's dialog box.
    static void ConditionFailed(const std::string& str);
};

}
