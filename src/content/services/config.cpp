/*
 * Reads numbers, texts, flags and arrays of them by code from the common sheet and, if asked, the
 * channel's. The typed reads end in Lookup, which takes a converter from a row to an optional
 * value; the Try functions hand that optional on, and the Get functions replace an empty one with
 * the caller's default. On opening, the service renews the stored automatic retry limit, then
 * turns the common rows with picture texts into sprites and offers them to the downloader as one
 * content.
 */
#include "content/services/config.h"

#include <cmath>

#include "content/domain/asset/config_data.h"
#include "content/images/folder.h"
#include "content/params/cdn_download_file_helper.h"
#include "core/data/model.h"
#include "runtime/log.h"
#include "runtime/text/regex.h"
#include "storage/preferences/cached_value.h"

namespace Program::Model::Service::Content {

using namespace Domain::Asset;
namespace ConfigCode = Domain::Code::ConfigCode;

namespace {

using CommonRows = MVC::Model<int64_t, GameConfigData>;
using ChannelRows = MVC::Model<int64_t, ChannelConfigData>;

// Created at the first call and never deleted, so it stays usable while other statics are
// destroyed at exit.
const STORAGE::CachedInteger& AutoRetryLimit() {
    static const STORAGE::CachedInteger& limit = *new STORAGE::CachedInteger("NUVO_I_ARL", 3);
    return limit;
}

const STORAGE::CachedInteger& ManualRetryLimit() {
    static const STORAGE::CachedInteger& limit = *new STORAGE::CachedInteger("NUVO_I_MRL", 2);
    return limit;
}

/// The channel's row first unless `common`, and the first value that is not the kind's marker.
template <class Value>
std::optional<Value> Lookup(int64_t code, bool common, std::optional<Value> (*convert)(const Ref<GameConfigData>&)) {
    // A channel row that converts to nothing does not hide the common row; the search simply goes
    // on there.
    if (!common) {
        if (auto value = convert(ChannelRows::Get(code))) return value;
    }
    return convert(CommonRows::Get(code));
}

// The lowest int32 is the converter's sign for no integer, so a row that really held -2147483648
// would read as missing too.
std::optional<int32_t> AsInteger(const Ref<GameConfigData>& row) {
    const int32_t value = GameConfigAssetDataExt::ToInteger(row);
    if (value == std::numeric_limits<int32_t>::min()) return std::nullopt;
    return value;
}

// The sign for no number is NaN, which is unequal even to itself, so it takes isnan to find it.
std::optional<double> AsDouble(const Ref<GameConfigData>& row) {
    const double value = GameConfigAssetDataExt::ToDouble(row);
    if (std::isnan(value)) return std::nullopt;
    return value;
}

std::optional<std::string> AsText(const Ref<GameConfigData>& row) { return GameConfigAssetDataExt::ToText(row); }

// Both values of a bool are real answers and leave none over as a marker, so presence is asked
// separately.
std::optional<bool> AsBool(const Ref<GameConfigData>& row) {
    if (!GameConfigAssetDataExt::HasBool(row)) return std::nullopt;
    return GameConfigAssetDataExt::ToBool(row);
}

// With 3 as the integer at code 500, the elements are read from 500, 501 and 502. An element
// without a value of the kind becomes the default, which keeps the later ones at their positions.
// Each element goes through Lookup by itself, so without `common` one array can mix channel and
// common values.
template <class Value>
List<Value> ReadArray(int64_t code, bool common, const Value& defaultValue,
                      std::optional<Value> (*convert)(const Ref<GameConfigData>&)) {
    // The count is read as an integer whatever the element type, so the first row of a text array
    // needs an integer as well. Without one the list is empty, not filled with defaults.
    const auto count = Lookup(code, common, AsInteger);
    List<Value> values;
    // A negative count is a mistake of the sheet, read as no array.
    for (int32_t index = 0; count && index < *count; ++index) {
        values.Add(Lookup(code + index, common, convert).value_or(defaultValue));
    }
    return values;
}

}

int32_t Config::GetInteger(int64_t code, int32_t defaultValue, bool common) {
    return TryGetInteger(code, common).value_or(defaultValue);
}

int64_t Config::GetLong(int64_t code, int64_t defaultValue, bool common) {
    return TryGetLong(code, common).value_or(defaultValue);
}

double Config::GetDouble(int64_t code, double defaultValue, bool common) {
    return TryGetDouble(code, common).value_or(defaultValue);
}

std::string Config::GetString(int64_t code, std::string defaultValue, bool common) {
    auto value = TryGetString(code, common);
    return value ? std::move(*value) : std::move(defaultValue);
}

bool Config::GetBoolean(int64_t code, bool defaultValue, bool common) {
    // Called for its check alone: it throws while the service is closed, before any sheet is
    // asked.
    Singleton();
    return Lookup(code, common, AsBool).value_or(defaultValue);
}

std::optional<int32_t> Config::TryGetInteger(int64_t code, bool common) {
    Singleton();
    return Lookup(code, common, AsInteger);
}

// Widens the 32-bit read, so results stay within the int32 range and NoLong cannot be mistaken for
// a value from the sheet.
std::optional<int64_t> Config::TryGetLong(int64_t code, bool common) {
    if (const auto value = TryGetInteger(code, common)) return *value;
    return std::nullopt;
}

std::optional<double> Config::TryGetDouble(int64_t code, bool common) {
    Singleton();
    return Lookup(code, common, AsDouble);
}

std::optional<std::string> Config::TryGetString(int64_t code, bool common) {
    Singleton();
    return Lookup(code, common, AsText);
}

List<int32_t> Config::GetIntegerArray(int64_t code, int32_t defaultValue, bool common) {
    Singleton();
    return ReadArray(code, common, defaultValue, AsInteger);
}

List<double> Config::GetDoubleArray(int64_t code, double defaultValue, bool common) {
    Singleton();
    return ReadArray(code, common, defaultValue, AsDouble);
}

List<std::string> Config::GetStringArray(int64_t code, const std::string& defaultValue, bool common) {
    Singleton();
    return ReadArray(code, common, defaultValue, AsText);
}

List<bool> Config::GetBooleanArray(int64_t code, bool defaultValue, bool common) {
    Singleton();
    return ReadArray(code, common, defaultValue, AsBool);
}

Ref<CdnHelper::CdnSprite> Config::GetCdnSprite(int64_t code) { return Singleton().configSprites.GetOrDefault(code); }

// Overwrites `sprite` in either case, so after false it is empty and the caller's former picture
// is gone from it.
bool Config::TryGetCdnSprite(int64_t code, Ref<CdnHelper::CdnSprite>& sprite) {
    sprite = GetCdnSprite(code);
    return static_cast<bool>(sprite);
}

bool Config::IsPictureText(std::string_view text) {
    static const Regex& version = *new Regex("@?v=");
    return !text.empty() && version.IsMatch(text);
}

// A negative stored limit is replaced by 1 in the preferences too, so the next call finds it
// mended. Zero is kept.
int32_t Config::ServerAutoRetryLimit() {
    const int32_t stored = AutoRetryLimit();
    if (stored >= 0) return stored;
    AutoRetryLimit().SetValue(1);
    return 1;
}

int32_t Config::ServerManualRetryLimit() { return ManualRetryLimit(); }

void Config::OpenSingleton() {
    // The common sheet alone decides here, and a missing key counts as 3.
    const int64_t retries = GetLong(ConfigCode::SERVER_REQUEST_RETRY_COUNT, 3, true);
    // Zero or a negative number leaves the stored limit as it is, and an equal one is not written
    // again.
    if (retries > 0 && retries != AutoRetryLimit().Value()) AutoRetryLimit().SetValue(static_cast<int32_t>(retries));
    Log::Info(Format("<color=#0088dd><b>[Config]</b> Server request retry limit: {0}</color>", retries));

    pictureCodes.Clear();
    cdnContents->Init();
    for (const Ref<GameConfigData>& row : CommonRows::Values()) {
        if (!row->stringValue || !IsPictureText(*row->stringValue)) continue;
        // Noted before the folder check below, so PictureCodes is complete even when no sprites
        // can be made.
        pictureCodes.Add(row->code);
        // The pictures' addresses lie on the folders' base: the copies read before the content opens have none.
        if (!Folder::IsOpened()) continue;
        auto sprite = MakeRef<CdnHelper::CdnSprite>(
            CdnHelper::CdnDownloadFileHelper::CreateParam(CdnHelper::CdnDownloadFileType::SpriteConfig, row.Get()));
        // The same sprite goes to two places: the content, for downloading, and the map, for
        // GetCdnSprite. The move must stay in the second step, since it empties the local
        // reference.
        cdnContents->Add(sprite);
        configSprites.Set(row->code, std::move(sprite));
    }
    // One content, this service, holds every picture. The bundle asks for it anew at each collection.
    downloadContents->Init(0.3, CdnHelper::CdnDownloadContentsBundle<int64_t, Config>::ListSource([self = ::Handle<Config>(this)] {
        return self ? List<Ref<Config>>{Ref<Config>(self)} : List<Ref<Config>>();
    }));
}

void Config::CloseSingleton() {
    // The download controller would otherwise keep this bundle beside the one of the next opening.
    downloadContents->Release();
}

}
