/*
 * Backs static getters and setters with one shared set of cached preference values, each tied to
 * its key and a default. The set is built on the first call of an accessor.
 */
#include "tools/devpages/dev_option.h"

#include "storage/preferences/cached_value.h"

namespace Program::Presents::Helper {

namespace {

struct Settings {
    STORAGE::CachedInteger mixFilterType{"com.vantor.nuvo.devop.mft", 4};
    STORAGE::CachedBoolean isAutoPlay{"com.vantor.nuvo.devop.ap", false};
    STORAGE::CachedBoolean isGuideView{"com.vantor.nuvo.devop.gv", false};
    STORAGE::CachedFloat multiplyValue{"com.vantor.nuvo.devop.mpv", 1.0f};
};

const Settings& Stored() {
    // Allocated once and never deleted, so no destructor runs for it at exit while other code may
    // still read an option.
    static const Settings& settings = *new Settings;
    return settings;
}

}

int32_t DevOption::MixFilterType() { return Stored().mixFilterType.Value(); }

void DevOption::SetMixFilterType(int32_t value) {
    Stored().mixFilterType.SetValue(value);
    // The value is stored first and then read back: 7 is written and at once replaced by 2, while
    // 0 and 4 stay as they are.
    if (const int32_t stored = Stored().mixFilterType.Value(); stored < 0 || stored > 4) {
        Stored().mixFilterType.SetValue(2);
    }
}

bool DevOption::IsAutoPlay() { return Stored().isAutoPlay.Value(); }
void DevOption::SetIsAutoPlay(bool value) { Stored().isAutoPlay.SetValue(value); }
bool DevOption::IsGuideView() { return Stored().isGuideView.Value(); }
void DevOption::SetIsGuideView(bool value) { Stored().isGuideView.SetValue(value); }
float DevOption::MultiplyValue() { return Stored().multiplyValue.Value(); }
void DevOption::SetMultiplyValue(float value) { Stored().multiplyValue.SetValue(value); }

}
