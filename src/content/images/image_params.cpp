/*
 * Builds the download parameters of a picture from its folder code, path and key.
 */
#include "content/images/image_params.h"

#include "content/images/folder.h"
#include "runtime/format.h"

namespace Program::Model::Service::Content {

CdnHelper::CdnObject::CreateParam PictureParam(const std::string& uniqueKey, int tableIndex, int64_t code,
                                               int64_t folder, const std::string& path, const std::string& baseFolder) {
    using FileType = CdnHelper::CdnObject::FileType;
    // TODO(content pipeline): CdnDownloadFileHelper::CreateParam and MakeIdentifier, once they are in
    const std::string identifier = Format("R.{0}:{1}.{2}.{3}", static_cast<int>(FileType::Image), tableIndex, 0, code);
    // An unknown folder has an empty location, so the address is then the bare path. For table 7
    // and code 42 the identifier ends in ":7.0.42".
    return {uniqueKey, identifier, Folder::GetLocation(folder) + path, baseFolder, uniqueKey, FileType::Image};
}

}
