/*
 * Sets a smaller screen resolution, picked by index from a list, and can return to the full one.
 * The list, the full size and the init flag share one state, which is built at first use and
 * dropped at the Close phase. InitOnetime belongs before the first Apply, because it records
 * whatever size the screen has at that moment as the full one.
 */
#include "foundation/screen/screen_reducer.h"

#include <optional>

#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "foundation/namespaces.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace Extension::Lumo3D {

namespace {

struct State {
    List<ScreenReducer::ResolutionInfo> resolutions;
    int systemWidth = Screen::Width();
    int systemHeight = Screen::Height();
    bool isInited = false;
};

// Stays empty until it is used, because building a State reads the screen's size. A use after the
// Close hook reads it anew, with an empty list.
std::optional<State> state;

State& Shared() {
    if (!state) state = State();
    return *state;
}

const PhaseHook reset(Phase::Close, [] { state.reset(); });

}

List<ScreenReducer::ResolutionInfo>& ScreenReducer::Resolutions() { return Shared().resolutions; }

int ScreenReducer::SystemWidth() { return Shared().systemWidth; }
void ScreenReducer::SetSystemWidth(int value) { Shared().systemWidth = value; }
int ScreenReducer::SystemHeight() { return Shared().systemHeight; }
void ScreenReducer::SetSystemHeight(int value) { Shared().systemHeight = value; }
bool ScreenReducer::IsInited() { return Shared().isInited; }

void ScreenReducer::InitOnetime() {
    // The exchange sets the flag and tells whether it was set already, so later calls leave the
    // recorded size alone.
    if (std::exchange(Shared().isInited, true)) return;
    SetSystemWidth(Screen::Width());
    SetSystemHeight(Screen::Height());
}

void ScreenReducer::Apply(int idx) {
    if (!Resolutions().HasIndex(idx)) {
        return Log::Warning(Format("SCREEN_REDUCER:RESET_RESOLUTION:BAD_RESOLUTION_IDX:{0}", idx));
    }
    const ResolutionInfo entry = Resolutions()[idx];
    const double systemWidth = SystemWidth(), systemHeight = SystemHeight();
    // Pixel counts decide here, not the single sides. An entry that is too large leaves the
    // current resolution as it is, even one lowered by an earlier Apply.
    if (entry.Magnitude() >= systemWidth * systemHeight) return;

    // Halfway between the entry's width and the one that its height has at the system's aspect ratio.
    const double stretch = systemWidth / systemHeight / entry.AspectRatio();
    // For a system size of 2000 by 1000 and an entry of 800 by 800, stretch is 2 and the factor
    // 1.5, which gives a width of 1200 and a height of 600.
    const int width = TruncateToInt(entry.Width() * (stretch + (1 - stretch) * 0.5));
    Screen::SetResolution(width, TruncateToInt(systemHeight / systemWidth * width));
}

void ScreenReducer::Restore() { Screen::SetResolution(SystemWidth(), SystemHeight()); }

void ScreenReducer::LogCurrentScreen() {
    Log::Info(Format("SCREEN_REDUCER:LOG_CURRENT_SCREEN\nWIDTH:{0}, HEIGHT:{1}, FULLSCREEN:{2}", Screen::Width(),
                     Screen::Height(), false));
}

}
