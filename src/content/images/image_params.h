#pragma once

#include "content/cdn/cdn_object.h"

namespace Program::Model::Service::Content {

/// The creation parameters of a picture that a row names by folder code and path: the unique key is also the cache
/// file's name below `baseFolder`, and `tableIndex` is the row type's place in the diagnostic identifier.
CdnHelper::CdnObject::CreateParam PictureParam(const std::string& uniqueKey, int tableIndex, int64_t code,
                                               int64_t folder, const std::string& path, const std::string& baseFolder);

}
