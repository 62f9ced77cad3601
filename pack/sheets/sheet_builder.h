#pragma once

#include <filesystem>
#include <span>

#include "pack/sheets/sheet_rules.h"
#include "pack/step.h"

namespace Pack::Sheets {

/// The channel of the sheets in sample/sheets/channel/; the game's build names the same.
inline constexpr const char* ChannelName = "0";

/// Reads every sheet below `sheets` and writes the content tree. Throws SourceError, with the file and the row's line,
/// for an unknown sheet or field, a repeated code, a reference to a missing row, text or file, a missing required
/// configuration key, and a plain text with a picture's version in it. `files` holds what rows name by path.
void Build(const std::filesystem::path& sheets, const std::filesystem::path& files, std::span<const Reference> references,
           StepOutput& output);

}
