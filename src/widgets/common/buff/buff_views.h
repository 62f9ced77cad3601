#pragma once

#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Animator;
class HorizontalLayoutGroup;
class Image;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::Model::Service::Content::CdnHelper {
class CdnSprite;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
class DynamicTextSizer;
}

namespace Program::View::Content::Buff {

using CdnSprite = Model::Service::Content::CdnHelper::CdnSprite;

/// A compact buff badge beside the heroine: an icon, the value, and a cover once it has expired.
class BuffViewSimple : public BaseView {
    COMPONENT(BuffViewSimple, BaseView);

public:
    static constexpr int BuffMaxCountInChar = 4;
    static constexpr const char* prefabPath = "prefab/Content/Buff/BuffViewSimple";

    struct Data {
        Ref<CdnSprite> cdnSprite;
        bool bgSpecial = false;
        bool expired = false;
        UILocale::Data value = UILocale::Data::Empty();

        void Close() { cdnSprite = nullptr; }
    };

    static Handle<BuffViewSimple> CreateBuff(const Handle<Engine::Node>& parent, bool flag = false);
    /// Nothing hides the badge.
    void Refresh(const Data* data);

    void OnDestroy() override;

private:
    Handle<::Extension::Lumo3D::UI::IndexedImage> bg;
    Handle<Extensions::CdnSpriteComponent> icon;
    Handle<UILocale> text;
    Handle<Engine::Image> cover;
    Handle<UILocale> coverText;
};

/// A buff row: icon, name, value and time left, a cover when it is locked or has run out, a normal and a special
/// look. With nothing it is an empty slot.
class BuffViewDetail : public BaseView {
    COMPONENT(BuffViewDetail, BaseView);

public:
    static constexpr const char* prefabPath = "prefab/Content/Buff/BuffViewDetail";

    struct Data {
        Ref<CdnSprite> cdnSprite;
        bool special = false;
        UILocale::Data value = UILocale::Data::Empty();
        UILocale::Data name = UILocale::Data::Empty();
        UILocale::Data time = UILocale::Data::Empty();
        bool expired = false;
        bool locked = false;

        void Close() { cdnSprite = nullptr; }
    };

    static Handle<BuffViewDetail> CreateBuff(const Handle<Engine::Node>& parent, bool flag = false);
    void Refresh(const Data* data);
    /// Called again as the time left changes, so an expired buff gets its cover then.
    void RefreshTimeText(const Data& data);

    void OnDestroy() override;

private:
    Handle<Engine::Node> goPanel;
    Handle<Engine::Node> goDisableCover;
    Handle<::Extension::Lumo3D::UI::IndexedImage> bg;
    Handle<Extensions::CdnSpriteComponent> icon;
    Handle<Extensions::DynamicTextSizer> textSizer;
    Handle<UILocale> textName;
    Handle<UILocale> textTime;
    Handle<UILocale> textValue1;
    Handle<UILocale> textValue2;
};

/// A strip with a discount's rate and the cost before and after it, which slides in and out.
class BuffDiscountInfoView : public BaseView {
    COMPONENT(BuffDiscountInfoView, BaseView);

public:
    void SetView(int rate, int originCost, int discountedCost);
    void PlayAnim(bool isIn);

    void OnEnable() override;
    void OnDestroy() override;

private:
    /// The pill's width: its paddings, its spacing, the description and the mark.
    void FitGroup();

    Handle<Engine::Animator> anim;
    Handle<Engine::HorizontalLayoutGroup> group;
    Handle<RectTransform> groupRect;
    Handle<RectTransform> iconRect;
    Handle<UILocale> descLocale;
    Handle<Extensions::DynamicTextSizer> sizer;
    Handle<Engine::Text> originCostText;
    Handle<Engine::Text> discountedCostText;
};

}
