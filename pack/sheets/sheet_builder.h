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
///
/// The pictures that rows name come from the drawings of the picture stage: `pictures.drawings` holds the sources by
/// folder (sample/pictures/), `pictures.rendered` the PNG files that were drawn from them (the content folder). A row
/// names a picture by its folder row and file, "title.png" for image/title.svg; its address gets the version "?v=" of
/// the picture's bytes, so a changed picture reaches the devices. A configuration picture may come from either place.
///
/// With `songs`, the folder of the songs that the music stage made in the content tree, each song becomes a row of
/// MusicData and two texts, its title and artist; its files are fetched from the folder row of that folder's name.
/// With `storyTexts`, the rows that the story stage wrote join the texts.
struct PictureSources {
    std::filesystem::path drawings;
    std::filesystem::path rendered;
};

void Build(const std::filesystem::path& sheets, const std::filesystem::path& files, std::span<const Reference> references,
           StepOutput& output, const std::filesystem::path& songs = {}, const PictureSources& pictures = {},
           const std::filesystem::path& storyTexts = {});

}
