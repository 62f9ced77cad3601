#pragma once

#include "content/cdn/cdn_object.h"
#include "features/dressroom/model/bubble.h"
#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Animator;
class CanvasGroup;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::Lobby {

/// The heroine's speech bubble: a text, with a cell's picture or a menu's icon beside it. It grows with its text from
/// one line to four, comes in, stays five seconds and goes.
class BubbleView : public BaseView {
    COMPONENT(BubbleView, BaseView);

public:
    using ContentType = Model::Service::Content::Bubble::ContentType;

    struct ViewData {
        UILocale::Data locale;
        Ref<Model::Service::Content::CdnHelper::CdnSprite> imageCell;
        ContentType contentType = ContentType::None;
        /// The heroine's face while she speaks; -1 for her own.
        int32_t faceType = -1;
    };

    static constexpr float ShowSeconds = 5;
    static constexpr float TransitionSeconds = 0.55f;

    /// Frame 2 with a menu's icon, else 1 with a cell's picture, else 0.
    static int FrameIndexOf(const ViewData& data);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetView(const ViewData& data);
    /// Sizes the frame to the text: from the one-line height to the four-line one, moving it down as it grows.
    void SetBubble(bool hasIcon);
    /// Starts the bubble again from its entrance.
    void Play();
    bool IsShowing() const { return static_cast<bool>(direct); }
    /// Whatever the text, the frame's height and vertical position as the layout left them.
    Vector2 FrameLayout() const;

private:
    Task Direct();
    void SetShown(bool shown);

    Handle<Engine::Animator> anim;
    Handle<RectTransform> frameTrans;
    Handle<Extension::Lumo3D::UI::IndexedImage> frame;
    Handle<RectTransform> localeTrans;
    Handle<UILocale> locale;
    Handle<Engine::Node> cellIcon;
    Handle<Extensions::CdnSpriteComponent> cellImage;
    Handle<Extension::Lumo3D::UI::IndexedImage> iconContents;
    Handle<RectTransform> anchorTrans;
    Handle<Engine::CanvasGroup> anchorGroup;
    float mineHeight = 164;
    float mineHeight_HasIcon = 268;
    float maxHeight = 318;
    float maxHeight_HasIcon = 318;
    float textOffsetRight = 37;
    float textOffsetRight_HasIcon = 123.5f;
    float bubbleAnchorY_Min = 0;
    float bubbleAnchorY_Max = -11;
    float height_1Line = 0;
    float height_4Line = 0;
    bool isActive = false;
    TaskHandle direct;
};

}
