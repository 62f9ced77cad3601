#pragma once

#include <set>

#include "engine/scene/node.h"

namespace Engine {
class Image;
}

namespace Program {

/// What a chapter map's template must look like; the checking itself belongs to the developer tools.
class ChapterHierarchyChecker {
public:
    /// One decoration of a map, and the stages during which it shows.
    struct ContentPair {
        Handle<Engine::Node> Object;
        /// None in the editor's view.
        Handle<Engine::Image> Image;
        std::set<int32_t> NumberSet;
    };
};

}
