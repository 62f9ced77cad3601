/*
 * Draws the part of a texture that uvRect picks across the node's rectangle, or the plain Graphic
 * mesh without a texture.
 */
#include "engine/ui/raw_image.h"

#include "engine/scene/rect_transform.h"

namespace Engine {

REGISTER_COMPONENT(RawImage, texture, uvRect);

void RawImage::SetNativeSize() {
    if (texture) ResizeTo(texture->Size() * uvRect.Size());
}

void RawImage::OnPopulateMesh(Mesh& mesh) {
    if (!texture) return Graphic::OnPopulateMesh(mesh);
    mesh.AddQuad(Placement().LocalRect(), GetColor(), uvRect);
}

}
