#pragma once

#include "popup/base/base_pop_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class RectTransform;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
class NumberBox_NUVO;
}

namespace Program::Model::Service::Content::CdnHelper {
class CdnSprite;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Pop::Content::TrophyReward {

/// A reward's picture, its quantity when there is more than one, and its name.
class RewardInfoView : public BaseView {
    COMPONENT(RewardInfoView, BaseView);

public:
    struct ViewData {
        Ref<Model::Service::Content::CdnHelper::CdnSprite> Thumbnail;
        uint32_t Quantity = 0;
        UILocale::Data Locale = UILocale::Data::Empty();
    };

    void OnDestroy() override;
    void SetView(const ViewData& data);

private:
    Handle<Extensions::CdnSpriteComponent> thumbnail;
    Handle<Extension::Lumo3D::UI::NumberBox_NUVO> boxQuantity;
    Handle<UILocale> locale;
};

/// The next reward to take, large; or the panel that says the whole track is taken.
class MainRewardInfoView : public BaseView {
    COMPONENT(MainRewardInfoView, BaseView);

public:
    enum class Event { Touch_Detail };
    struct ViewData {
        RewardInfoView::ViewData InfoData;
        bool IsAllCleared = false;
        bool scaleUp = false;
        bool HasDetail = false;
    };
    static constexpr float ScaleUp = 1.4f;

    void OnCreate() override;
    void OnDestroy() override;
    void SetView(const ViewData& data);

private:
    Handle<RewardInfoView> infoView;
    Handle<Engine::RectTransform> thumbnail;
    Handle<Engine::Button> buttonDetail;
    Handle<Engine::Node> panelAllCleared;
};

/// A step's reward in its frame, checked once taken.
class SlotView : public BaseView {
    COMPONENT(SlotView, BaseView);

public:
    struct ViewData {
        RewardInfoView::ViewData InfoData;
        bool IsCleared = false;
    };

    void OnDestroy() override;
    void SetView(const ViewData& data);

private:
    Handle<RewardInfoView> infoView;
    Handle<Engine::Node> frameDefault;
    Handle<Engine::Node> frameCleared;
    Handle<Engine::Node> frameClearedCover;
    Handle<Engine::Node> checkMark;
};

/// One step of the gauge: its point, the trophies it needs, and its reward; the step to take next shows a spike.
class StepView : public BaseView {
    COMPONENT(StepView, BaseView);

public:
    struct ViewData {
        RewardInfoView::ViewData InfoData;
        int32_t Value = 0;
        bool IsFocusing = false;
        bool IsCleared = false;
    };

    void OnDestroy() override;
    void SetView(const ViewData& data);

private:
    Handle<Extension::Lumo3D::UI::IndexedImage> point;
    Handle<Engine::Text> textValue;
    Handle<Engine::Node> spike;
    Handle<SlotView> slotView;
};

/// The steps of one gauge level, and a bar filled by the player's trophies between the steps' marks.
class StepGaugeView : public BaseView {
    COMPONENT(StepGaugeView, BaseView);

public:
    struct ViewData {
        int32_t TrophyCount = 0;
        List<StepView::ViewData> StepDatas;
    };

    void OnCreate() override;
    void OnDestroy() override;
    void SetView(const ViewData& data);
    /// The bar's width for a total between the steps' marks; the marks are measured when the view is made.
    static float BarWidth(int32_t trophyCount, const List<int32_t>& values, const List<float>& marks);
    float GaugeWidth() const;

private:
    Handle<Engine::RectTransform> gauge;
    List<Handle<StepView>> stepList;
    float maxWidth = 0;
    List<float> stepNeedWidth;
};

}

namespace Program::View::Pop::Content {

struct TrophyRewardPopViewData : Presents::PopupController::BasePopViewData {
    TrophyReward::MainRewardInfoView::ViewData MainInfoData;
    TrophyReward::StepGaugeView::ViewData GaugeViewData;
};

/// The trophy track: the next reward in large, the steps of its gauge level and the player's trophies.
class TrophyRewardPopView : public Presents::PopupController::GenericBasePopView<TrophyRewardPopViewData> {
    COMPONENT(TrophyRewardPopView, Presents::PopupController::GenericBasePopView<TrophyRewardPopViewData>);

public:
    enum class Event { Touch_Detail };

    void OnCreate() override;
    void OnDestroy() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;
    void SetView(const TrophyRewardPopViewData& data);

private:
    Handle<TrophyReward::MainRewardInfoView> mainInfoView;
    Handle<Engine::Text> textTotalTrophyCount;
    Handle<TrophyReward::StepGaugeView> gaugeView;
};

}
