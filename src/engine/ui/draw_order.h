#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Engine {

/// The one walk over the canvases that both drawing and hit tests go by, so that the two always agree.
class DrawOrder {
public:
    struct Entry {
        Handle<Graphic> graphic;
        Affine toScreen;
        DrawClip clip;
        /// The clip's rectangle, cut further to the sprite masks above.
        Rect visibleArea;
        /// Of its groups.
        float alpha = 1;
        bool takesHits = true;
    };

    /// Rearmost first: what is on the screen, or else what one camera sees, enabled or not. A sprite mask is listed
    /// again before and after what it cuts. Good until the next call.
    const std::vector<Entry>& Gather(const Handle<Camera>& onlyCamera = {});

private:
    /// What a node inherits.
    struct Context {
        Affine worldToScreen;
        DrawClip clip;
        Rect visibleArea;
        float alpha = 1;
        bool groupsBlock = true;
        bool canvasesTakeHits = true;
    };

    /// A canvas that is sorted on its own.
    struct Layer {
        Handle<Canvas> canvas;
        Context context;
        float cameraDepth = 0;
        size_t firstEntry = 0, endEntry = 0;
    };

    void Visit(const Node& node, Context context, size_t layer);

    std::vector<Layer> layers;
    std::vector<Entry> unsorted, entries;
};

}
