#pragma once

#include "content/files/www_file.h"

namespace Extension::Lumo3D::Cdn {

/// Bytes of a load turned into its content as WWWFile::Decode does, a picture on a worker: an outfit's layer costs the
/// frame that decodes it some 10 ms. Anything else is decoded when it is taken.
class WWWDecoding final : public Waitable {
public:
    /// A picture is scaled down to `shownSide` (WWWFile::Path::ShownSide).
    WWWDecoding(WWWFile::ResourceType type, std::string bytes, std::string name, int shownSide = 0);

    bool IsDone() const override;
    /// Once, when it is done. Throws as WWWFile::Decode does.
    WWWFile::Content Take();

private:
    struct Picture;

    WWWFile::ResourceType type;
    std::string bytes;
    std::string name;
    int shownSide;
    std::shared_ptr<Picture> picture;
};

}
