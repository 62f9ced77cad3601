#pragma once

#include "content/domain/type/event_box_item_type.h"
#include "content/domain/type/item_types.h"
#include "features/cells/screens/reveal/reveal_params.h"
#include "runtime/time/date_time.h"
#include "view/base/base_view.h"

namespace Engine {
class Animator;
class ClipPlayer;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::ObtainingItem {

class RevealStickerView;

/// One content of a pack: a cell's card, a picture or the icon of its kind, its name and how many.
class SlotInfoView : public BaseView {
    COMPONENT(SlotInfoView, BaseView);

public:
    enum class Event { Touch };

    struct ViewData {
        int64_t Code = -1;
        Model::Domain::Type::EventBoxItemType Type{};
        UILocale::Data Locale = UILocale::Data::Empty();
        CdnSpriteRef Sprite;
        Ref<CellViewData> CellData;
        int32_t Quantity = 0;
    };

    void OnCreate() override;
    /// Without data, or with nothing in it, the slot hides.
    void SetView(const ViewData* data);

private:
    Handle<Engine::Button> button;
    Handle<Extensions::CdnSpriteComponent> image;
    Handle<::Extension::Lumo3D::UI::IndexedImage> typeIcon;
    Handle<RevealStickerView> sticker;
    Handle<Engine::Text> quantityText;
    Handle<UILocale> locale;
    int64_t code = -1;
};

/// A sticker pack as its info shows it: picture, name, kind and chapter, the contents, the gold, and for an owned box
/// its lock time or countdown with the speed-up buff. It shows what it is given and reads nothing itself.
class MainInfoView : public BaseView {
    COMPONENT(MainInfoView, BaseView);

public:
    enum class Event { Touch_Slot };

    struct ViewData {
        bool IsParcelBox = false;
        bool IsOnlyInfo = false;
        bool IsUnpackable = false;
        bool IsOpenable = false;
        bool HasDesc = false;
        bool HasBuffOpenTimeAccel = false;
        bool Has2Row = false;
        float BuffAccelValue = 0;
        CdnSpriteRef CdnSprite;
        UILocale::Data LocaleKind = UILocale::Data::Empty();
        UILocale::Data LocaleName = UILocale::Data::Empty();
        UILocale::Data LocaleChpater{true, 1, {}};
        UILocale::Data LocaleDesc{true, 1, {}};
        DateTime ExpiredAt = DateTime::MinValue;
        int32_t LockMinutes = 0;
        List<SlotInfoView::ViewData> CardInfos;
        int32_t Gold = 0;
        UILocale::Data LocaleBuffTitle = UILocale::Data::Empty();
        UILocale::Data LocaleBuffDesc = UILocale::Data::Empty();
    };

    static constexpr const char* Timer = "Timer";

    void OnCreate() override;
    void OnDestroy() override;
    void SetView(const ViewData& data);
    void SetBuffAccel(const ViewData& data);
    void UpdateTimer(DateTime expiredAt);
    void UpdateTimer() { UpdateTimer(expiredAt); }
    void SetOpenable();
    bool Updatable() const { return updatable; }

private:
    void PlayTimer(bool rewind);
    void StopTimer(bool rewind);

    Handle<Extensions::CdnSpriteComponent> packImage;
    Handle<Engine::Node> frame;
    Handle<Engine::Node> PanelCard;
    Handle<Engine::Node> panelDesc;
    Handle<UILocale> localeDesc;
    Handle<Engine::Node> panelDefault;
    List<Handle<SlotInfoView>> defaultCardViews;
    Handle<Engine::Node> panelMuch;
    List<Handle<SlotInfoView>> muchCardViews;
    Handle<Engine::Node> panelGold;
    Handle<Engine::Text> gold;
    Handle<UILocale> localeName;
    Handle<UILocale> localeChapter;
    Handle<UILocale> localeKind;
    Handle<Engine::Node> panelTimer;
    Handle<UILocale> localeTimer;
    Handle<Engine::ClipPlayer> animTimer;
    Handle<Engine::Node> buffInfo;
    Handle<Engine::Animator> animBuff;
    Handle<UILocale> localeBuffTitle;
    Handle<UILocale> localeBuffDesc;

    DateTime expiredAt = DateTime::MinValue;
    bool updatable = false;
};

}
