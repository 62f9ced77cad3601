#pragma once

#include "runtime/list.h"

namespace Extension::Lumo3D {

/// Lowers the rendering resolution to one of a list, and restores it.
class ScreenReducer {
public:
    class ResolutionInfo {
    public:
        ResolutionInfo(int w, int h) : w(w), h(h) {}

        int Width() const { return w; }
        int Height() const { return h; }
        double AspectRatio() const { return static_cast<double>(w) / h; }
        int Magnitude() const { return w * h; }

    private:
        int w;
        int h;
    };

    /// The application fills it.
    static List<ResolutionInfo>& Resolutions();

    /// The full resolution: the screen's size at the first use of this class, and again at the first InitOnetime.
    static int SystemWidth();
    static void SetSystemWidth(int value);
    static int SystemHeight();
    static void SetSystemHeight(int value);
    static void InitOnetime();
    static bool IsInited();

    /// Keeps the system's aspect ratio. An entry that is not smaller than the system size is ignored.
    static void Apply(int idx);
    static void Restore();
    static void LogCurrentScreen();
};

}
