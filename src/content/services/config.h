#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "content/cdn/cdn_download_contents_bundle.h"
#include "content/domain/code/config_code.h"
#include "core/services/contents_singleton.h"
#include "runtime/list.h"
#include "runtime/ordered_map.h"

namespace Program::Model::Service::Content {

/// The game's tunable values, by ConfigCode. A read gives the caller's default when the key has no value of that kind.
/// Without `common`, the channel's sheet is asked before the common one. Reads throw while the service is closed.
/// The common texts that are pictures become the download bundle "Config".
class Config : public Core::ContentsSingleton<Config>, public CdnHelper::ICdnDownloadContent {
public:
    static constexpr float PRECISION = 100;

    /// Defaults by which a caller learns that the key is missing.
    static constexpr int32_t NoInteger = std::numeric_limits<int32_t>::min();
    static constexpr int64_t NoLong = std::numeric_limits<int64_t>::min();
    static constexpr double NoDouble = std::numeric_limits<double>::quiet_NaN();

    static int32_t GetInteger(int64_t code, int32_t defaultValue = NoInteger, bool common = true);
    static int64_t GetLong(int64_t code, int64_t defaultValue = NoLong, bool common = true);
    static double GetDouble(int64_t code, double defaultValue = NoDouble, bool common = true);
    static std::string GetString(int64_t code, std::string defaultValue = {}, bool common = true);
    static bool GetBoolean(int64_t code, bool defaultValue = false, bool common = true);

    static std::optional<int32_t> TryGetInteger(int64_t code, bool common = true);
    static std::optional<int64_t> TryGetLong(int64_t code, bool common = true);
    static std::optional<double> TryGetDouble(int64_t code, bool common = true);
    static std::optional<std::string> TryGetString(int64_t code, bool common = true);

    /// An array is a run of keys from `code` on. The first row's integer is the count, and that row is element 0 too.
    static List<int32_t> GetIntegerArray(int64_t code, int32_t defaultValue, bool common = true);
    static List<double> GetDoubleArray(int64_t code, double defaultValue, bool common = true);
    static List<std::string> GetStringArray(int64_t code, const std::string& defaultValue, bool common = true);
    static List<bool> GetBooleanArray(int64_t code, bool defaultValue, bool common = true);

    /// The picture of a common key whose text holds "v=". Empty for any other. The pictures are made when the service
    /// opens, from the rows of that moment.
    static Ref<CdnHelper::CdnSprite> GetCdnSprite(int64_t code);
    static bool TryGetCdnSprite(int64_t code, Ref<CdnHelper::CdnSprite>& sprite);
    /// The codes of the common keys whose texts are such pictures, in the order of the sheet.
    static const List<int64_t>& PictureCodes() { return Singleton().pictureCodes; }
    /// Whether a text is downloaded as a picture: it holds "v=", the version of a picture's address.
    static bool IsPictureText(std::string_view text);

    /// How often a failed request is tried again by itself, and by the player. These are kept in the preferences and
    /// work while the service is closed: the download of the sheets needs them.
    static int32_t ServerAutoRetryLimit();
    static int32_t ServerManualRetryLimit();

    /// Every picture of the configuration, in the order of the sheet.
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return cdnContents; }

private:
    void OpenSingleton() override;
    void CloseSingleton() override;

    List<int64_t> pictureCodes;
    OrderedMap<int64_t, Ref<CdnHelper::CdnSprite>> configSprites;
    Ref<CdnHelper::CdnDownloadContent> cdnContents = MakeRef<CdnHelper::CdnDownloadContent>();
    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, Config>> downloadContents =
        MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, Config>>("Config");
};

}
