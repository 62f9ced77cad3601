#pragma once

#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class Text;
}

namespace Program::Model::Service::Content::CdnHelper {
class CdnSprite;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::Common {

/// One reward in a list of rewards: its picture, its name and "x{0}" with the quantity. A touch reports the item's
/// code.
class RewardItemView : public BaseView {
    COMPONENT(RewardItemView, BaseView);

public:
    enum class Event { Touch };

    struct ViewData {
        int64_t Code = -1;
        Ref<Model::Service::Content::CdnHelper::CdnSprite> Icon;
        int32_t Quantity = 0;
        UILocale::Data Locale;
    };

    /// Shows the reward and activates the slot.
    void SetView(const ViewData& data);
    int64_t Code() const { return code; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    Handle<Engine::Button> button;
    Handle<Extensions::CdnSpriteComponent> icon;
    Handle<Engine::Text> quantity;
    Handle<UILocale> locale;
    int64_t code = -1;
};

}
