#pragma once

#include <string>

#include "runtime/listeners.h"

namespace Engine {

/// The running program as the system sees it: its folders, its device, and whether it is paused or asked to quit.
class Application {
public:
    /// Where the program itself lies, with `assets/` and `content/` beside it.
    static std::string ProgramFolder();
    /// The files that ship with the game; read only.
    static std::string AssetsFolder();
    /// The player's files: `$XDG_DATA_HOME/nuvo` unless set, or another folder there. Made on first use, like the next.
    static std::string DataFolder();
    /// Files that may be lost at any time; inside the data folder.
    static std::string CacheFolder();
    /// An empty path returns to the default.
    static void SetDataFolder(std::string folder);
    /// The default's name inside `$XDG_DATA_HOME`, "nuvo" unless set.
    static void SetDefaultDataFolderName(std::string name);

    /// Asks whoever steps the world to stop after this frame and close it.
    static void Quit();
    static bool IsQuitRequested();

    /// The window, or the journey driver, reports these between frames; a change reaches the components' hooks.
    static void SetPaused(bool paused);
    static bool IsPaused();
    static void SetFocused(bool focused);
    static bool IsFocused();

    /// Called by the window when the system runs short of memory.
    static Listeners<void()>& LowMemory();

    /// Frames a second that the window's loop aims for.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int rate);

    static std::string DeviceModel();
    static std::string DeviceName();
    /// Random, and kept in the data folder: it tells installations apart and says nothing about the machine.
    static std::string DeviceId();
    static std::string OperatingSystem();
    /// The two-letter code of the user's language, such as "ko"; "en" when it is not set.
    static std::string SystemLanguage();
    static int SystemMemoryMegabytes();
};

}
