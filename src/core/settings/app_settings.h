#pragma once

#include "content/domain/asset/app_settings_data.h"
#include "runtime/delegate.h"

namespace Program::Core {

/// The player's options on this device. A change takes effect at once, and reaches the file with the next Save.
class AppSettings {
public:
    /// Where the music and effect switches take effect. The sound players lie above this layer, so start-up hands
    /// them in before Open.
    struct SoundSwitches {
        Delegate<void(bool)> bgm;
        Delegate<void(bool)> sfx;
    };
    static void SetSoundSwitches(SoundSwitches value) { soundSwitches = std::move(value); }

    /// Loads the file and applies the sound switches. Does nothing while open.
    static void Open();
    /// Saves. The options can still be read and set afterwards.
    static void Close();

    /// A missing or damaged file gives the defaults.
    static void Load();
    /// Writes only while open, and only after a change. After a failure, which is logged, the next call tries again.
    static void Save();
    static void SetDefaultSettings();

    /// Tells the push service the push options, if it is open.
    static void PushOptionUpdate();

    static bool BgmOn() { return data.BgmOn; }
    static void SetBgmOn(bool value);
    static bool SfxOn() { return data.SfxOn; }
    static void SetSfxOn(bool value);
    static bool VfxOn() { return data.VfxOn; }
    static void SetVfxOn(bool value) { Change(data.VfxOn, value); }
    static bool TouchAssist() { return data.TouchAssist; }
    static void SetTouchAssist(bool value) { Change(data.TouchAssist, value); }
    static bool NarrowOn() { return data.NarrowOn; }
    static void SetNarrowOn(bool value) { Change(data.NarrowOn, value); }
    static bool PushOn() { return data.PushOn; }
    static void SetPushOn(bool value);
    static bool AdsPushOn() { return data.AdsPushOn; }
    static void SetAdsPushOn(bool value);
    static bool NightAdsPushOn() { return data.NightAdsPushOn; }
    static void SetNightAdsPushOn(bool value);
    static int32_t ScreenReductPhase() { return data.ScreenReducePhase; }
    static void SetScreenReductPhase(int32_t value) { Change(data.ScreenReducePhase, value); }
    static float SyncBgm() { return data.SyncBgm; }
    static void SetSyncBgm(float value) { Change(data.SyncBgm, value); }
    static float SyncTouch() { return data.SyncTouch; }
    static void SetSyncTouch(float value) { Change(data.SyncTouch, value); }

private:
    template <class T>
    static void Change(T& option, T value) {
        isDirty |= std::exchange(option, value) != value;
    }

    static inline Model::Domain::Asset::AppSettingsData data;
    static inline SoundSwitches soundSwitches;
    static inline bool isOpened = false;
    static inline bool isDirty = false;
};

}
