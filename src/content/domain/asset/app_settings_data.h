#pragma once

#include "runtime/json/record.h"

namespace Program::Model::Domain::Asset {

/// The device's settings, as they are saved.
struct AppSettingsData : Record {
    bool BgmOn = false;
    bool SfxOn = false;
    int32_t ScreenReducePhase = 0; // 0 for full resolution during play, then 1 and 2
    bool VfxOn = false;
    bool TouchAssist = true;
    bool PushOn = false;
    bool AdsPushOn = false; // 08:00 to 20:59
    bool NightAdsPushOn = false;
    bool NarrowOn = false;
    float SyncBgm = 0;   // seconds
    float SyncTouch = 0; // seconds

    RECORD(Record, FIELD(BgmOn, "bgm"), FIELD(SfxOn, "sfx"), FIELD(ScreenReducePhase, "srp"), FIELD(VfxOn, "vfx"),
           FIELD(TouchAssist, "tchast"), FIELD(PushOn, "ps"), FIELD(AdsPushOn, "aps"), FIELD(NightAdsPushOn, "naps"),
           FIELD(NarrowOn, "narrow"), FIELD(SyncBgm, "sync2"), FIELD(SyncTouch, "syncTouch"))
};

}
