#pragma once

#include "features/cells/screens/reveal/reveal_params.h"
#include "view/base/base_view.h"

namespace Engine {
class Image;
class Sprite;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
class DynamicTextSizer;
}

namespace Program::View::Content::ObtainingItem {

class RevealStickerView;

/// A quantity with the icon of what it counts. Its row is a sizer whose first element is the icon; the row's box
/// centres icon and number, a little to the left when the icon is there.
class ResultQuantityView : public BaseView {
    COMPONENT(ResultQuantityView, BaseView);

public:
    enum class QuantityType { Normal, Ticket, Diamond, Gold, RankTicket, FashionCoupon, BonusCell };

    void SetView(int32_t quantity, QuantityType type);
    void SetView(int32_t quantity, Model::Domain::Type::CellGradeType gradeType, QuantityType type);
    /// The number shrinks for every digit past four, at most three: from 0.45 to 0.35, or to 0.31 beside an icon.
    static float Scale(bool isDefault, int32_t quantity);
    /// Where the row's box sits against its centre.
    static Vector2 AlignOffset(QuantityType type);

private:
    void SetCurrencyIcon(QuantityType type);
    void SetScale(bool isDefault, int32_t quantity);

    Handle<Extensions::DynamicTextSizer> sizer;
    /// One picture a currency, from tickets to fashion coupons.
    Handle<Extension::Lumo3D::UI::IndexedImage> currencyIcon;
    Handle<Engine::Image> bonusIcon;
    Handle<Engine::Text> quantityBox;
    List<Color> gradeColors;
};

/// One slot of a box's result: what came out and how many.
class SimpleResultView : public BaseView {
    COMPONENT(SimpleResultView, BaseView);

public:
    /// Fills the slot and keeps its contents hidden; an item whose record does not suit its kind hides the slot.
    void SetView(const Ref<ShowItem>& item);
    /// The contents show and play their appearance.
    void SetPlay();
    /// Shows a picture that is already at hand, over whatever the item gave.
    void SetPicture(const Ref<Engine::Sprite>& sprite);

private:
    Handle<Extensions::CdnSpriteComponent> image;
    Handle<RevealStickerView> sticker;
    Handle<ResultQuantityView> quantityView_Default;
    Handle<ResultQuantityView> quantityView_Additive;
    Handle<Engine::Node> contents;
};

}
