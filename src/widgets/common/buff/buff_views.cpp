/*
 * Fills the badge, the row and the discount strip from plain values handed in by the caller. The
 * two Refresh methods take a pointer that is read during the call and not kept; null means no
 * buff. The discount strip is filled by SetView and measured by FitGroup, which runs again each
 * time the strip is enabled. Parts missing from a prefab are skipped one by one, so the rest is
 * still filled.
 */
#include "widgets/common/buff/buff_views.h"

#include "content/cdn/cdn_object.h"
#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/text.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/text/dynamic_text_sizer.h"
#include "widgets/common/utility/view_utility.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Buff {

using Extensions::ViewUtility;

namespace {

void ShowNode(const Handle<Engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

// Lets ShowNode take a component that may be missing: a null component gives a null node, which
// ShowNode skips.
template <class T>
Handle<Engine::Node> NodeOf(const Handle<T>& component) {
    return component ? component->GetNode() : nullptr;
}

/// The icon shows only when there is a picture.
void ShowIcon(const Handle<Extensions::CdnSpriteComponent>& icon, const Ref<CdnSprite>& sprite) {
    if (!icon) return;
    icon->Set(sprite);
    icon->GetNode()->SetActive(static_cast<bool>(sprite));
}

}

Handle<BuffViewSimple> BuffViewSimple::CreateBuff(const Handle<Engine::Node>& parent, bool flag) {
    return ViewUtility::CreatePrefab<BuffViewSimple>(parent, prefabPath, flag);
}

// Null data switches off the node of `bg` and returns at once; the other parts keep their last
// values until the next data overwrites them.
void BuffViewSimple::Refresh(const Data* data) {
    if (!data) {
        ShowNode(NodeOf(bg), false);
        return;
    }
    // The background has two looks here: index 0 is the plain one and 1 the special one.
    if (bg) bg->ChangeIndex(data->bgSpecial ? 1 : 0);
    ShowIcon(icon, data->cdnSprite);
    if (text) text->SetDatas(data->value);
    // The cover has its own copy of the value, filled on every refresh, so both texts agree
    // whether or not the buff has expired.
    if (coverText) coverText->SetDatas(data->value);
    ShowNode(NodeOf(cover), data->expired);
    ShowNode(NodeOf(bg), true);
}

void BuffViewSimple::OnDestroy() {
    bg = nullptr;
    icon = nullptr;
    text = coverText = nullptr;
    cover = nullptr;
    Base::OnDestroy();
}

REGISTER_COMPONENT(BuffViewSimple, bg, icon, text, cover, coverText);

Handle<BuffViewDetail> BuffViewDetail::CreateBuff(const Handle<Engine::Node>& parent, bool flag) {
    return ViewUtility::CreatePrefab<BuffViewDetail>(parent, prefabPath, flag);
}

void BuffViewDetail::Refresh(const Data* data) {
    if (!data) {
        // Index 0 is the empty slot, which stays visible while the panel with the contents is
        // hidden. A buff takes 1, or 2 when special, so these indices are one higher than the
        // simple badge's.
        if (bg) bg->ChangeIndex(0);
        ShowNode(goPanel, false);
        return;
    }
    if (bg) bg->ChangeIndex(data->special ? 2 : 1);
    ShowIcon(icon, data->cdnSprite);
    // Both value texts get the same value, but one shows at a time: `textValue1` for a normal
    // buff, `textValue2` for a special one. Switching both on each refresh lets a reused row
    // change its look.
    if (textValue1) {
        textValue1->SetDatas(data->value);
        textValue1->GetNode()->SetActive(!data->special);
    }
    if (textValue2) {
        textValue2->SetDatas(data->value);
        textValue2->GetNode()->SetActive(data->special);
    }
    if (textName) textName->SetDatas(data->name);
    RefreshTimeText(*data);
    ShowNode(goPanel, true);
    ShowNode(goDisableCover, data->locked);
}

void BuffViewDetail::RefreshTimeText(const Data& data) {
    if (textTime) textTime->SetDatas(data.time);
    // Measured after the new time is set, since the size follows the text.
    if (textSizer) textSizer->UpdateTextSize();
    ShowNode(goDisableCover, data.expired || data.locked);
}

void BuffViewDetail::OnDestroy() {
    goPanel = goDisableCover = nullptr;
    bg = nullptr;
    icon = nullptr;
    textSizer = nullptr;
    textName = textTime = textValue1 = textValue2 = nullptr;
    Base::OnDestroy();
}

REGISTER_COMPONENT(BuffViewDetail, goPanel, goDisableCover, bg, icon, Optional(textSizer), textName, textTime,
                   textValue1, textValue2);

void BuffDiscountInfoView::SetView(int rate, int originCost, int discountedCost) {
    if (descLocale) {
        // The list is shared with the description's record, so the new rate shows at its next rendering. A
        // description from a template has no list yet, and gets one, or it would never show a rate at all.
        const Ref<List<UILocale::Value>>& values = descLocale->Values();
        // An empty list is replaced like a missing one, because slot 0 must exist before it can be
        // written. In a filled list only slot 0, the rate, changes and later values stay.
        if (values && values->Count() > 0) {
            (*values)[0] = UILocale::Value(std::to_string(rate));
        } else {
            descLocale->SetValues(MakeRef<List<UILocale::Value>>(List<UILocale::Value>{UILocale::Value(std::to_string(rate))}));
        }
    }
    if (originCostText) originCostText->SetText(std::to_string(originCost));
    if (discountedCostText) discountedCostText->SetText(std::to_string(discountedCost));
    FitGroup();
}

void BuffDiscountInfoView::OnEnable() {
    Base::OnEnable();
    // Texts set while the strip was hidden measure again once they show, so that the rate fits its pill.
    FitGroup();
}

// Adds up the width from its parts and keeps the height. With paddings of 10 and 10, a spacing of
// 6, a description 80 wide and a mark 24 wide, the pill becomes 20 + 6 + 80 + 24 = 130. A missing
// description sizer or mark adds nothing, though the spacing still counts.
void BuffDiscountInfoView::FitGroup() {
    // Comes first, because the description's width is read from the sizer's rectangle below.
    if (sizer) sizer->UpdateTextSize();
    if (group && groupRect) {
        const Engine::Padding& padding = group->GetPadding();
        float width = static_cast<float>(padding.left + padding.right) + group->Spacing();
        if (sizer) width += sizer->CachedRectTransform()->LocalRect().width;
        if (iconRect) width += iconRect->LocalRect().width;
        groupRect->SetSizeDelta({width, groupRect->SizeDelta().y});
    }
}

// Fires the animator's "In" or "Out" trigger, so the controller must have triggers of exactly
// these names. A strip without an animator does nothing.
void BuffDiscountInfoView::PlayAnim(bool isIn) {
    if (!anim) return;
    anim->SetTrigger(isIn ? "In" : "Out");
}

void BuffDiscountInfoView::OnDestroy() {
    anim = nullptr;
    group = nullptr;
    groupRect = iconRect = nullptr;
    descLocale = nullptr;
    sizer = nullptr;
    originCostText = discountedCostText = nullptr;
    Base::OnDestroy();
}

REGISTER_COMPONENT(BuffDiscountInfoView, Optional(anim), group, groupRect, iconRect, descLocale, Optional(sizer),
                   originCostText, discountedCostText);

}
