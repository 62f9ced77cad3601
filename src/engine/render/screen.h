#pragma once

#include "engine/math/rect.h"

namespace Engine {

/// The portrait screen that the game sees, whatever the size of the window that it is letterboxed into. Screen points
/// start at the lower left corner; window points at the upper left, as the desktop reports them.
class Screen {
public:
    static constexpr int DesignWidth = 1080;
    static constexpr int DesignHeight = 1920;

    /// The ways in which the screen may turn with the device. A desktop window never turns.
    struct Rotations {
        bool portrait = true;
        bool upsideDown = false;
        bool landscapeLeft = false;
        bool landscapeRight = false;
    };

    static int Width();
    static int Height();
    static Vector2 Size();

    /// The size that the game sees from now on. Below the design size the picture is drawn with fewer pixels too.
    static void SetResolution(int width, int height);
    /// The share of the window's pixels, along one side, that is really drawn.
    static float RenderScale();

    /// What no notch or system bar covers, in screen points.
    static Rect SafeArea();
    /// In fractions of the screen, so that it holds at any resolution.
    static void SetSafeArea(Rect fractions);

    /// Whether the display is kept from dimming while the window is open.
    static bool NeverSleeps();
    static void SetNeverSleeps(bool value);

    static Rotations AllowedRotations();
    static void SetAllowedRotations(Rotations value);

    static Vector2 WindowSize();
    static void SetWindowSize(Vector2 size);
    /// Where the screen lies in a window or a surface of this size.
    static Rect Letterbox(Vector2 window);
    static Vector2 FromWindow(Vector2 windowPoint);
    static Vector2 ToWindow(Vector2 screenPoint);

    /// Back to the design size, all of it safe.
    static void Reset();
};

}
