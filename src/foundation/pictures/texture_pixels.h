#pragma once

#include "engine/render/sprite.h"
#include "foundation/namespaces.h"

namespace Extension::Lumo3D::LumoExtension {

/// 1 for each channel that the format stores, and for each that decides whether a pixel is transparent.
Color GetColorChannel(TextureFormat format);
Color GetTransparentChannel(TextureFormat format);

Color Convert(Color color, TextureFormat format);
bool IsTransparent(Color color, TextureFormat format);
/// Whether every pixel of the block is; both ends belong to it.
bool IsTransparency(const Ref<Texture>& texture, TextureFormat format, int startX, int startY, int endX, int endY);

/// A copy of the sprite's pixels, with each edge moved by the same edge of `addPixels`. A sprite that is as wide as its
/// texture gives that texture itself.
Ref<Texture> ToTexture2D(const Ref<Sprite>& sprite, Rect addPixels = {});

}
