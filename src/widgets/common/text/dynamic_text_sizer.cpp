/*
 * Fits rectangles to the preferred size of their texts. UpdateTextSize makes one pass over the
 * pairs, resizing the texts and adding up the totals, then sizes its own rectangle and has the box
 * align the pieces. ResizeByText does the same for a single text and another rectangle.
 */
#include "widgets/common/text/dynamic_text_sizer.h"

#include "engine/ui/text.h"
#include "widgets/toolkit/layout/rect_box.h"

namespace Program::View::Extensions {

void DynamicTextSizer::UpdateTextSize() {
    float totalWidth = 0, totalHeight = 0;
    for (int i = 0; i < pairList.Count(); ++i) {
        // A pair without a flag counts as hidden, so `useElem` must be as long as the pair list
        // for all of them to show.
        if (!useElem.GetOrDefault(i, false)) continue;
        const TextPair& pair = pairList[i];
        if (!pair.trans) continue;
        const Vector2 current = pair.trans->SizeDelta();
        const Vector3 scale = pair.trans->LocalScale();
        if (!pair.text) {
            // A piece without a text keeps its size and adds to the width alone.
            totalWidth += current.x * scale.x;
            continue;
        }
        float width = current.x, height = current.y;
        if (!fixedWidth) {
            width = pair.text->PreferredWidth() + marginSpace;
            // The size that is set is unscaled, while the total takes the space on screen: a
            // preferred width of 100 with margin 1.5 and scale 0.5 sets 101.5 and adds 50.75.
            totalWidth += width * scale.x;
        }
        if (!fixedHeight) {
            height = pair.text->PreferredHeight() + marginSpace;
            totalHeight += height * scale.y;
        }
        pair.trans->SetSizeDelta({width, height});
    }
    if (rectBox) {
        for (int i = 0; i < useElem.Count(); ++i) rectBox->SetElemState(i, useElem[i]);
        if (pairList.Count() > 1) {
            // Every pair counts, shown or not.
            const float gaps = rectBox->Spacing() * static_cast<float>(pairList.Count() - 1);
            (rectBox->IsHorizontal() ? totalWidth : totalHeight) += gaps;
        }
    }
    if (const Handle<RectTransform> own = CachedRectTransform()) {
        const Vector2 size = own->SizeDelta();
        own->SetSizeDelta({fixedWidth ? size.x : totalWidth, fixedHeight ? size.y : totalHeight});
    }
    // Comes last, when the flags, the pieces and the own rectangle all have their new values.
    if (rectBox) rectBox->UpdateAlignment();
}

void DynamicTextSizer::OnDestroy() {
    for (TextPair& pair : pairList) pair.Close();
    pairList.Clear();
    useElem.Clear();
    rectBox = nullptr;
    Base::OnDestroy();
}

void ResizeByText::UpdateSize() {
    if (!source || !target || (!changeHorizontal && !changeVertical)) return;
    // Both lengths are measured before the resize, so the new width cannot alter the height used
    // here.
    const Vector2 preferred{source->PreferredWidth(), source->PreferredHeight()};
    const Vector2 current = target->SizeDelta();
    target->SetSizeDelta({changeHorizontal ? baseSize.x + preferred.x : current.x,
                          changeVertical ? baseSize.y + preferred.y : current.y});
}

REGISTER_COMPONENT(DynamicTextSizer, fixedWidth, fixedHeight, Named("pair", pairList), marginSpace, useElem,
                   Optional(rectBox));
REGISTER_COMPONENT(ResizeByText, source, target, baseSize, changeHorizontal, changeVertical);

}
