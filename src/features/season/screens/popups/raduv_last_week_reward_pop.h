#pragma once

#include "content/cdn/cdn_object.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "view/text/ui_locale.h"
#include "widgets/common/content/reward_item_view.h"

namespace Engine {
class Button;
class Text;
}

namespace Program::Model::Service::Content {
class RaduvSeason;
}

namespace Program::View::Content::Common {
class MultiLayerableRewardFrameView;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Pop::Content::Raduv {

/// An artist's name on one box, or with its gloss on a box of two lines.
struct ArtistNameBox {
    Handle<Engine::Node> boxGo;
    Handle<Engine::Text> nameMain;
    Handle<Engine::Text> nameSub;
    STRUCT_FIELDS(boxGo, nameMain, Optional(nameSub));
};

struct RaduvLastWeekRewardPopViewData : Presents::PopupController::BasePopViewData {
    std::string musicName;
    std::string artistNameMain;
    std::string artistNameSub;
    double rank = -1;
    int32_t point = 0;
    Ref<Model::Service::Content::CdnHelper::CdnSprite> artistIcon;
    List<std::optional<View::Content::Common::RewardItemView::ViewData>> rewardViewDatas;

    void Close() override {
        artistIcon = nullptr;
        rewardViewDatas.Clear();
    }
};

/// A finished streaming day: the song the player supported, the final place and points, and what they earned.
class RaduvLastWeekRewardPopView
    : public Presents::PopupController::GenericBasePopView<RaduvLastWeekRewardPopViewData> {
    COMPONENT(RaduvLastWeekRewardPopView,
              Presents::PopupController::GenericBasePopView<RaduvLastWeekRewardPopViewData>);

public:
    enum class Event { Touch_RewardSlot, Touch_Ok };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<Engine::Text> musicText;
    ArtistNameBox artistNameBox;
    ArtistNameBox artistNameSubBox;
    Handle<Engine::Text> rankText;
    Handle<Engine::Text> pointText;
    Handle<View::Extensions::CdnSpriteComponent> artistIcon;
    Handle<View::Content::Common::MultiLayerableRewardFrameView> rewardFrameView;
    Handle<Engine::Button> okButton;
};

}

namespace Program::Presents::PopupController {

class RaduvLastWeekRewardPopInstance
    : public GenericBasePop<View::Pop::Content::Raduv::RaduvLastWeekRewardPopView,
                            View::Pop::Content::Raduv::RaduvLastWeekRewardPopViewData> {
public:
    using Data = View::Pop::Content::Raduv::RaduvLastWeekRewardPopViewData;

    /// Settles the oldest finished day and shows it.
    void StartSettling();
    /// -1, or the code of what the season lacks.
    static int32_t FillViewData(Data& data, const Ref<Model::Service::Content::RaduvSeason>& season);

protected:
    std::string TemplatePath() const override { return "season/popup/raduv_last_week_reward_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;

private:
    Task Settle();

    TaskHandle settling;
};

/// Shown only after a finished day has been settled: the streaming page asks once a load.
class RaduvLastWeekRewardPop : public DynamicPop<RaduvLastWeekRewardPopInstance> {
public:
    static void HasShow();
    /// Not allowed: the popup shows only what it settled itself.
    static bool Show(bool useImmediateClose = false, bool foremost = false, bool delayAlloc = false);
};

}
