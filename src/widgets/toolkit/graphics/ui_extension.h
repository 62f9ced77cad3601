#pragma once

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "foundation/pictures/sprite_cache.h"
#include "runtime/any.h"

// Small operations on graphics that widgets and views share. Graphics are told apart as images (the toolkit's own
// included), raw images and texts, in that order.
namespace Extension::Lumo3D::UI::UIExtension {

using Widget = const Handle<Graphic>&;

// Each replaces the named channels of the graphic's colour and keeps the others; SetRGB also makes it opaque. The
// graphic must be there.
void SetRed(Widget widget, float r);
void SetGreen(Widget widget, float g);
void SetBlue(Widget widget, float b);
void SetAlpha(Widget widget, float a);
void SetRedGreen(Widget widget, float r, float g);
void SetRedBlue(Widget widget, float r, float b);
void SetRedAlpha(Widget widget, float r, float a);
void SetRGA(Widget widget, float r, float g, float a);
void SetRGB(Widget widget, float r, float g, float b);
void SetRGBA(Widget widget, float r, float g, float b, float a);

/// "#RRGGBB", for a rich-text colour tag; the alpha is left out.
std::string ToRichTextHexColorCode(Color color);

/// An image takes the record's sprite, a raw image its texture and UV rectangle; false for any other graphic.
bool TrySetSprite(Widget graphic, const Ref<SpriteCache>& sc);
void SetSprite(const Handle<RawImage>& imgRaw, const Ref<SpriteCache>& sc);
void OnSetSprite(RawImage& imgRaw, const SpriteCache& sc);
/// `offset` holds insets in texture pixels: its x from the left, y from the bottom, x-max from the right and y-max
/// from the top.
void SetSpriteWithOffset(const Handle<RawImage>& imgRaw, const Ref<SpriteCache>& sc, Rect offset);
void OnSetSpriteWithOffset(RawImage& imgRaw, const SpriteCache& sc, Rect offset);
/// Only a raw image has a UV rectangle; an image is refused with a warning.
bool TrySetUV(Widget graphic, Rect uv);

/// The sprite of an image, the texture of a raw image, the string of a text; empty otherwise.
Any GetData(Widget thiz);
/// The reverse; data of the wrong kind empties the graphic. False for a missing graphic or another kind.
bool SetData(Widget thiz, const Any& data);
/// Whether the graphic shows something.
bool IsValid(Widget thiz);

/// Copies the string and the settings, not the font.
void CopyText(Text& t, const Text& sample);

/// A new node with a rectangle below `parent`, carrying a new T.
template <class T>
Handle<T> CreateUIObject(std::string name, const Handle<Node>& parent, Vector2 anchoredPos = {}, Vector2 size = {},
                         Vector3 scale = Vector3::One(), Quaternion localRot = Quaternion::Identity()) {
    const Handle<Node> node = Node::Create(std::move(name), parent);
    RectTransform& rect = node->Placement();
    rect.SetLocalPosition({});
    rect.SetAnchoredPosition(anchoredPos);
    rect.SetSizeDelta(size);
    rect.SetLocalScale(scale);
    rect.SetLocalRotation(localRot);
    return node->AddComponent<T>();
}

}
