/*
 * Keeps the size of the screen that the game sees and the size of the window around it, and maps
 * points between the two. Both conversions go through Letterbox with the current window size, so
 * they agree on where the picture lies. The safe area is stored as fractions and multiplied by the
 * resolution when it is read.
 */
#include "engine/render/screen.h"

#include <algorithm>

#include "runtime/exception.h"

namespace Engine {

namespace {

struct State {
    int width = Screen::DesignWidth;
    int height = Screen::DesignHeight;
    Rect safeFractions{0, 0, 1, 1};
    bool neverSleeps = false;
    Screen::Rotations rotations;
} state;

// Kept apart from `state`, so Reset leaves it as it was.
Vector2 windowSize{Screen::DesignWidth / 2, Screen::DesignHeight / 2};

}

int Screen::Width() { return state.width; }
int Screen::Height() { return state.height; }
Vector2 Screen::Size() { return Vector2(state.width, state.height); }

void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) throw ArgumentOutOfRangeException("A resolution must be at least 1 by 1");
    state.width = width;
    state.height = height;
}

float Screen::RenderScale() { return std::min(1.0f, static_cast<float>(state.width) / DesignWidth); }

Rect Screen::SafeArea() { return {state.safeFractions.Min() * Size(), state.safeFractions.Size() * Size()}; }
void Screen::SetSafeArea(Rect fractions) { state.safeFractions = fractions; }

bool Screen::NeverSleeps() { return state.neverSleeps; }
void Screen::SetNeverSleeps(bool value) { state.neverSleeps = value; }

Screen::Rotations Screen::AllowedRotations() { return state.rotations; }
void Screen::SetAllowedRotations(Rotations value) { state.rotations = value; }

Vector2 Screen::WindowSize() { return windowSize; }
void Screen::SetWindowSize(Vector2 size) { windowSize = {std::max(size.x, 1.0f), std::max(size.y, 1.0f)}; }

Rect Screen::Letterbox(Vector2 window) {
    // The smaller ratio makes both sides fit: 1080 by 1920 in a window of 1000 by 960 scales by
    // 0.5 to 540 by 960, with its left edge at 230.
    const Vector2 fitted = Size() * std::min(window.x / state.width, window.y / state.height);
    const Vector2 size(std::max(std::round(fitted.x), 1.0f), std::max(std::round(fitted.y), 1.0f));
    return {{std::floor((window.x - size.x) / 2), std::floor((window.y - size.y) / 2)}, size};
}

Vector2 Screen::FromWindow(Vector2 windowPoint) {
    const Rect box = Letterbox(windowSize);
    // A point over the bars is not clamped: it comes out below 0 or beyond the screen's size.
    return Vector2((windowPoint.x - box.x) / box.width, (windowSize.y - windowPoint.y - box.y) / box.height) * Size();
}

Vector2 Screen::ToWindow(Vector2 screenPoint) {
    const Vector2 point = Letterbox(windowSize).PointAt({screenPoint.x / state.width, screenPoint.y / state.height});
    return {point.x, windowSize.y - point.y};
}

void Screen::Reset() { state = {}; }

}
