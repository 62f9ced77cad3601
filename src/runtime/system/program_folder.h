#pragma once

#include <filesystem>

/// The folder of the running program, beside which `assets` and `content` lie.
const std::filesystem::path& ProgramFolder();
