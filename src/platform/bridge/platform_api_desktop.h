#pragma once

#include "platform/bridge/platform_api.h"

namespace Extension {

/// The link comes from the command line, and sharing copies to the clipboard. The dialog box holds up the game until
/// it is closed. Without a window, neither sharing nor the dialog does anything.
class PlatformApiDesktop : public PlatformApi {
public:
    /// The whole link. It belongs to the process, so it outlives the bridge.
    static const std::string& LaunchLink();
    static void SetLaunchLink(std::string link);

protected:
    void Open() override;
};

}
