#pragma once

#include "engine/render/texture.h"
#include "foundation/namespaces.h"

namespace Extension::Lumo3D::ImageResizer {

/// A bilinear copy of a colour texture. The lower left pixels of the two coincide.
Ref<Texture> ScaleTexture(const Ref<Texture>& source, int targetWidth, int targetHeight);

}
