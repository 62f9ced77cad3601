/*
 * Rows for artists and for artist icons, read by the short JSON keys in each RECORD; the row's own
 * code and its keys come from AssetData.
 */
#pragma once

#include "content/domain/asset/asset_data.h"
#include "content/domain/type/text_id.h"

namespace Program::Model::Domain::Asset {

struct ArtistData : AssetData<int64_t> {
    TextId nameLocale = 0;
    int64_t iconCode = 0;
    int64_t displayIndex = 0;

    RECORD(AssetData, FIELD(nameLocale, "n"), FIELD(iconCode, "i"), FIELD(displayIndex, "di"))
};

struct ArtistIconData : AssetData<int64_t> {
    int64_t location = 0;
    std::string smallIcon;
    std::string largeIcon;

    RECORD(AssetData, FIELD(location, "l"), FIELD(smallIcon, "si"), FIELD(largeIcon, "li"))
};

}
