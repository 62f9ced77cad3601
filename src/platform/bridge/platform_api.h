#pragma once

#include <string>

#include "runtime/delegate.h"

namespace Extension {

/// The link that the game was started with.
class IDeepLink : public Object {
public:
    /// For an invitation, its token; any other link as it is. Empty when there is none.
    virtual std::string Data() const = 0;
    /// From now on there is none, also after a restart of the application.
    virtual void ClearData() = 0;
};

/// The system's own dialog box.
class IMessageBox : public Object {
public:
    virtual void Show(const std::string& title, const std::string& message) = 0;
    virtual void ShowWithIgnore(const std::string& title, const std::string& message) = 0;

    /// Called when the user chooses to ignore.
    Delegate<void()> onIgnore;
};

class IMobileShare : public Object {
public:
    /// True when the text now waits on the clipboard, with no sheet of the system's own on screen: the game then says
    /// so itself.
    virtual bool Share(const std::string& text) = 0;
};

/// The few things that the game asks of the platform itself. Each platform has one subclass.
class PlatformApi : public Object {
public:
    /// What Construct makes from now on, for a test or another platform. Empty returns to the desktop's bridge.
    static void SetFactory(Delegate<Ref<PlatformApi>()> factory);

    static void Construct();
    static void Destruct();
    static bool IsConstructed();

    /// These throw without a bridge. A service that the platform lacks is empty.
    static Ref<IDeepLink> DeepLink();
    static Ref<IMessageBox> MessageBox();
    static Ref<IMobileShare> MobileShare();
    /// Whether the system's auto-rotate setting is on; false without a bridge.
    static bool AllowAutorotation();

    /// The share service stays.
    void Close();

protected:
    /// Creates the services.
    virtual void Open() = 0;
    virtual bool GetAutorotateSetting() const { return false; }

    Ref<IDeepLink> deeplink;
    Ref<IMessageBox> messageBox;
    Ref<IMobileShare> mobileShare;
};

}
