#pragma once

#include "content/domain/asset/asset_data.h"
#include "content/domain/type/text_id.h"

namespace Program::Model::Domain::Asset {

/// A song.
struct MusicData : AssetData<int64_t> {
    List<int64_t> artistCode;
    TextId artist = 0;
    TextId title = 0;
    bool isNew = false;
    int64_t playBackTime = 0; // milliseconds
    int32_t patternCount = 0; // charts, at most 5
    int64_t location = 0;
    std::string v3_audio;
    std::string v3_pattern; // "{0}" stands for "ez", "nm", "hd", "ex" or "sc"
    float previewStart = 0; // seconds, as are the four below
    float previewEnd = 0;   // 0 or less for the song's end
    float previewFI = 0;
    float previewFO = 0;
    float previewNextTerm = 0; // the pause before it repeats

    RECORD(AssetData, FIELD(artistCode, "atc"), FIELD(artist, "at"), FIELD(title, "t"), FIELD(isNew, "in"),
           FIELD(playBackTime, "pbt"), FIELD(patternCount, "pc"), FIELD(location, "l"), FIELD(v3_audio, "v3a"),
           FIELD(v3_pattern, "v3p"), FIELD(previewStart, "ps"), FIELD(previewEnd, "pe"), FIELD(previewFI, "pfi"),
           FIELD(previewFO, "pfo"), FIELD(previewNextTerm, "pnt"))
};

struct MelodyFilezData : AssetData<int64_t> {
    int64_t location = 0;
    std::string filez;

    RECORD(AssetData, FIELD(location, "l"), FIELD(filez, "f"))
};

struct MelodyData : AssetData<int64_t> {
    int64_t location = 0;
    int64_t folder = 0;
    std::string filename;

    RECORD(AssetData, FIELD(location, "l"), FIELD(folder, "f"), FIELD(filename, "p"))
};

struct MelodyFolderData : AssetData<int64_t> {
    std::string folder;

    RECORD(AssetData, FIELD(folder, "f"))
};

}
