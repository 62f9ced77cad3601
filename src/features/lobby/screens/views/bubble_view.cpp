/*
 * Shows a speech bubble for a fixed time. SetView fills in the text and picture, has SetBubble fit
 * the frame to the measured text, then calls Play, which replaces a running Direct task with a new
 * one. The line heights taken in OnCreate are the scale SetBubble works on. isActive, kept by
 * OnEnable and OnDisable, tells Direct whether it may use the clips.
 */
#include "features/lobby/screens/views/bubble_view.h"

#include "engine/animation/animator.h"
#include "engine/math/scalar.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Lobby {

using Extension::Lumo3D::CoroutineTaskManager;

REGISTER_COMPONENT(BubbleView, Optional(anim), frameTrans, frame, localeTrans, locale, cellIcon, cellImage,
                   iconContents, anchorTrans, anchorGroup, mineHeight, mineHeight_HasIcon, maxHeight,
                   maxHeight_HasIcon, textOffsetRight, textOffsetRight_HasIcon, bubbleAnchorY_Min, bubbleAnchorY_Max);

int BubbleView::FrameIndexOf(const ViewData& data) {
    if (data.contentType != ContentType::None) return 2;
    return data.imageCell ? 1 : 0;
}

void BubbleView::OnCreate() {
    Base::OnCreate();
    // The text's own heights of one line and of four, against which a text's height picks the frame's.
    if (const Handle<Engine::Text>& text = locale->Target()) {
        text->SetText("9");
        height_1Line = text->PreferredHeight();
        text->SetText("9\n9\n9\n9");
        height_4Line = text->PreferredHeight();
        text->SetText("");
    }
    SetShown(false);
}

void BubbleView::OnEnable() {
    Base::OnEnable();
    isActive = true;
}

void BubbleView::OnDisable() {
    isActive = false;
    Base::OnDisable();
}

void BubbleView::OnDestroy() {
    // The manager runs Direct and OnDisable leaves it going, so it must be removed here, or it
    // would go on using a destroyed view.
    CoroutineTaskManager::RemoveTask(direct);
    direct = nullptr;
    Base::OnDestroy();
}

void BubbleView::SetView(const ViewData& data) {
    const int frameIndex = FrameIndexOf(data);
    locale->SetDatas(data.locale);
    frame->SetIndex(frameIndex);
    // With a menu icon as well, the picture is still set, but cellIcon stays hidden because the
    // index is 2.
    if (data.imageCell) cellImage->Set(data.imageCell);
    if (data.contentType != ContentType::None) iconContents->SetIndex(static_cast<int>(data.contentType));
    // Must follow SetDatas, since it measures the text.
    SetBubble(frameIndex != 0);
    cellIcon->SetActive(frameIndex == 1);
    iconContents->GetNode()->SetActive(frameIndex == 2);
    Play();
}

void BubbleView::SetBubble(bool hasIcon) {
    const float minH = hasIcon ? mineHeight_HasIcon : mineHeight;
    const float maxH = hasIcon ? maxHeight_HasIcon : maxHeight;
    const float inset = hasIcon ? textOffsetRight_HasIcon : textOffsetRight;
    const Handle<Engine::Text>& text = locale->Target();
    if (text) text->SetAlignment(hasIcon ? Engine::TextAnchor::UpperLeft : Engine::TextAnchor::UpperCenter);
    localeTrans->SetOffsetMax({-inset, localeTrans->OffsetMax().y});

    auto place = [this](float height, float y) {
        frameTrans->SetSizeDelta({frameTrans->SizeDelta().x, height});
        frameTrans->SetAnchoredPosition({frameTrans->AnchoredPosition().x, y});
    };
    place(minH, bubbleAnchorY_Min);
    const float h = text ? text->PreferredHeight() : 0;
    // With an icon, a text that fits the smallest frame keeps it: by default 268 / 318 is about
    // 0.84, so y is near -9.3.
    if (hasIcon && h < height_4Line) {
        place(minH, Math::Lerp(bubbleAnchorY_Min, bubbleAnchorY_Max, minH / maxHeight_HasIcon));
        if (h <= localeTrans->Size().y) return;
    }
    // Both heights stay 0 when OnCreate finds no text; t is then 0 and nothing is divided by zero.
    const float span = height_4Line - height_1Line;
    const float t = span > 0 ? (h - height_1Line) / span : 0;
    // By default, without an icon, a text halfway between the two heights gives t = 0.5, a height
    // of 241 and y near -8.3.
    const float height = Math::Lerp(minH, maxH, t);
    place(height, Math::Lerp(bubbleAnchorY_Min, bubbleAnchorY_Max, height / maxH));
}

// x carries the height, y the vertical position.
Vector2 BubbleView::FrameLayout() const { return {frameTrans->SizeDelta().y, frameTrans->AnchoredPosition().y}; }

void BubbleView::Play() {
    CoroutineTaskManager::RemoveTask(direct);
    direct = CoroutineTaskManager::AddTask(Direct());
}

void BubbleView::SetShown(bool shown) {
    const float value = shown ? 1.0f : 0.0f;
    anchorTrans->SetLocalScale({value, value, value});
    anchorGroup->SetAlpha(value);
}

Task BubbleView::Direct() {
    // A disabled bubble plays no clip, so it is put in place and taken away directly; it still goes after its time.
    if (anim && isActive) anim->SetTrigger("In");
    co_await Seconds(TransitionSeconds);
    if (!isActive || !anim) SetShown(true);
    co_await Seconds(ShowSeconds - TransitionSeconds);
    // isActive is read afresh after the waits, as it may have changed meanwhile. With clips, Out
    // starts at 5 s and the task ends at 5.55 s.
    if (isActive && anim) {
        anim->SetTrigger("Out");
        co_await Seconds(TransitionSeconds);
    }
    SetShown(false);
    direct = nullptr;
}

}
