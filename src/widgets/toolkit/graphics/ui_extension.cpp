/*
 * Changes the colours of graphics, moves sprites, textures and strings in and out of them, and
 * copies text settings. The colour setters go through EditColor, which reads, edits and writes
 * back one colour. The functions that accept any graphic try its possible kinds in turn and act on
 * the first match. SetSprite and SetSpriteWithOffset test their handles and then pass references
 * to the OnSet forms, which test neither argument.
 */
#include "widgets/toolkit/graphics/ui_extension.h"

#include "runtime/format.h"
#include "runtime/log.h"

namespace Extension::Lumo3D::UI::UIExtension {

namespace {

/// Writes the colour back, which redraws the graphic.
template <class Edit>
void EditColor(Widget widget, Edit edit) {
    // The edit works on a local copy, so the widget gets a single SetColor call however many
    // channels change.
    Color color = widget->GetColor();
    edit(color);
    widget->SetColor(color);
}

}

void SetRed(Widget widget, float r) {
    EditColor(widget, [&](Color& c) { c.r = r; });
}
void SetGreen(Widget widget, float g) {
    EditColor(widget, [&](Color& c) { c.g = g; });
}
void SetBlue(Widget widget, float b) {
    EditColor(widget, [&](Color& c) { c.b = b; });
}
void SetAlpha(Widget widget, float a) {
    EditColor(widget, [&](Color& c) { c.a = a; });
}
void SetRedGreen(Widget widget, float r, float g) {
    EditColor(widget, [&](Color& c) { c.r = r, c.g = g; });
}
void SetRedBlue(Widget widget, float r, float b) {
    EditColor(widget, [&](Color& c) { c.r = r, c.b = b; });
}
void SetRedAlpha(Widget widget, float r, float a) {
    EditColor(widget, [&](Color& c) { c.r = r, c.a = a; });
}
void SetRGA(Widget widget, float r, float g, float a) {
    EditColor(widget, [&](Color& c) { c.r = r, c.g = g, c.a = a; });
}
void SetRGB(Widget widget, float r, float g, float b) {
    EditColor(widget, [&](Color& c) { c = Color(r, g, b, 1); });
}
void SetRGBA(Widget widget, float r, float g, float b, float a) {
    EditColor(widget, [&](Color& c) { c = Color(r, g, b, a); });
}

std::string ToRichTextHexColorCode(Color color) {
    const Color32 bytes = color;
    // Two digits per channel keep the leading zeros, so pure blue gives "#0000FF" and a byte of 10
    // gives "0A".
    return Format("#{0:X2}{1:X2}{2:X2}", bytes.r, bytes.g, bytes.b);
}

bool TrySetSprite(Widget graphic, const Ref<SpriteCache>& sc) {
    if (!sc || !graphic) return false;
    if (const auto image = graphic.As<Image>()) {
        // An unchanged sprite is not set again, but the result is true either way.
        if (image->GetSprite() != sc->GetSprite()) image->SetSprite(sc->GetSprite());
        return true;
    }
    if (const auto raw = graphic.As<RawImage>()) {
        OnSetSprite(*raw, *sc);
        return true;
    }
    return false;
}

void SetSprite(const Handle<RawImage>& imgRaw, const Ref<SpriteCache>& sc) {
    if (imgRaw && sc) OnSetSprite(*imgRaw, *sc);
}

void OnSetSprite(RawImage& imgRaw, const SpriteCache& sc) {
    const Ref<Texture> texture = sc.GetTexture();
    if (imgRaw.GetTexture() != texture) imgRaw.SetTexture(texture);
    // Set even when the texture stays, because two records can share one texture and differ in
    // their rectangles.
    imgRaw.SetUvRect(sc.UVRect());
}

void SetSpriteWithOffset(const Handle<RawImage>& imgRaw, const Ref<SpriteCache>& sc, Rect offset) {
    if (imgRaw && sc) OnSetSpriteWithOffset(*imgRaw, *sc, offset);
}

void OnSetSpriteWithOffset(RawImage& imgRaw, const SpriteCache& sc, Rect offset) {
    const Ref<Texture> texture = sc.GetTexture();
    if (imgRaw.GetTexture() != texture) imgRaw.SetTexture(texture);
    // The rectangle serves as four separate insets here, not as an area.
    float left = offset.XMin(), right = offset.XMax(), bottom = offset.YMin(), top = offset.YMax();
    // Pixels become shares of the texture, the unit of the UV rectangle. Without a texture there
    // is no size to divide by, and the insets go on undivided.
    if (texture) {
        left /= static_cast<float>(texture->Width());
        right /= static_cast<float>(texture->Width());
        bottom /= static_cast<float>(texture->Height());
        top /= static_cast<float>(texture->Height());
    }
    const Rect uv = sc.UVRect();
    // The origin moves by the left and bottom insets, and the size loses both sides. On a 200 by
    // 100 texture with a full UV rectangle, insets of 20 left, 10 right, 5 bottom and 5 top give x
    // 0.1, y 0.05, width 0.85 and height 0.9.
    imgRaw.SetUvRect({uv.x + left, uv.y + bottom, uv.width - left - right, uv.height - bottom - top});
}

bool TrySetUV(Widget graphic, Rect uv) {
    if (!graphic) return false;
    if (const auto raw = graphic.As<RawImage>()) {
        raw->SetUvRect(uv);
        return true;
    }
    // Other kinds, such as texts, fail without a log entry.
    if (graphic.As<Image>())
        Log::Warning(Format("The sprite shaders don't support it.\ngraphic:{0}", graphic->ToString()));
    return false;
}

Any GetData(Widget thiz) {
    if (!thiz) return {};
    // The type stored here matters: SetData asks for a sprite, texture or string reference of the
    // same kind, so data read from an image fits an image again.
    if (const auto image = thiz.As<Image>()) return image->GetSprite();
    if (const auto raw = thiz.As<RawImage>()) return raw->GetTexture();
    if (const auto text = thiz.As<Text>()) return text->GetText();
    return {};
}

bool SetData(Widget thiz, const Any& data) {
    if (!thiz) return false;
    if (const auto image = thiz.As<Image>()) {
        // True means that the graphic was written, not that the data suited it: a string given to
        // an image removes its sprite and still returns true.
        image->SetSprite(data.Is<Ref<Sprite>>() ? data.As<Ref<Sprite>>() : nullptr);
        return true;
    }
    if (const auto raw = thiz.As<RawImage>()) {
        raw->SetTexture(data.Is<Ref<Texture>>() ? data.As<Ref<Texture>>() : nullptr);
        return true;
    }
    if (const auto text = thiz.As<Text>()) {
        text->SetText(data.Is<std::string>() ? data.As<std::string>() : std::string());
        return true;
    }
    return false;
}

// Looks at content alone, not at whether the node is active or the colour visible. A text holding
// one space counts as valid.
bool IsValid(Widget thiz) {
    if (!thiz) return false;
    if (const auto image = thiz.As<Image>()) return bool(image->GetSprite());
    if (const auto raw = thiz.As<RawImage>()) return bool(raw->GetTexture());
    if (const auto text = thiz.As<Text>()) return !text->GetText().empty();
    return false;
}

void CopyText(Text& t, const Text& sample) {
    t.SetText(sample.GetText());
    t.SetFontStyle(sample.GetFontStyle());
    t.SetFontSize(sample.FontSize());
    t.SetLineSpacing(sample.LineSpacing());
    t.SetRichText(sample.IsRichText());
    t.SetAlignment(sample.Alignment());
    t.SetHorizontalOverflow(sample.GetHorizontalOverflow());
    t.SetVerticalOverflow(sample.GetVerticalOverflow());
    t.SetBestFit(sample.IsBestFit());
    // The size limits matter only with best fit on; otherwise the target keeps its own.
    if (sample.IsBestFit()) {
        t.SetBestFitMinSize(sample.BestFitMinSize());
        t.SetBestFitMaxSize(sample.BestFitMaxSize());
    }
    t.SetColor(sample.GetColor());
    t.SetRaycastTarget(sample.IsRaycastTarget());
}

}
