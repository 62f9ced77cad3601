#pragma once

#include <vector>

#include "pack/step.h"

namespace Pack::Sheets {

/// One step for all sheets, since a row may refer to rows of other sheets:
///
///     sample/sheets/T.json          the rows of T for the bundle "common", by field name
///     sample/sheets/channel/T.json  those of the build's channel
///     content/songs/N/song.json     a song that the music stage made: a row of MusicData and its two texts
///     sample/pictures/F/N.svg       a drawing, whose picture content/F/N.png the picture stage made: rows name it
///
/// It writes what the game fetches: bundle/{common,0}.ver and .json, data/client/<channel>/<version>/<t>.json and
/// .hash, the files under sample/files/ that rows name; and builtin/Data/Locale.ko-KR.csv and Config.Comm.json, the
/// copies that ship with the game.
std::vector<Step> PlanSteps(const Folders& folders);

}
