#pragma once

#include "content/domain/asset/asset_data.h"

namespace Program::Model::Domain::Asset {

/// A folder of the content network. Every `location` code in other rows names one of these.
struct FolderData : AssetData<int64_t> {
    std::string location;

    RECORD(AssetData, FIELD(location, "l"))
};

struct ImageData : AssetData<int64_t> {
    int64_t location = 0;
    std::string url;      // the file under the folder
    std::string filename; // the name by which the picture is looked up

    RECORD(AssetData, FIELD(location, "l"), FIELD(url), FIELD(filename, "fn"))
};

struct UIImageData : AssetData<int64_t> {
    int64_t location = 0;
    std::string url;
    std::optional<double> size; // expected download size

    RECORD(AssetData, FIELD(location, "l"), FIELD(url, "u"), FIELD(size, "s"))
};

}
