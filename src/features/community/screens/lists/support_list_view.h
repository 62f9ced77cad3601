#pragma once

#include <map>
#include <optional>

#include "content/cdn/cdn_object.h"
#include "features/community/screens/lists/closing_view_datas.h"
#include "features/community/screens/lists/item_view_contents_base.h"
#include "runtime/listeners.h"
#include "view/lists/base_list_view.h"
#include "widgets/common/character/character_nuvo_view.h"

namespace Engine {
class Button;
class Text;
}

namespace Extension::Lumo3D::UI {
class CheckButtonGroup;
class NumberBox_NUVO;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::Ranking {
class GradeView;
}

/// The support board of a club member's page: the three activity kings, the menu, then every member's points or the
/// player's own history. Its rows report touches through the postman rather than through the list.
namespace Program::View::Content::Community::SupportList {

/// `onClick_Self` carries a user id (-1 for an empty king's box); the others nothing. `onClick_Button` comes first on
/// every touch, so that a listener can play the click.
enum class ItemViewEvent { onClick_Self, onClick_MemberActMenu, onClick_MyHistoryMenu, onClick_Button };

/// The board rows' touches, for whoever listens while the support tab is open. An event's entry, once made, always
/// holds a do-nothing handler, so it never becomes empty; entries live for the whole run.
class ItemViewEventPostman {
public:
    using Handler = Delegate<void(const Any&)>;

    static void AddListener(ItemViewEvent event, Handler handler);
    /// Nothing for a handler or an event that was never added.
    static void RemoveListener(ItemViewEvent event, const Handler& handler);
    /// Nothing for an event that nobody ever listened to.
    static void DoEvent(ItemViewEvent event, const Any& argument = {});
    /// The handlers chained on the event, the do-nothing one included; 0 for an event without an entry.
    static int HandlerCount(ItemViewEvent event);

private:
    static std::map<ItemViewEvent, Listeners<void(const Any&)>>& Actions();
};

// The contents records. The presenter builds them; the rows only refer to them.

/// One kind's points of a member, and whether they reach the club's limit for that kind.
class ItemViewContentsActBoxData : public ItemViewContentsBaseData {
public:
    int32_t point = 0;
    bool isMaxPoint = false;

    void Close() override {}
};

/// An activity king; a user id of -1 is an empty box.
class ItemViewContentsKingBoxData : public ItemViewContentsBaseData {
public:
    /// None: the heroine keeps what she wore.
    std::optional<Character::CharacterNuvoView::LookData> nuvoLookData;
    int64_t userId = -1;
    bool isSelf = false;
    std::string nickname;
    int32_t point = 0;

    void Close() override;
};

/// The kings of gaming, sharing and society, in that order.
class ItemViewContentsActKingData : public ItemViewContentsBaseData {
public:
    List<Ref<ItemViewContentsKingBoxData>> kingDatas;

    void Close() override;
};

class ItemViewContentsMenuData : public ItemViewContentsBaseData {
public:
    bool isSelectedMemberAct = true;

    void Close() override {}
};

/// One member's activity.
class ItemViewContentsMemberActData : public ItemViewContentsBaseData {
public:
    int64_t userId = -1;
    bool isSelf = false;
    bool shownBg = false;
    int32_t rankingGrade = 0;
    std::string nickname;
    std::string memberGrade;
    Ref<ItemViewContentsActBoxData> gamingBoxData, sharingBoxData, societyBoxData;

    void Close() override;
};

/// The player's own total and points by kind, over the history.
class ItemViewContentsMyHistoryTitleData : public ItemViewContentsBaseData {
public:
    int64_t userId = -1;
    int32_t point = 0;
    Ref<ItemViewContentsActBoxData> gamingData, sharingData, societyData;

    void Close() override;
};

/// One entry of the player's history, its date already written out.
class ItemViewContentsMyHistoryData : public ItemViewContentsBaseData {
public:
    Ref<Model::Service::Content::CdnHelper::CdnSprite> typeIcon;
    std::string date;
    std::string desc;
    int32_t addPoint = 0;

    void Close() override { typeIcon = nullptr; }
};

/// A row of the board: its kind and the record of that kind.
class ItemViewData : public ItemViewContentsBaseData {
public:
    enum class ViewType { actKing, menu, memberAct, myHistoryTitle, myHistory };

    /// The row's height on the board; 0 for a kind the board does not know.
    static float Height(ViewType type);

    ViewType viewType = ViewType::actKing;
    Ref<ItemViewContentsBaseData> rawData;

    void Close() override;
};

using ListViewData = ClosingViewDatas<ItemViewData>;

// The contents views.

/// One kind's points: the number, or the max mark with it once the club's limit is reached.
class ItemViewContentsActBox : public ItemViewContentsBase<ItemViewContentsActBoxData> {
    COMPONENT(ItemViewContentsActBox, ItemViewContentsBase<ItemViewContentsActBoxData>);

public:
    using Data = ItemViewContentsActBoxData;

    bool DoSetView() override;

private:
    Handle<Engine::Node> maxIcon;
    Handle<Engine::Text> point;
    Handle<Engine::Text> maxPoint;
    float pointFontSize = 40;
};

/// An activity king in the king's outfit, or the empty marks.
class ItemViewContentsKingBoxView : public ItemViewContentsBase<ItemViewContentsKingBoxData> {
    COMPONENT(ItemViewContentsKingBoxView, ItemViewContentsBase<ItemViewContentsKingBoxData>);

public:
    using Data = ItemViewContentsKingBoxData;

    void OnCreate() override;
    void OnDestroy() override;
    bool DoSetView() override;

private:
    Handle<Engine::Button> selfButton;
    Handle<Engine::Node> nullNuvo;
    Handle<Engine::Node> nullBg;
    Handle<Engine::Node> selfBg;
    Handle<Character::CharacterNuvoView> nuvoView;
    Handle<Engine::Text> nickname;
    Handle<Engine::Text> point;
};

class ItemViewContentsActKing : public ItemViewContentsBase<ItemViewContentsActKingData> {
    COMPONENT(ItemViewContentsActKing, ItemViewContentsBase<ItemViewContentsActKingData>);

public:
    using Data = ItemViewContentsActKingData;

    /// False, drawing nothing, when the record's kings are not as many as the boxes.
    bool DoSetView() override;
    void OnDestroy() override;

private:
    List<Handle<ItemViewContentsKingBoxView>> kingViews;
};

/// The choice between the members' points (button 0) and the player's history (button 1).
class ItemViewContentsMenu : public ItemViewContentsBase<ItemViewContentsMenuData> {
    COMPONENT(ItemViewContentsMenu, ItemViewContentsBase<ItemViewContentsMenuData>);

public:
    using Data = ItemViewContentsMenuData;

    const Handle<Extension::Lumo3D::UI::CheckButtonGroup>& MenuCheckButtonGroup() const { return checkButtonGroup; }

    void OnCreate() override;
    void OnDestroy() override;
    /// Selects the record's button without raising anything.
    bool DoSetView() override;

private:
    Handle<Extension::Lumo3D::UI::CheckButtonGroup> checkButtonGroup;
};

class ItemViewContentsMemberAct : public ItemViewContentsBase<ItemViewContentsMemberActData> {
    COMPONENT(ItemViewContentsMemberAct, ItemViewContentsBase<ItemViewContentsMemberActData>);

public:
    using Data = ItemViewContentsMemberActData;

    void OnCreate() override;
    void OnDestroy() override;
    bool DoSetView() override;

private:
    Handle<Engine::Button> selfButton;
    Handle<Engine::Node> selfBg;
    Handle<Engine::Node> bg;
    Handle<Ranking::GradeView> gradeView;
    Handle<Engine::Text> nicknameText;
    Handle<Engine::Text> memberGradeText;
    /// Gaming, sharing, society.
    List<Handle<ItemViewContentsActBox>> actBoxes;
    Engine::Color nicknameSelfColor = Engine::Color::White();
    Engine::Color nicknameOtherColor = Engine::Color::White();
    Engine::Color memberGradeSelfColor = Engine::Color::White();
    Engine::Color memberGradeOtherColor = Engine::Color::White();
};

class ItemViewContentsMyHistoryTitle : public ItemViewContentsBase<ItemViewContentsMyHistoryTitleData> {
    COMPONENT(ItemViewContentsMyHistoryTitle, ItemViewContentsBase<ItemViewContentsMyHistoryTitleData>);

public:
    using Data = ItemViewContentsMyHistoryTitleData;

    bool DoSetView() override;

private:
    Handle<Extension::Lumo3D::UI::NumberBox_NUVO> point;
    Handle<ItemViewContentsActBox> gamingActBox;
    Handle<ItemViewContentsActBox> sharingActBox;
    Handle<ItemViewContentsActBox> societyActBox;
};

class ItemViewContentsMyHistory : public ItemViewContentsBase<ItemViewContentsMyHistoryData> {
    COMPONENT(ItemViewContentsMyHistory, ItemViewContentsBase<ItemViewContentsMyHistoryData>);

public:
    using Data = ItemViewContentsMyHistoryData;

    bool DoSetView() override;

private:
    Handle<Extensions::CdnSpriteComponent> actIconImage;
    Handle<Engine::Text> dateText;
    Handle<Engine::Text> descText;
    Handle<Extension::Lumo3D::UI::NumberBox_NUVO> addPoint;
};

// The list.

/// A board row: the contents view of its kind, the others hidden.
class ItemView : public View::Common::BaseCellView {
    COMPONENT(ItemView, View::Common::BaseCellView);

public:
    /// A kind outside the board's shows nothing.
    void UpdateView(const Ref<ItemViewData>& data);
    const Ref<ItemViewData>& ShownData() const { return data; }

protected:
    Ref<View::Common::CellController> OnCreateController() override;

private:
    /// In the order of the kinds.
    List<Handle<ItemViewContentsBaseView>> Contents() const;

    Handle<ItemViewContentsActKing> actKingView;
    Handle<ItemViewContentsMenu> menuView;
    Handle<ItemViewContentsMemberAct> memberActView;
    Handle<ItemViewContentsMyHistoryTitle> myHistoryTitleView;
    Handle<ItemViewContentsMyHistory> myHistoryView;
    Ref<ItemViewData> data;
};

class ItemViewController : public View::Common::GenericCellController<ListViewData, Ref<ItemViewData>> {
public:
    using GenericCellController::GenericCellController;

protected:
    void UpdateView(int, const Ref<ItemViewData>& viewData, int, int) override;
};

class ListView : public View::Common::BaseListView {
    COMPONENT(ListView, View::Common::BaseListView);

protected:
    Ref<View::Common::ListController> OnCreateController() override;
};

/// Each row is as tall as its kind.
class ListViewController : public View::Common::GenericListController<ListViewData, Ref<ItemViewData>> {
public:
    using GenericListController::GenericListController;

    float GetCellViewSize(Engine::RecyclingList& list, int dataIndex) override;
};

}
