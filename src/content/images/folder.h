#pragma once

#include "content/domain/asset/resource_data.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"

namespace Program::Model::Service::Content {

/// A folder of the content network. Rows name their files as a folder code and a path below it, and this turns the
/// code into the folder's full address.
class Folder : public Core::ContentsSingleton<Folder> {
    friend InternalSingleton;
    class Service;

public:
    explicit Folder(Ref<Domain::Asset::FolderData> row);

    /// The content network's base followed by the path in lower case. A full https address into a "/resource/" tree
    /// moves onto the current base; any other full https address stays as it is.
    static std::string MakeCdnUri(const std::string& path);
    /// Empty for an unknown folder.
    static std::string GetLocation(int64_t code);
    static std::string GetRawLocation(int64_t code);
    static std::string CdnUri();

    int64_t Code() const { return assetData ? assetData->code : -1; }
    const std::string& Location() const { return location; }
    std::string RawLocation() const { return assetData ? assetData->location : std::string(); }
    void Dispose();

private:
    Ref<Domain::Asset::FolderData> assetData;
    std::string location;
};

class Folder::Service : public Core::ISingleton, public Core::ContentsMapBase<int64_t, Folder> {
public:
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }

    std::string cdnUri;
};

}
