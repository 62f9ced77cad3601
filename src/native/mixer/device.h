#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Mixer {

/// The system's sound outputs, up while any of these is held. Taking them down waits for the system's watch for outputs
/// being plugged in, up to a tenth of a second, so the library holds them for its life: an output that fails to open,
/// on a machine without one, then costs no such wait.
class Driver {
public:
    Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    ~Driver();

    bool IsUp() const { return isUp; }

private:
    bool isUp;
};

/// An open sound output. Once started it asks for blocks of left and right pairs, on a thread of its own.
class Device {
public:
    using Fill = std::function<void(std::span<float> stereo)>;

    static constexpr const char* DefaultName = "Default";

    /// DefaultName, which stands for the system's choice, and then the outputs that exist.
    static std::vector<std::string> ListNames();
    /// Null if it cannot be opened.
    static std::unique_ptr<Device> Open(const std::string& name, Fill fill);

    explicit Device(Fill fill);
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    /// Waits for a running Fill to return.
    ~Device();

    int Rate() const { return rate; }
    void Start();
    /// It was unplugged, or its server went away.
    bool IsLost() const;

private:
    Fill fill;
    Driver driver;
    uint32_t id = 0;
    int rate = 0;
};

}
