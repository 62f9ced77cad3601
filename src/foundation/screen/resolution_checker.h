#pragma once

#include <algorithm>

#include "runtime/list.h"
#include "runtime/listeners.h"

namespace Extension {

/// Watches the screen's size through a provider, and tells listeners when it has changed.
class ResolutionChecker {
public:
    /// A side that is given is at least 1.
    class ScreenSize {
    public:
        ScreenSize() = default;
        ScreenSize(int width, int height) : w(std::max(width, 1)), h(std::max(height, 1)) {}

        int Width() const { return w; }
        void SetWidth(int value) { w = std::max(value, 1); }
        int Height() const { return h; }
        void SetHeight(int value) { h = std::max(value, 1); }

        bool operator==(const ScreenSize&) const = default;
        std::string ToString() const;

    private:
        int w = 0;
        int h = 0;
    };

    struct ScreenInfo : Object {
        void Reset(ScreenSize newSize);
        void Sync(const ScreenInfo& rhs) { *this = rhs; }
        std::string ToString() const override;

        ScreenSize size;
        float aspectRatio = 1;
        bool isLandscape = false;
    };

    using OnGetScreenSizeCallback = Delegate<ScreenSize()>;
    using Listener = Delegate<void(Ref<ScreenInfo>)>;

    static void Open(OnGetScreenSizeCallback onGetScreenSizeFunc, const List<Listener>& onChangedFuncs = {});
    /// Drops the provider and the listeners, unless it is closed already.
    static void Close();
    static bool IsOpened() { return bool(Current()); }
    static void Update();

    /// Update changes it in place. Empty while closed.
    static Ref<ScreenInfo> Current();
    static OnGetScreenSizeCallback OnGetScreenSize();
    static void SetOnGetScreenSize(OnGetScreenSizeCallback provider);
    static Listeners<void(Ref<ScreenInfo>)>& OnChanged();
};

}
