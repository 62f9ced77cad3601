#pragma once

#include <filesystem>

namespace Program::Model::Service::Content {

/// Opens the row stores of every common sheet of a content tree that nuvo-pack wrote, then the folders, the
/// configuration and the story's services in the order in which the game opens them.
void OpenStageContent(const std::filesystem::path& content);
/// Closes what OpenStageContent opened, last first.
void CloseStageContent();
/// Closes and opens the player's progress anew, as a fresh start of the game does.
void ReopenStageProgress();

}
