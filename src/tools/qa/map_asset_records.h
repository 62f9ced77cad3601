#pragma once

#include <string>

#include "runtime/delegate.h"
#include "runtime/object.h"

class ManagedAssetBundle;

namespace Engine {
class Image;
}

namespace Program::Presents::Helper {

/// The records of a chapter map's template, by kind: 0 names a general picture by file name, 1 an image's material,
/// 2 a text's font, 3 a text's material and 4 an animation clip, each a path among the game's own resources. Other
/// kinds are passed over.
struct MapAssetRecords {
    enum class Kind { Picture = 0, ImageMaterial = 1, TextFont = 2, TextMaterial = 3, Clip = 4 };

    /// Applies kinds 1 to 4 and hands each picture to `picture`. A record bound to a part of another kind than its
    /// own needs is logged as an error and ends the walk: false.
    static bool Apply(const ManagedAssetBundle& records,
                      const Delegate<void(Handle<Engine::Image>, const std::string&)>& picture);
};

}
