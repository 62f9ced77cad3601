/*
 * Joins folder rows to the content network's base and answers lookups by folder code.
 * OpenSingleton sets the base before it makes the folders, because their constructor reads it
 * through MakeCdnUri; an address once built does not follow a later change of the base. Lookups of
 * an unknown code give an empty string.
 */
#include "content/images/folder.h"

#include "content/pipeline/asset.h"
#include "core/data/model.h"
#include "runtime/text/strings.h"

namespace Program::Model::Service::Content {

using Domain::Asset::FolderData;

Folder::Folder(Ref<FolderData> row) : assetData(std::move(row)) {
    location = MakeCdnUri(assetData ? assetData->location : std::string());
}

std::string Folder::MakeCdnUri(const std::string& path) {
    std::string lower = ToLower(path);
    if (ContainsText(lower, "https://")) {
        // The last match counts: an address ending in /Resource/Img/ is cut down to /resource/img/
        // before the current base goes in front.
        const size_t at = lower.rfind("/resource/");
        if (at == lower.npos) return path;
        lower.erase(0, at);
    }
    return CdnUri() + lower;
}

std::string Folder::GetLocation(int64_t code) {
    const Ref<Folder> folder = Singleton().GetData(code);
    return folder ? folder->Location() : std::string();
}

std::string Folder::GetRawLocation(int64_t code) {
    const Ref<Folder> folder = Singleton().GetData(code);
    return folder ? folder->RawLocation() : std::string();
}

std::string Folder::CdnUri() { return Singleton().cdnUri; }

void Folder::Dispose() {
    assetData = nullptr;
    location.clear();
}

void Folder::Service::OpenSingleton() {
    // The manifest's base, unless the content comes from a tree of its own.
    cdnUri = Asset::ContentBase();
    InitContents();
    for (const Ref<FolderData>& row : MVC::Model<int64_t, FolderData>::Values()) {
        if (row) BaseData().Set(row->code, MakeRef<Folder>(row));
    }
}

}
