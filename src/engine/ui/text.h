#pragma once

#include "engine/render/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout_source.h"

namespace Engine {

enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

/// Draws a text. It can be measured at any time, in a template too.
class Text : public Graphic, public LayoutSource {
    COMPONENT(Text, Graphic);

public:
    const std::string& GetText() const { return text; }
    virtual void SetText(std::string_view value);

    /// The default font when it has none.
    const Ref<Font>& GetFont() const { return font ? font : Font::Default(); }
    void SetFont(const Ref<Font>& value) { ChangeAll(font, value); }
    int FontSize() const { return fontSize; }
    void SetFontSize(int value) { ChangeAll(fontSize, value); }
    FontStyle GetFontStyle() const { return fontStyle; }
    void SetFontStyle(FontStyle value) { ChangeAll(fontStyle, value); }
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value) { ChangeAll(lineSpacing, value); }
    /// Switch it off for whatever a player wrote.
    bool IsRichText() const { return richText; }
    void SetRichText(bool value) { ChangeAll(richText, value); }
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { Change(alignment, value); }
    HorizontalOverflow GetHorizontalOverflow() const { return horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalOverflow value) { ChangeAll(horizontalOverflow, value); }
    VerticalOverflow GetVerticalOverflow() const { return verticalOverflow; }
    void SetVerticalOverflow(VerticalOverflow value) { Change(verticalOverflow, value); }

    /// Draws at the largest size from the least to the most at which the text fits the rectangle. A most of 0 is the
    /// font size.
    bool IsBestFit() const { return bestFit; }
    void SetBestFit(bool value) { Change(bestFit, value); }
    int BestFitMinSize() const { return minSize; }
    void SetBestFitMinSize(int value) { Change(minSize, value); }
    int BestFitMaxSize() const { return maxSize; }
    void SetBestFitMaxSize(int value) { Change(maxSize, value); }

    /// At the font size: unwrapped, and wrapped to the rectangle's width.
    float PreferredWidth() const;
    float PreferredHeight() const;
    /// Where each character and caret lies in the node's space, as of now.
    const TextLayout& CurrentLayout();

    const Ref<Texture>& MainTexture() const override;
    LayoutSizes Measure(int axis) override;
    /// Also starts drawing the glyphs that the text will need, when it is to be shown.
    void SetAllDirty() override;

protected:
    void OnPopulateMesh(Mesh& mesh) override;
    bool BuildsOnlyToDraw() const override { return true; }

private:
    /// What the layout was made from, so that a change of colour costs no new one.
    struct Inputs {
        TextStyle style;
        Rect area;
        int minSize = 0, maxSize = 0;

        bool operator==(const Inputs&) const = default;
    };

    TextStyle Style() const;
    Vector2 SizeWith(const TextStyle& style, float width) const;
    /// The style at a size that best fit chose.
    static TextStyle FittedStyle(const TextStyle& style, int size);
    int LargestFittingSize(const Inputs& inputs) const;

    std::string text;
    Ref<Font> font;
    int fontSize = 36;
    FontStyle fontStyle = FontStyle::Bold;
    float lineSpacing = 1;
    bool richText = true;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
    bool bestFit = false;
    int minSize = 16;
    int maxSize = 0;

    TextLayout layout;
    std::string laidOutText;
    Inputs laidOutInputs;
};

}
