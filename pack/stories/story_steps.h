#pragma once

#include <map>
#include <vector>

#include "pack/step.h"
#include "pack/stories/story_script.h"

namespace Pack::Stories {

/// One step for all the story scripts of sample/stories/:
///
///     story/NAME.and                  a downloaded story: its template, with records, and its pictures
///     builtin/PATH.xml                a packaged story, with its views complete, and its pictures under builtin/story/
///     builtin/records/PATH.xml        the same story with its steps as records, as a downloaded one holds them
///     stories/texts.json              every line, caption and name as rows of the texts sheet
///
/// A story's pictures are the drawings sample/pictures/story/NAME.svg that its `bg` lines name.
std::vector<Step> PlanSteps(const Folders& folders);

/// The drawings of the pictures that a story shows, by their paths in its bundle ("story/park.svg"). Throws
/// SourceError for a picture without a drawing.
std::map<std::string, std::string> Pictures(const Script& script, const std::filesystem::path& drawings);

/// Where the texts of the stories lie in the content tree, for the sheets.
inline constexpr const char* TextsFile = "stories/texts.json";

}
