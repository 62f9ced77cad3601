/*
 * Stores a JSON object in the document folder's "data/" and marks it with the cache's name and the
 * user's id. Load gives the object back only when both marks match, and otherwise an empty Json.
 */
#include "core/files/client_cache_file.h"

#include "core/files/app_storage.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/time/date_time.h"

namespace Program::Core {

Json ClientCacheFile::Load(int64_t myUserId) const {
    Json json = JsonHelper::LoadFromFile(Path());
    // A missing mark reads as "" or -1, so a file without an id does not match user 5.
    const bool isMine = JsonHelper::GetPropertyValue<std::string>(json, "name", "") == name &&
                        JsonHelper::GetPropertyValue<int64_t>(json, "myUserId", -1) == myUserId;
    return isMine ? json : Json();
}

bool ClientCacheFile::Save(int64_t myUserId, const Json& values) const {
    Json json = Json::Object({{"name", name}, {"myUserId", myUserId}});
    for (const auto& [key, value] : values.Members()) JsonHelper::AddProperty(json, key, value);
    return JsonHelper::SaveToFile(json, Path());
}

std::string ClientCacheFile::Path() const { return AppStorage::FolderDocument().GetFilename("data/", filename); }

// Gives 0 for a missing key, and also for a moment that DateTime cannot hold, which is logged.
int64_t ClientCacheFile::ReadMoment(const Json& json, const char* key, std::string_view warning) {
    const int64_t ms = JsonHelper::GetPropertyValue<int64_t>(json, key, 0);
    if (DateTime::CanHoldUnixMs(ms)) return ms;
    Log::Warning(Format("{0}:{1}:{2}", warning, key, ms));
    return 0;
}

}
