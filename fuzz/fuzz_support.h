#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

/// What every fuzz target shares: a quiet log and a data folder of its own.
namespace Fuzz {

/// Once per process: the log prints only exceptions, and the engine's data folder is a fresh temporary one.
void Setup();
/// A temporary folder that lives as long as the process.
const std::filesystem::path& Folder();

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}
