/*
 * Compares the position of a play with the caller's clock and seeks once the two have differed for
 * long enough. Update counts a check either as in step or as a miss; enough misses in a row, or
 * `force`, lead to a seek. Each kind of check zeroes the other's count. Call Clear between two
 * plays, or the tolerance learned from the first carries over to the next.
 */
#include "audio/players/audio_sync_controller.h"

#include <cmath>

#include "audio/sound/mini_audio.h"
#include "runtime/format.h"

namespace Vorl::Wrapper {

std::string AudioSyncController::History::ToString() const {
    return Format("MANUAL:{0}, AUDIO:{1}, DELTA:{2}, ADD:{3}, SEEK:{4}", manualTime, audioTime, deltaTime, add, seek);
}

bool AudioSyncController::Update(int playId, float manualTime, bool force) {
    // A play that is not sounding takes the caller's time, so its deviation is 0 and the check
    // counts as in step.
    const float audioTime = IsPlaying(playId) ? MiniAudio::GetTime(playId) : manualTime;
    const float deltaTime = GetDeltaTime(manualTime, audioTime);
    if (deltaTime == 0) {
        ClearMissingCount();
        CheckDefaultPriority();
        return false;
    }
    if (CheckMissingCount(force)) {
        DoSync(playId, manualTime, audioTime, deltaTime);
        CheckLastMinimumDeltaTime(deltaTime);
    }
    return true;
}

bool AudioSyncController::IsPlaying(int playId) {
    if (playId == INVALID_ID) return false;
    const int state = MiniAudio::GetState(playId);
    return state == STATE_PLAYING || state == STATE_STREAMING_PREPARE;
}

float AudioSyncController::GetCheckTime(Priority value) const {
    switch (value) {
        case Priority::Low: return checkTimeLow;
        case Priority::High: return checkTimeHigh;
        case Priority::Highest: return checkTimeHighest;
    }
    return 0;
}

void AudioSyncController::SetPriority(Priority value) {
    priority = value;
    ClearDefaultPriorityChecker();
}

void AudioSyncController::ClearLastMinimumDeltaTime() {
    lastMinimumDeltaTime = NoDeltaTimeYet;
    lastMinimumDeltaTimeTryCount = 0;
}

void AudioSyncController::ClearHistory() {
    if (history) history->Clear();
}

void AudioSyncController::Clear() {
    ClearMissingCount();
    ClearLastMinimumDeltaTime();
    SetDefaultPriority();
    ClearHistory();
}

void AudioSyncController::SetUseHistory(bool value) {
    if (value == UseHistory()) return;
    // Emptied before it is let go, so whoever still holds the list from GetHistory sees no old
    // records.
    ClearHistory();
    history = value ? MakeRef<List<History>>() : nullptr;
}

float AudioSyncController::GetDeltaTime(float manualTime, float audioTime) const {
    const float deltaTime = std::abs(audioTime - manualTime);
    // A deviation equal to the tolerance is already out. After a seek at 0.022 under High, the
    // tolerance at Low is 0.022 instead of 0.0334.
    return deltaTime >= std::min(GetCheckTime(priority), lastMinimumDeltaTime) ? deltaTime : 0;
}

bool AudioSyncController::CheckMissingCount(bool force) {
    ClearDefaultPriorityChecker();
    // With a limit of 20, the 21st miss in a row seeks.
    if (++syncMissingCount <= syncMissingLimit && !force) return false;
    ClearMissingCount();
    return true;
}

void AudioSyncController::DoSync(int playId, float manualTime, float audioTime, float deltaTime) {
    // With the clock at 10 and the play at 9.8, a high latency seek goes to 10.1; a play that is
    // ahead goes to exactly the manual time.
    const float add = isHighLatency && manualTime > audioTime ? deltaTime * 0.5f : 0;
    const float seek = manualTime + add;
    MiniAudio::SetTime(playId, seek);
    SetDefaultPriority();
    if (history) history->Add({manualTime, audioTime, deltaTime, add, seek});
}

void AudioSyncController::CheckLastMinimumDeltaTime(float deltaTime) {
    // With a limit of 3, the fourth larger deviation lifts 0.022 to 0.027.
    if (deltaTime > lastMinimumDeltaTime && ++lastMinimumDeltaTimeTryCount > relaxLimit) {
        lastMinimumDeltaTimeTryCount = 0;
        lastMinimumDeltaTime += relax;
    }
    lastMinimumDeltaTime = std::min(lastMinimumDeltaTime, deltaTime);
}

void AudioSyncController::CheckDefaultPriority() {
    if (priority > Priority::Low && ++defaultPriorityCheckCount >= defaultPriorityCheckLimit) SetDefaultPriority();
}

}
