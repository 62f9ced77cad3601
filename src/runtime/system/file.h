#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/exception.h"

/// Whole files as strings of bytes, from any thread. A failure throws IOException with the path and the reason.
namespace File {

class Failure : public IOException {
public:
    Failure(std::string message, std::error_code reason) : IOException(std::move(message)), reason(reason) {}
    std::error_code Reason() const { return reason; }

private:
    std::error_code reason;
};

enum class Mode {
    Normal,
    /// Only the user can read it: for logins and keys.
    Private,
};

/// True for a file, false for a folder. Never throws.
bool Exists(const std::filesystem::path& path);

std::string ReadAll(const std::filesystem::path& path);
/// ReadAll without a UTF-8 byte-order mark.
std::string ReadAllText(const std::filesystem::path& path);
/// Nothing when the file is missing or cannot be read.
std::optional<std::string> TryReadAll(const std::filesystem::path& path);

/// Replaces the file in one step: after a failure or a crash it holds the old content or the new, never a part.
/// Makes the folders that are missing.
void WriteAtomic(const std::filesystem::path& path, std::string_view content, Mode mode = Mode::Normal);

/// Makes the file and its folders when they are missing.
void Append(const std::filesystem::path& path, std::string_view content);

}
