#pragma once

#include "view/base/base_view.h"

namespace Engine {
class Text;
}

namespace Extension::Lumo3D::UI {
class NumberBox_NUVO;
}

namespace Program::Model::Service::Content::CdnHelper {
class CdnSprite;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
class DynamicTextSizer;
}

namespace Program::View::Content::Shop {

/// A currency good on offer: its picture, the quantity and the bonus that comes with it.
class CurrencyInfoView : public BaseView {
    COMPONENT(CurrencyInfoView, BaseView);

public:
    struct ViewData : Object {
        Ref<Model::Service::Content::CdnHelper::CdnSprite> Currency;
        int32_t QuantityMain = 0;
        int32_t QuantityBonus = 0;
    };

    /// Nothing for none; the bonus shows only above 0.
    void SetView(const Ref<ViewData>& data);

private:
    Handle<Extensions::CdnSpriteComponent> image;
    Handle<Extensions::DynamicTextSizer> sizer;
    Handle<Engine::Text> textMain;
    Handle<Engine::Text> textBonus;
};

/// A daily currency slot on offer: its picture and how much of it.
class DailyCurrencyInfoView : public BaseView {
    COMPONENT(DailyCurrencyInfoView, BaseView);

public:
    struct ViewData : Object {
        Ref<Model::Service::Content::CdnHelper::CdnSprite> Currency;
        int32_t Quantity = 0;
    };

    /// Nothing for none.
    void SetView(const Ref<ViewData>& data);

private:
    Handle<Extensions::CdnSpriteComponent> image;
    Handle<::Extension::Lumo3D::UI::NumberBox_NUVO> quantityBox;
};

}
