#pragma once

#include <cstdint>

namespace Program::Presents::Helper {

/// The play options that developers and testers keep on the device. Each read and write goes to the preferences.
class DevOption {
public:
    /// 0 to 4; a value outside that is stored as 2.
    static int32_t MixFilterType();
    static void SetMixFilterType(int32_t value);
    static bool IsAutoPlay();
    static void SetIsAutoPlay(bool value);
    static bool IsGuideView();
    static void SetIsGuideView(bool value);
    static float MultiplyValue();
    static void SetMultiplyValue(float value);
};

}
