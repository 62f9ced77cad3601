#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "pack/step.h"

namespace Pack::Pictures {

/// One step for each drawing:
///
///     sample/pictures/F/N.svg        F/N.png, drawn at the size that the drawing declares
///     sample/pictures/F/N.jpg.svg    F/N.jpg, the same as a JPEG file, for what must come as a photograph
///
/// F is a folder of the content network as a folder row names it ("/image/" is sample/pictures/image/), so the picture
/// lies where the game fetches it. Paths are lower case, as the game asks for them.
std::vector<Step> PlanSteps(const Folders& folders);

/// Draws one SVG as a PNG file. Throws SourceError for a drawing that cannot be read or declares no size.
std::string Render(const std::filesystem::path& file);

/// Where the picture of a drawing lies in the content tree: "image/title.png" for sample/pictures/image/title.svg.
std::string PictureName(const std::filesystem::path& drawings, const std::filesystem::path& file);

}
