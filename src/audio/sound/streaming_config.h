#pragma once

#include "audio/sound/mini_audio.h"

namespace Vorl {

template <class T>
class MiniAudio::ClampedValue {
public:
    ClampedValue(T lower, T upper, T defaultValue) : lower(lower), upper(upper) { SetValue(defaultValue); }

    T Value() const { return value; }
    T Lower() const { return lower; }
    T Upper() const { return upper; }

    /// What is no number counts as below every bound.
    void SetValue(T wanted) { value = !(wanted >= lower) ? lower : upper < wanted ? upper : wanted; }

    void SetLower(T bound) {
        lower = bound;
        SetValue(value);
    }

    void SetUpper(T bound) {
        upper = bound;
        SetValue(value);
    }

private:
    T lower;
    T upper;
    T value;
};

/// Nothing keeps Min at or below Max.
template <class T>
class MiniAudio::MinMax {
public:
    MinMax(ClampedValue<T> min, ClampedValue<T> max) : min(min), max(max) {}

    T Min() const { return min.Value(); }
    T Max() const { return max.Value(); }
    void SetMin(T value) { min.SetValue(value); }
    void SetMax(T value) { max.SetValue(value); }

private:
    ClampedValue<T> min;
    ClampedValue<T> max;
};

/// Chooses a stream's pages from its expected length: few short ones for an effect, more and longer ones for music.
/// A change applies to the streams opened after it.
class MiniAudio::StreamingConfig {
public:
    /// Where a length lies between CheckTimeMin and CheckTimeMax, from 0 to 1: the argument of the other three.
    static float GetT01(float audioLength);
    /// The pages decoded ahead of a play, those decoded before it may start, and the length of each.
    static int GetBuffer(float t01);
    static int GetPreload(float t01);
    static float GetSeconds(float t01);

    static int BufferMin() { return buffer.Min(); }
    static void SetBufferMin(int value) { buffer.SetMin(value); }
    static int BufferMax() { return buffer.Max(); }
    static void SetBufferMax(int value) { buffer.SetMax(value); }

    static int PreloadMin() { return preload.Min(); }
    static void SetPreloadMin(int value) { preload.SetMin(value); }
    static int PreloadMax() { return preload.Max(); }
    static void SetPreloadMax(int value) { preload.SetMax(value); }

    static float SecondsMin() { return offsetSeconds.Min(); }
    static void SetSecondsMin(float value) { offsetSeconds.SetMin(value); }
    static float SecondsMax() { return offsetSeconds.Max(); }
    static void SetSecondsMax(float value) { offsetSeconds.SetMax(value); }

    static float CheckTimeMin() { return checkTime.Min(); }
    static void SetCheckTimeMin(float value) { checkTime.SetMin(value); }
    static float CheckTimeMax() { return checkTime.Max(); }
    static void SetCheckTimeMax(float value) { checkTime.SetMax(value); }

private:
    static MinMax<int> buffer;
    static MinMax<int> preload;
    static MinMax<float> offsetSeconds;
    static MinMax<float> checkTime;
};

}
