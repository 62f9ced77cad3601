/*
 * Open publishes this object with fresh settings and leaves authData alone; Close empties both, so
 * readers must allow for null.
 */
#include "tools/qa/dev_data.h"

namespace Program::Dev::Console::Contents {

void DevData::Open() {
    instance = Ref(this);
    inGame.emplace();
    inGameTutorialData.emplace();
    timeScaleData.emplace();
}

void DevData::Close() {
    instance = nullptr;
    authData = nullptr;
    inGame.reset();
    inGameTutorialData.reset();
    timeScaleData.reset();
}

}
