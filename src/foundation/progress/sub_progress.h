#pragma once

#include "runtime/object.h"

namespace Extension {

/// An overall progress made of consecutive stages. Within a stage it never moves backwards, and a timer can hold it
/// back.
class SubProgress : public Object {
public:
    class ILimitTimer : public Object {
    public:
        virtual float CurrentTime() const = 0;
        /// The seconds in which the limit grows by 1.
        virtual float ManualTime() const = 0;
    };

    explicit SubProgress(Ref<ILimitTimer> limit = nullptr);

    /// No more than the limit, when there is one.
    float Progress() const;
    explicit operator float() const { return Progress(); }
    float ProgressBegin() const { return progressBegin; }
    float ProgressEnd() const { return progressEnd; }
    float SubDelta() const { return progressEnd - progressBegin; }

    /// Finishes the current stage and starts one that ends at `end`.
    SubProgress& SetDestination(float end);
    /// The share of the current stage, whatever the limit.
    SubProgress& SetSubProgress(float t);
    float GetSubProgress() const { return ShareOfStage(progress); }
    bool IsDoneSubProgress() const { return Progress() == progressEnd; }
    /// The limit keeps running.
    void Clear() { progress = progressBegin = progressEnd = 0; }

    bool UseLimitTimer() const { return bool(limit); }
    const Ref<ILimitTimer>& GetLimitTimer() const { return limit; }
    /// These two throw without a limit.
    float LimitProgress() const;
    float GetLimitSubProgress() const { return ShareOfStage(LimitProgress()); }

    std::string ToString() const override;

private:
    float ShareOfStage(float overall) const;

    float progress = 0;
    float progressBegin = 0;
    float progressEnd = 0;
    Ref<ILimitTimer> limit;
    float limitStartTime = 0;
};

/// A limit on the frame loop's real time.
class SubProgressLumoTimer final : public SubProgress::ILimitTimer {
public:
    explicit SubProgressLumoTimer(float manualTime = 1) : manualTime(manualTime) {}

    float CurrentTime() const override;
    float ManualTime() const override { return manualTime; }
    void SetManualTime(float value) { manualTime = value; }

private:
    float manualTime;
};

}
