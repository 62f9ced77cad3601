#pragma once

#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
}
namespace Program::Model::Service::Content::CdnHelper {
class CdnSprite;
}
namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::Ranking {

/// A cell sticker earned by a season: its picture and name, with a button to look at the cell and one to take it.
class StickerRewardView : public BaseView {
    COMPONENT(StickerRewardView, BaseView);

public:
    enum class Event { Touch_Sticker_PreView, Touch_Sticker_OK };

    /// Fills what the template has of the three and shows the view.
    void Init(const UILocale::Data& titleText, Ref<Model::Service::Content::CdnHelper::CdnSprite> icon,
              const UILocale::Data& nameText);

    void OnCreate() override;
    void OnDestroy() override;

private:
    Handle<UILocale> title;
    Handle<Extensions::CdnSpriteComponent> rewardIcon;
    Handle<UILocale> rewardName;
    Handle<Engine::Button> previewButton;
    Handle<Engine::Button> okButton;
};

}
