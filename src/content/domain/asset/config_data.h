#pragma once

#include "content/domain/asset/asset_data.h"

namespace Program::Model::Domain::Asset {

/// One configuration entry, under its ConfigCode. It normally sets one of the four values.
struct GameConfigData : AssetData<int64_t> {
    std::optional<int32_t> integerValue;
    std::optional<double> dobuleValue;
    std::optional<std::string> stringValue;
    std::optional<bool> boolValue;

    RECORD(AssetData, FIELD(integerValue, "i"), FIELD(dobuleValue, "d"), FIELD(stringValue, "s"), FIELD(boolValue, "b"))
};

/// An entry that differs for the build's distribution channel.
struct ChannelConfigData : GameConfigData {};

/// Reads a row that may be missing. An absent number reads as a marker, by which Config moves on to its next source.
namespace GameConfigAssetDataExt {

inline bool HasInteger(const Ref<GameConfigData>& row) { return row && row->integerValue; }
inline bool HasDouble(const Ref<GameConfigData>& row) { return row && row->dobuleValue; }
inline bool HasString(const Ref<GameConfigData>& row) { return row && row->stringValue; }
inline bool HasBool(const Ref<GameConfigData>& row) { return row && row->boolValue; }

inline int32_t ToInteger(const Ref<GameConfigData>& row) {
    return HasInteger(row) ? *row->integerValue : std::numeric_limits<int32_t>::min();
}
inline double ToDouble(const Ref<GameConfigData>& row) {
    return HasDouble(row) ? *row->dobuleValue : std::numeric_limits<double>::quiet_NaN();
}
inline std::optional<std::string> ToText(const Ref<GameConfigData>& row) {
    return row ? row->stringValue : std::nullopt;
}
inline bool ToBool(const Ref<GameConfigData>& row) { return HasBool(row) && *row->boolValue; }

}

}
