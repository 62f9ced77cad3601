#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Pack {

/// A mistake in a source file, worded like a compiler's so that editors can jump to it.
class SourceError : public std::runtime_error {
public:
    SourceError(const std::filesystem::path& file, int line, const std::string& message)
        : std::runtime_error(file.string() + ":" + std::to_string(line) + ": error: " + message) {}
};

}
