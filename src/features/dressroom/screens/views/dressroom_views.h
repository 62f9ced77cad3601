#pragma once

#include <array>

#include "content/domain/type/clothes_types.h"
#include "foundation/math/point2.h"
#include "runtime/task.h"
#include "view/base/base_view.h"
#include "view/base/present_view.h"
#include "view/text/ui_locale.h"
#include "widgets/common/buff/buff_views.h"

namespace Engine {
class Button;
class RectTransform;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
class RectBox;
}

namespace Program::View::Content::Character {
class CharacterNuvoView;
}

namespace Program::View::Tutorial {
class TutorialSequencer;
}

namespace Program::View::Extensions {
class BubbleButton;
class ResizeByText;
class TouchReactor;
}

namespace Program::View::Content::Dressroom::ListView {
class ListViewClothes;
}

namespace Program::View::Content::Dressroom {

/// The heroine in the middle of the dress room, her change effects, the buttons around her, and in mission mode the
/// panel of the stage's dress conditions with their ticks.
class MainView : public BaseView {
    COMPONENT(MainView, BaseView);

public:
    enum class Event {
        ClickButtonUndo,
        ClickButtonOK,
        ClickButtonClothesSlot,
        ClickButtonFashionMall,
        ClickButtonViewMode,
        ClickButtonShareClothesSlotToCommunity,
        ResetWearing,
    };

    /// One row of dress conditions. Record n carries the n-th condition of each kind, so one record may hold a
    /// piece, a style and a hash tag of three different missions; the body-part fields travel along unshown.
    struct MissionParam {
        bool conditionClothes = false;
        UILocale::Data localeClothesName = UILocale::Data::Empty();
        bool checkClothes = false;
        bool conditionNotDefaultParts = false;
        Model::Domain::Type::ClothesPartsType parts = Model::Domain::Type::ClothesPartsType::Top;
        bool checkParts = false;
        bool conditionStyle = false;
        Model::Domain::Type::ClothesStyleType style = Model::Domain::Type::ClothesStyleType::Ordinary;
        UILocale::Data localeStyle = UILocale::Data::Empty();
        bool checkStyle = false;
        bool conditionHashTag = false;
        UILocale::Data localeHashTag = UILocale::Data::Empty();
        bool checkHashTag = false;
    };
    static constexpr int MissionRows = 3;

    /// A release sooner than this is a tap; holding still longer than the reset time asks for the reset.
    static constexpr float EpsilonClickTime = 0.4f;
    static constexpr float TouchEpsilon = 10;
    static constexpr float ResetWearingPressTime = 1.0f;

    const Handle<Character::CharacterNuvoView>& CharacterNuvoView() const { return characterNuvoView; }

    void OnCreate() override;
    void OnDestroy() override;
    void RefreshNormalMode();
    void RefreshMission(const std::array<MissionParam, MissionRows>& params);
    void ShowOKButton(bool visible);
    /// Switching both off first starts the effect again.
    void ShowEffect(bool fullset);
    void SetButtonUndoEnable(bool enable);
    void SetButtonOKEnable(bool enable);

    /// The undo button's press, by the frame clock and the pointer's screen position.
    void OnUndoPointerDown(Vector2 position, float now);
    void OnUndoPointerUp(Vector2 position, float now);

private:
    Task PressUndo();
    static bool Near(Vector2 a, Vector2 b);

    Handle<Character::CharacterNuvoView> characterNuvoView;
    Handle<Engine::Node> clothesChangeEffectNormal, clothesChangeEffectFullset;
    Handle<Engine::Node> panelModeNormal;
    Handle<::Extension::Lumo3D::UI::RectBox> panelModeMission;
    Handle<Extensions::BubbleButton> buttonUndo;
    Handle<Engine::Node> imageDisableUndo;
    Handle<Engine::Button> buttonOK;
    Handle<Engine::Node> imageDisableOK;
    Handle<Engine::Button> buttonClothesSlot, buttonFashionMall, buttonViewMode, buttonShareClothesSlotToCommunity;
    List<Handle<Extensions::ResizeByText>> resizeClothesName, resizeHashTag;
    List<Handle<UILocale>> textClothesName, textStyle, textHashTag;
    Handle<UILocale> textOK;
    List<Handle<Engine::Node>> goClothesNameCheck, goStyleCheck, goHashTagCheck;
    List<Handle<::Extension::Lumo3D::UI::IndexedImage>> imageStyle;

    Vector2 undoPointerDownPos{0, 0};
    float undoPointerDownTime = 0;
    TaskHandle undoPress;
};

/// The dress room's own strip at the top: back, the outfit's name or the stage in mission mode, and the buffs.
class TopView : public BaseView {
    COMPONENT(TopView, BaseView);

public:
    enum class Event { ClickButtonBack, ClickButtonClothesSlotName, ClickButtonBuffInfo };
    static constexpr int BuffPlaces = 14;

    void OnCreate() override;
    void OnDestroy() override;
    void RefreshLocale(const UILocale::Data& localeBuffInfo);
    void RefreshNormalMode(const UILocale::Data& slotName);
    void RefreshMissionMode(const UILocale::Data& localeChapterAndStage);
    /// Shows `BuffDatas`: an empty place hides its badge, and with no buff the button is covered.
    void RefreshBuffInfo();
    /// Two buffs to a row of 135, on a background of at least 230.
    void SetSizeBuffBG(int visibleCount);
    void SetVisibleBuffInfo(bool visible);
    static float BuffBGHeight(int visibleCount);

    std::array<std::optional<Buff::BuffViewSimple::Data>, BuffPlaces>& BuffDatas() { return buffDatas; }

private:
    Handle<Engine::Node> panelNormalMode, panelMissionMode, panelBuffInfos;
    Handle<Engine::Button> buttonBack, buttonClothesSlotName, buttonBuffInfo;
    Handle<UILocale> textClothesSlotName, textChapterAndStage, textBuffInfo;
    Handle<Engine::Node> imageBuffInfoCover;
    Handle<Engine::Node> rectBgBuffInfo;
    List<Handle<Buff::BuffViewSimple>> buffs;
    std::array<std::optional<Buff::BuffViewSimple::Data>, BuffPlaces> buffDatas;
};

/// The five category tabs, the clothes list and the button that gives the list one or two rows.
class BottomView : public BaseView {
    COMPONENT(BottomView, BaseView);

public:
    enum class Event { ClickCategoryButton, ClickListViewExtendButton };
    enum class Category { Hair, Top, Bottoms, Accessory, Fullset };
    enum class ViewType { OneRow, TwoRow };
    static constexpr int CategoryLength = 5;
    /// How far the panel rises in two-row mode.
    static constexpr float TwoRowRise = 254;

    const Handle<ListView::ListViewClothes>& ListView() const { return listView; }

    void OnCreate() override;
    void OnDestroy() override;
    void RefreshCategoryButtons(Category selected);
    void RefreshCategoryNewIcons(const std::array<bool, CategoryLength>& newIcons);
    /// The list's column template and the heights of the panel, the heroine's area and the touch catcher, always
    /// from their bases, so that switching back and forth never drifts.
    void RefreshListViewExtendButton(ViewType type);

private:
    Handle<ListView::ListViewClothes> listView;
    List<Handle<Engine::Button>> buttonCategory;
    List<Handle<Engine::Node>> goCategory, categoryNewIcon;
    Handle<Engine::Button> buttonListViewExtend;
    Handle<Engine::Node> goListViewExtendOne, goListViewExtendTwo;
    Handle<Engine::Node> panelUI, panelUIMainView, panelTouchReactor;
    float panelUIY = 0, panelUIYMainView = 0, panelUIYTouchReactor = 0;
};

}

namespace Program::View::Content {

/// The dress room's root view: the heroine's area, the top strip, the clothes below, the catcher of the touch that
/// closes tooltips, and the dress room's guide.
class DressroomView : public PresentView {
    COMPONENT(DressroomView, PresentView);

public:
    const Handle<Dressroom::MainView>& MainView() const { return mainView; }
    const Handle<Dressroom::BottomView>& BottomView() const { return bottomView; }
    const Handle<Dressroom::TopView>& TopView() const { return topView; }
    const Handle<Extensions::TouchReactor>& TouchReactor() const { return touchRector; }
    const Handle<View::Tutorial::TutorialSequencer>& Tutorial() const { return tutorial; }

    void OnDestroy() override;

private:
    Handle<Dressroom::MainView> mainView;
    Handle<Dressroom::BottomView> bottomView;
    Handle<Dressroom::TopView> topView;
    Handle<Extensions::TouchReactor> touchRector;
    Handle<View::Tutorial::TutorialSequencer> tutorial;
};

}
