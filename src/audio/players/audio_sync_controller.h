#pragma once

#include <string>

#include "runtime/list.h"

namespace Vorl::Wrapper {

/// Keeps one play in step with the caller's clock, the "manual time". It tolerates small and short deviations, and
/// seeks when one has lasted. Times are in seconds.
class AudioSyncController : public Object {
public:
    /// A raised priority tolerates less, and falls back to Low once the play has stayed in step or been moved.
    enum class Priority { Low, High, Highest };

    /// One seek.
    struct History {
        float manualTime = 0;
        float audioTime = 0;
        float deltaTime = 0;
        float add = 0;
        float seek = 0;

        std::string ToString() const;
    };

    /// One check, once a frame. True if the play was out of tolerance; `force` then seeks without waiting.
    bool Update(int playId, float manualTime, bool force);
    static bool IsPlaying(int playId);

    float GetCheckTime(Priority value) const;
    Priority CurrentPriority() const { return priority; }
    void SetPriority(Priority value);
    void SetDefaultPriority() { SetPriority(Priority::Low); }

    int SyncMissingCount() const { return syncMissingCount; }
    int DefaultPriorityCheckCount() const { return defaultPriorityCheckCount; }
    void ClearDefaultPriorityChecker() { defaultPriorityCheckCount = 0; }
    void ClearMissingCount() { syncMissingCount = 0; }
    void ClearLastMinimumDeltaTime();
    void ClearHistory();
    /// Ready for a new play, with the same settings.
    void Clear();

    bool UseHistory() const { return static_cast<bool>(history); }
    void SetUseHistory(bool value);
    /// Empty while history is off.
    const Ref<List<History>>& GetHistory() const { return history; }

    /// Moves a lagging play half its deviation further ahead.
    bool IsHighLatency() const { return isHighLatency; }
    void SetIsHighLatency(bool value) { isHighLatency = value; }
    /// The tolerance at each priority.
    float CheckTimeLow() const { return checkTimeLow; }
    void SetCheckTimeLow(float value) { checkTimeLow = value; }
    float CheckTimeHigh() const { return checkTimeHigh; }
    void SetCheckTimeHigh(float value) { checkTimeHigh = value; }
    float CheckTimeHighest() const { return checkTimeHighest; }
    void SetCheckTimeHighest(float value) { checkTimeHighest = value; }
    /// Misses in a row that pass without a seek.
    int SyncMissingLimit() const { return syncMissingLimit; }
    void SetSyncMissingLimit(int value) { syncMissingLimit = value; }
    /// Checks in step, in a row, that end a raised priority.
    int DefaultPriorityCheckLimit() const { return defaultPriorityCheckLimit; }
    void SetDefaultPriorityCheckLimit(int value) { defaultPriorityCheckLimit = value; }
    /// The least deviation that forced a seek caps the tolerance; it grows by Relax after RelaxLimit larger ones.
    float Relax() const { return relax; }
    void SetRelax(float value) { relax = value; }
    int RelaxLimit() const { return relaxLimit; }
    void SetRelaxLimit(int value) { relaxLimit = value; }

private:
    static constexpr float NoDeltaTimeYet = 99999;

    /// 0 within the tolerance.
    float GetDeltaTime(float manualTime, float audioTime) const;
    bool CheckMissingCount(bool force);
    void DoSync(int playId, float manualTime, float audioTime, float deltaTime);
    void CheckLastMinimumDeltaTime(float deltaTime);
    void CheckDefaultPriority();

    bool isHighLatency = false;
    float checkTimeLow = 0.0334f;
    float checkTimeHigh = 0.02f;
    float checkTimeHighest = 0.01f;
    int syncMissingLimit = 20;
    int syncMissingCount = 0;
    float lastMinimumDeltaTime = NoDeltaTimeYet;
    int lastMinimumDeltaTimeTryCount = 0;
    float relax = 0.005f;
    int relaxLimit = 3;
    Priority priority = Priority::Low;
    int defaultPriorityCheckLimit = 10;
    int defaultPriorityCheckCount = 0;
    Ref<List<History>> history;
};

}
