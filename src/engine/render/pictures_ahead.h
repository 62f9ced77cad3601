#pragma once

#include "engine/render/texture.h"
#include "runtime/wait.h"

namespace Engine {

/// Drawings of SVG files made on workers before a frame asks for them. A scene's plan names its pictures before its
/// nodes are built, so they are drawn while the scene waits, or beside the frame that builds it, and the atlas takes
/// the pixels from here instead of drawing them itself.
class PicturesAhead {
public:
    /// Starts drawing each file, except those already in the atlas or under way. The result is done once all are
    /// drawn; the pixels that nobody took are forgotten when it goes.
    static Ref<Waitable> Start(const List<ResourceFile>& svgs);
    /// The pixels of that text drawn `width` pixels wide, if it was started: drawn here when no worker has begun on
    /// it, waited for when one has. Empty when it was never started or could not be drawn.
    static PixelBuffer Take(const std::string& svg, int width);
};

}
