#pragma once

#include <optional>

#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class CanvasGroup;
class ClipPlayer;
class RectTransform;
}

namespace Extension::Lumo3D::UI {
class NumberBox_NUVO;
}

namespace Program::Model::Service::Content::CdnHelper {
class CdnSprite;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::StoryResult {

/// One reward: its picture and name, and its quantity, counted up, rounding up, as it comes in.
class RewardSlotView : public BaseView {
    COMPONENT(RewardSlotView, BaseView);

public:
    struct ViewData {
        Ref<Model::Service::Content::CdnHelper::CdnSprite> CdnSprite;
        UILocale::Data Locale = UILocale::Data::Empty();
        uint32_t Value = 0;
    };

    void OnCreate() override;
    void OnDestroy() override;
    /// No data hides the slot.
    void SetView(const std::optional<ViewData>& data);
    void Play();
    bool IsPlaying() const { return static_cast<bool>(direct); }
    bool Valid() const { return valid; }
    uint32_t ShownValue() const;

private:
    Task Direct();

    Handle<Engine::Node> contents;
    Handle<Engine::ClipPlayer> anim;
    Handle<Extensions::CdnSpriteComponent> cdnSprite;
    Handle<UILocale> locale;
    Handle<Extension::Lumo3D::UI::NumberBox_NUVO> box;
    Handle<Engine::CanvasGroup> groupBox;
    bool valid = false;
    uint32_t value = 0;
    TaskHandle direct;
};

/// Up to three rewards: the cell pack won, the gold and the fashion coupons; without a pack a notice says so.
class RewardView : public BaseView {
    COMPONENT(RewardView, BaseView);

public:
    struct ViewData {
        /// Three entries: the pack, the gold and the coupons; a missing one has no slot.
        List<std::optional<RewardSlotView::ViewData>> Datas;
        UILocale::Data Locale{true, 3, nullptr};
    };

    void OnCreate() override;
    void OnDestroy() override;
    void SetView(const ViewData& data);
    void Play();
    bool IsPlaying() const { return static_cast<bool>(direct); }
    bool FullPack() const { return fullPack; }

private:
    Task Direct();

    Handle<Engine::RectTransform> layout;
    List<Handle<RewardSlotView>> slots;
    Handle<Engine::Node> fx_Open;
    Handle<Engine::Node> get;
    Handle<UILocale> label;
    bool fullPack = false;
    TaskHandle direct;
};

}
