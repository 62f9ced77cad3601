#pragma once

namespace Extension {

/// What the device says about its battery and its connection, as a phone's status bar shows them.
class DeviceStatus {
public:
    enum class Reachability { NotReachable, CarrierDataNetwork, LocalAreaNetwork };

    /// From 0 to 1; negative when the device does not know (a desktop on mains power).
    static float BatteryLevel();
    static Reachability InternetReachability();
};

}
