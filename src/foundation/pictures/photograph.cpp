/*
 * Photographs a node by moving it under a site node, capturing what the target camera sees, and
 * cutting the middle out of the picture. The capture size comes from the canvas scaler's reference
 * resolution, fitted to the screen's aspect ratio. A scoped object does the move, so the node
 * returns to its parent, order and position on each way out of the shot.
 */
#include "foundation/pictures/photograph.h"

#include "engine/scene/guarded.h"
#include "engine/ui/painter.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(Photograph, targetCamera, site, canvasScaler);

namespace {

/// Holds a node at the site, and puts it back even when the drawing fails.
class Visit {
public:
    // The initializers record the old parent, order and position before the body changes them.
    Visit(const Handle<Node>& guest, const Handle<Node>& site)
        : guest(guest),
          home(guest->Parent()),
          siblingIndex(guest->SiblingIndex()),
          position(guest->Placement().LocalPosition()) {
        guest->SetParent(site);
        guest->Placement().SetLocalPosition({});
    }
    // A copy would put the node back a second time.
    Visit(const Visit&) = delete;
    ~Visit() {
        Guarded([this] {
            // The parent comes first, because the sibling index and the local position are
            // relative to it.
            guest->SetParent(home);
            guest->SetSiblingIndex(siblingIndex);
            guest->Placement().SetLocalPosition(position);
        });
    }

private:
    Handle<Node> guest, home;
    int siblingIndex;
    Vector3 position;
};

/// What lies beyond the picture stays transparent.
Ref<Texture> CutMiddle(const Texture& picture, int width, int height) {
    // Only the part that fits both textures is copied, centred in each. Cutting 200 from a picture
    // 800 wide reads from x = 300; cutting 1000 reads all of it and writes from x = 100.
    const int sharedWidth = std::min(width, picture.Width()), sharedHeight = std::min(height, picture.Height());
    const auto middleOf = [&](const Texture& texture) {
        return PixelRect{(texture.Width() - sharedWidth) / 2, (texture.Height() - sharedHeight) / 2, sharedWidth,
                         sharedHeight};
    };
    auto cut = MakeRef<Texture>(width, height);
    cut->SetPixels(middleOf(*cut), picture.GetPixels(middleOf(picture)));
    return cut;
}

}

Vector2 Photograph::GetCanvasResolution(Vector2 target) {
    const float aspect = Screen::Size().x / Screen::Size().y;
    if (aspect == target.x / target.y) return target;
    // One side keeps its length and the other only grows. On a screen of aspect 2, a target of
    // 1000 by 1000 becomes 2000 by 1000; on a square screen, 1000 by 500 becomes 1000 by 1000.
    return aspect < target.x / target.y ? Vector2(target.x, target.x / aspect) : Vector2(target.y * aspect, target.y);
}

Ref<Texture> Photograph::Shot(const Handle<Node>& obj, float captureWidth, float captureHeight) {
    if (!obj || !targetCamera || captureWidth < 1 || captureHeight < 1) return nullptr;
    // It needs a name: a temporary would end with this statement and put the node back before the
    // capture.
    const Visit visit(obj, site);
    const Vector2 size = GetCanvasResolution(CaptureAreaSize());
    const Ref<Texture> picture = Painter::Capture(TruncateToInt(size.x), TruncateToInt(size.y), targetCamera);
    return CutMiddle(*picture, TruncateToInt(captureWidth), TruncateToInt(captureHeight));
}

Ref<Sprite> Photograph::ShotToSprite(const Handle<Node>& obj, float captureWidth, float captureHeight) {
    const Ref<Texture> texture = Shot(obj, captureWidth, captureHeight);
    return texture ? MakeRef<Sprite>(texture) : nullptr;
}

}
