#include "core/files/client_cache_file.h"

#include "core/files/app_storage.h"

namespace Program::Core {

Json ClientCacheFile::Load(int64_t myUserId) const {
    Json json = JsonHelper::LoadFromFile(Path());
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

}
