/*
 * Serves invite links, message boxes and sharing on the desktop through SDL. Open creates one
 * object for each and puts it in the bridge's fields. The link itself sits in a file-level string
 * that SetLaunchLink fills and the deep-link object reads and clears, so it can be set before Open
 * runs. The dialog and sharing check for an open window on each call.
 */
#include "platform/bridge/platform_api_desktop.h"

#include <span>

#include <SDL.h>

#include "engine/render/window.h"
#include "runtime/log.h"
#include "runtime/text/strings.h"

namespace Extension {

namespace {

std::string launchLink;

class DeepLinkDesktop final : public IDeepLink {
public:
    std::string Data() const override { return Replace(launchLink, "nuvoworld://invite/", ""); }
    // Empties the shared string, so LaunchLink returns an empty link afterwards too.
    void ClearData() override { launchLink.clear(); }
};

class MessageBoxDesktop final : public IMessageBox {
public:
    void Show(const std::string& title, const std::string& message) override {
        ShowDialog(title, message, std::span(Buttons).first(1));
    }
    void ShowWithIgnore(const std::string& title, const std::string& message) override {
        ShowDialog(title, message, Buttons);
    }

private:
    // The order matters: Show takes only the first entry, and ShowDialog treats the second one's
    // id as Ignore.
    static constexpr SDL_MessageBoxButtonData Buttons[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "OK"},
                                                           {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, "Ignore"}};

    void ShowDialog(const std::string& title, const std::string& message,
                    std::span<const SDL_MessageBoxButtonData> buttons) {
        if (!Engine::Window::IsOpen()) return;
        const SDL_MessageBoxData box{.flags = SDL_MESSAGEBOX_WARNING,
                                     .window = SDL_GL_GetCurrentWindow(),
                                     .title = title.c_str(),
                                     .message = message.c_str(),
                                     .numbuttons = static_cast<int>(buttons.size()),
                                     .buttons = buttons.data(),
                                     .colorScheme = nullptr};
        // Starts at the id of OK, so a box that fails without writing a choice does not run
        // onIgnore.
        int choice = 0;
        if (SDL_ShowMessageBox(&box, &choice) != 0) Log::Warning(std::string("PLATFORM:DIALOG:") + SDL_GetError());
        if (choice == Buttons[1].buttonid) onIgnore.CallIfSet();
    }
};

class MobileShareDesktop final : public IMobileShare {
public:
    bool Share(const std::string& text) override {
        if (!Engine::Window::IsOpen()) return false;
        if (SDL_SetClipboardText(text.c_str()) == 0) return true;
        Log::Warning(std::string("PLATFORM:SHARE:") + SDL_GetError());
        return false;
    }
};

}

const std::string& PlatformApiDesktop::LaunchLink() { return launchLink; }
void PlatformApiDesktop::SetLaunchLink(std::string link) { launchLink = std::move(link); }

void PlatformApiDesktop::Open() {
    deeplink = MakeRef<DeepLinkDesktop>();
    messageBox = MakeRef<MessageBoxDesktop>();
    mobileShare = MakeRef<MobileShareDesktop>();
}

}
