#pragma once

#include <filesystem>

#include "pack/music/render/audio.h"

namespace Pack::Music {

/// Writes Ogg Vorbis that decodes to exactly as many frames as `audio` has. Throws if it cannot.
void WriteVorbis(const Audio& audio, const std::filesystem::path& file);

}
