#pragma once

#include "widgets/common/character/character_nuvo_view.h"
#include <array>

#include "content/cdn/cdn_object.h"
#include "view/lists/base_list_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class Image;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::Ranking {
class GradeView;
}

namespace Program::View::Content::Community {

namespace SupportList {

enum class ViewType { actKing, menu, memberAct, myHistoryTitle, myHistory };
enum class ItemViewEvent { onClick_Self, onClick_MemberActMenu, onClick_MyHistoryMenu, onClick_Button };

/// One kind's points of a member, and whether they reach the club's limit for it.
struct ActBox {
    int32_t point = 0;
    bool isMaxPoint = false;
};

/// The activity king of one kind; an id of -1 is an empty box.
struct King {
    int64_t userId = -1;
    bool isSelf = false;
    std::string nickname;
    int32_t point = 0;
    /// The king's outfit, once the profile has come; the heroine keeps what she wore until then.
    std::optional<Character::CharacterNuvoView::LookData> look;
};

/// One row of the support board. Which fields count depends on its kind: the three kings, the menu's choice, a
/// member's points, the player's total, or one entry of the player's history.
struct ItemViewData : Common::BaseCellViewData {
    ViewType viewType = ViewType::memberAct;
    std::array<King, 3> kings;
    bool isSelectedMemberAct = true;
    int64_t userId = -1;
    bool isSelf = false;
    bool shownBg = false;
    int32_t rankingGrade = 0;
    std::string nickname;
    std::string memberGrade;
    int32_t point = 0;
    std::array<ActBox, 3> boxes;
    int32_t typeIcon = 0;
    std::string date;
    UILocale::Data desc = UILocale::Data::Empty();
    int32_t addPoint = 0;
};

using ListViewData = Common::ViewDatas<Ref<ItemViewData>>;

/// The parts of one kind of board row.
class ItemPanel : public BaseView {
    COMPONENT(ItemPanel, BaseView);

public:
    void Show(const ItemViewData& data);

    List<Handle<Engine::Button>> kingButtons;
    Handle<Engine::Button> buttonSelf;
    Handle<Engine::Button> buttonMemberAct;
    Handle<Engine::Button> buttonMyHistory;

private:
    List<Handle<UILocale>> kingNames;
    List<Handle<UILocale>> kingPoints;
    List<Handle<Character::CharacterNuvoView>> kingNuvos;
    /// Shown in place of the heroine in a box without a king.
    List<Handle<Engine::Node>> kingEmpties;
    Handle<Engine::Node> memberActSelected;
    Handle<Engine::Node> myHistorySelected;
    Handle<Engine::Image> background;
    Handle<Ranking::GradeView> grade;
    Handle<UILocale> localeNickname;
    Handle<UILocale> localeMemberGrade;
    Handle<UILocale> localePoint;
    List<Handle<UILocale>> boxPoints;
    List<Handle<Engine::Node>> boxMaxMarks;
    Handle<Extension::Lumo3D::UI::IndexedImage> typeIcon;
    Handle<UILocale> localeDate;
    Handle<UILocale> localeDesc;
    Handle<UILocale> localeAddPoint;
};

/// A board row: one panel a kind. Its taps go to the board's listeners.
class ItemView : public Common::BaseCellView {
    COMPONENT(ItemView, Common::BaseCellView);

public:
    void Show(const Ref<ItemViewData>& data);
    float Height(ViewType type) const;

protected:
    void OnAwake() override;
    Ref<Common::CellController> OnCreateController() override;

private:
    List<Handle<ItemPanel>> panels;
    List<float> heights;
    Ref<ItemViewData> shown;
};

/// The board's rows and its taps, which every row raises on the board's own event table.
class BoardListView : public Common::BaseListView {
    COMPONENT(BoardListView, Common::BaseListView);

protected:
    Ref<Common::ListController> OnCreateController() override;
};

}

/// The support tab: the support box with its level, the points towards the next and the box's name, and the board
/// of activity kings, members' points and the player's history.
class CommunitySupportTabView : public BaseView {
    COMPONENT(CommunitySupportTabView, BaseView);

public:
    enum class Event { onClick_ShowInfoPopup };

    struct Params : Object {
        Ref<Model::Service::Content::CdnHelper::CdnSprite> npcSprite;
        Ref<Model::Service::Content::CdnHelper::CdnSprite> boxSprite;
        int64_t currentLevel = 0;
        int64_t nextLevel = 0;
        int32_t currentPoint = 0;
        int32_t conditionPoint = 0;
        Model::Domain::TextId boxName = -1;
        Ref<SupportList::ListViewData> listViewData = MakeRef<SupportList::ListViewData>();

        void Clear();
    };

    void OnCreate() override;
    const Handle<SupportList::BoardListView>& ListView() const { return listView; }
    /// Nothing changes without a record.
    void SetView(const Ref<Params>& param);

private:
    Handle<Extensions::CdnSpriteComponent> npcImage;
    Handle<Extensions::CdnSpriteComponent> boxImage;
    Handle<UILocale> localeLevel;
    Handle<UILocale> localeBoxName;
    Handle<UILocale> localePoint;
    Handle<Engine::Image> gauge;
    Handle<Engine::Button> buttonInfo;
    Handle<SupportList::BoardListView> listView;
};

}
