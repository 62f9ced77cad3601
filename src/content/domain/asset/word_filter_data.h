#pragma once

#include "content/domain/asset/asset_data.h"

namespace Program::Model::Domain::Asset {

/// A pattern that names may not contain.
struct BadWordData : AssetData<int64_t> {
    std::string text;
    bool strict = false;

    RECORD(AssetData, FIELD(text, "t"), FIELD(strict, "is"))
};

/// A pattern that is masked in chat messages.
struct BadChatWordData : AssetData<int64_t> {
    std::string text;

    RECORD(AssetData, FIELD(text, "t"))
};

struct EmojiData : AssetData<int64_t> {
    std::string emoji;

    RECORD(AssetData, FIELD(emoji, "e"))
};

}
