#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Program::Model::Service::Implement {

/// A service's tagged printer for development logs. In this build it prints nothing, and formats nothing either.
class ColorLogPrinter {
public:
    enum class Level { Verbose, Warning, Error };

    ColorLogPrinter(std::string name, std::string verboseColor, bool active)
        : name(std::move(name)), colors{std::move(verboseColor), "FFFF00", "FF0000"}, active(active) {}

    bool IsActivate() const { return active; }

    void Print(Level, std::string_view /*format*/, const auto&...) const {}
    void Verbose(std::string_view format, const auto&... args) const { Print(Level::Verbose, format, args...); }
    void Warning(std::string_view format, const auto&... args) const { Print(Level::Warning, format, args...); }
    void Error(std::string_view format, const auto&... args) const { Print(Level::Error, format, args...); }

private:
    std::string name;
    /// Hexadecimal, by level.
    std::array<std::string, 3> colors;
    bool active;
};

}
