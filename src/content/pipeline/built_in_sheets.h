#pragma once

#include <string>

/// The texts and the configuration that the game reads before its content is brought up to date: the copies that the
/// last download kept, else those that ship with the game ("Data/Locale.{tag}" as CSV, "Data/Config.Comm" as JSON).
/// A kept copy that cannot be read is removed with its version mark and counts as never downloaded.
/// Each store ends up open, if need be empty, so that reads fall back to their defaults.
namespace Program::Model::Service::BuiltInSheets {

/// Locale must be open: its tag names the sheet, and it takes the rows.
void LoadTexts();
/// The common sheet, then the channel's, which has no shipped copy.
void LoadConfig();

}
