/*
 * Keeps the program's pause, focus, quit and frame rate settings, works out its folders and asks
 * the system about the machine. The settings share one State, while the folder choices stand apart
 * from it. The cache and the device id are found through DataFolder, so choosing another data
 * folder moves them as well. Pause and focus changes are stored first and then broadcast to the
 * components.
 */
#include "engine/application.h"

#include <random>

#include <sys/utsname.h>
#include <unistd.h>

#include "engine/scene/lifecycle.h"
#include "engine/scene/world.h"
#include "runtime/system/file.h"
#include "runtime/system/program_folder.h"
#include "runtime/text/strings.h"

namespace Engine {
namespace {

/// Reset when the world closes, unlike the data folder.
struct State {
    bool isQuitRequested = false;
    bool isPaused = false;
    bool isFocused = true;
    int targetFrameRate = 60;
    Listeners<void()> lowMemory;
};

State state;
std::string dataFolder;
std::string defaultDataFolderName = "nuvo";

// Replacing the whole state also drops the listeners for low memory.
const PhaseHook reset(Phase::Close, [] { state = {}; });

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // A string must not be built from null, so an unset variable reads as empty.
    return value ? value : "";
}

std::string Made(std::string folder) {
    // A failure shows where it matters, when a file in the folder is written.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

utsname SystemNames() {
    // Zeroed, so that the names are empty strings if uname fails.
    utsname names{};
    uname(&names);
    return names;
}

}

std::string Application::ProgramFolder() { return ::ProgramFolder(); }

std::string Application::AssetsFolder() { return ProgramFolder() + "/assets"; }

std::string Application::DataFolder() {
    if (!dataFolder.empty()) return Made(dataFolder);
    const std::string dataHome = Environment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored. With HOME as /home/user the folder is then
    // /home/user/.local/share/nuvo.
    return Made((dataHome.starts_with('/') ? dataHome : Environment("HOME") + "/.local/share") + "/" +
                defaultDataFolderName);
}

std::string Application::CacheFolder() { return Made(DataFolder() + "/cache"); }

void Application::SetDataFolder(std::string folder) {
    // Made absolute at once, so that a later change of the working directory does not move it.
    dataFolder = folder.empty() ? "" : std::filesystem::absolute(folder).string();
}

void Application::SetDefaultDataFolderName(std::string name) {
    defaultDataFolderName = name.empty() ? "nuvo" : std::move(name);
}

void Application::Quit() { state.isQuitRequested = true; }
bool Application::IsQuitRequested() { return state.isQuitRequested; }

void Application::SetPaused(bool paused) {
    // The new value is in place before the hooks run, so a hook that asks IsPaused sees it.
    // Reporting the same value again sends nothing.
    if (std::exchange(state.isPaused, paused) == paused) return;
    Lifecycle::Broadcast([paused](Component& component) { component.OnAppPause(paused); });
}

bool Application::IsPaused() { return state.isPaused; }

void Application::SetFocused(bool focused) {
    if (std::exchange(state.isFocused, focused) == focused) return;
    Lifecycle::Broadcast([focused](Component& component) { component.OnAppFocus(focused); });
}

bool Application::IsFocused() { return state.isFocused; }

Listeners<void()>& Application::LowMemory() { return state.lowMemory; }

int Application::TargetFrameRate() { return state.targetFrameRate; }
// A rate of zero or less brings back the default, taken from a fresh State so that it is written
// in one place.
void Application::SetTargetFrameRate(int rate) { state.targetFrameRate = rate > 0 ? rate : State().targetFrameRate; }

std::string Application::DeviceModel() { return std::string("Desktop ") + SystemNames().machine; }

std::string Application::DeviceName() { return SystemNames().nodename; }

std::string Application::DeviceId() {
    const std::string path = DataFolder() + "/device_id";
    std::string id = Trim(File::TryReadAll(path).value_or(""));
    // Whatever text the file holds is the id. Only a missing or blank file leads to a new one of
    // 32 hexadecimal digits, which is stored for later calls.
    if (id.empty()) {
        for (std::random_device source; id.size() < 32;) id += "0123456789abcdef"[source() % 16];
        File::WriteAtomic(path, id);
    }
    return id;
}

std::string Application::OperatingSystem() {
    const utsname names = SystemNames();
    return std::string(names.sysname) + " " + names.release;
}

std::string Application::SystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // "ko_KR.UTF-8" gives "ko". "C" and "POSIX" are not two letters long, so the next variable
        // is tried.
        const std::string language = SplitAny(Environment(variable), "_.@").First();
        if (language.size() == 2) return ToLower(language);
    }
    return "en";
}

int Application::SystemMemoryMegabytes() {
    // The product is in bytes and the shift divides it by 1048576: 4194304 pages of 4096 bytes
    // give 16384.
    return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20);
}

}
