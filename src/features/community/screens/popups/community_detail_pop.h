#pragma once

#include "core/events/global_event_manager.h"
#include "engine/render/sprite.h"
#include "features/community/model/community_item.h"
#include "features/community/screens/lists/member_list_view.h"
#include "features/community/screens/popups/community_base_pop.h"
#include "popup/base/pop_event.h"

namespace Engine {
class Button;
class Image;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
class NumberBox;
}

namespace Program::View::Pop::Content::Community {

class CommunityDetailPopViewData : public CommunityPopViewData {
public:
    std::string name;
    std::string desc;
    Ref<Engine::Sprite> badgeSprite;
    /// Below 1 a share of the ranked clubs from the top, from 1 a place, 0 unranked.
    double rank = 0;
    int32_t actPoint = 0;
    int32_t memberCount = 0;
    int32_t onlineMemberCount = 0;
    std::string tendencyType;
    Ref<Engine::Sprite> tendencySprite;
    std::string lastSharingCount;
    int32_t lastHelpBoxLevel = 0;
    std::string openType;
    Ref<Engine::Sprite> openTypeSprite;
    bool joinedOtherCommunity = false;
    bool isMember = false;
    Model::Domain::Type::CommunityMemberGrade memberGrade = Model::Domain::Type::CommunityMemberGrade::None;
    /// An application waits that the player may decide on.
    bool hasMemberNotice = false;
    Ref<View::Content::Community::MemberList::ListViewData> members =
        MakeRef<View::Content::Community::MemberList::ListViewData>();

    bool IsOperatorView() const;
    void Close() override;
};

/// A club's card: badge, name, description, points, members and the five activity boxes, the member list, and the
/// ways to join, leave, or run the club.
class CommunityDetailPopView : public CommunityPopView<CommunityDetailPopViewData> {
    COMPONENT(CommunityDetailPopView, CommunityPopView<CommunityDetailPopViewData>);

public:
    using Event = View::Content::Community::MemberList::MemberListEvent;
    enum class ActBoxType { RankingBox, TendencyBox, LastSharingBox, LastBoxLevelBox, OpenTypeBox };

    /// The ranking box's text: a share of the top below 1, else the place; "-" while the club is unranked.
    static std::string RankingText(double rank, int pointFontSize);

    void OnCreate() override;
    void OnDestroy() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;
    void UpdateOnlineMemberCount();

private:
    void SetBasicInfo(const CommunityDetailPopViewData& data);
    void SetActBoxes(const CommunityDetailPopViewData& data);
    void SetMenu(const CommunityDetailPopViewData& data);
    void SetMembers(const CommunityDetailPopViewData& data);
    void RaiseWithSound(const Handle<Engine::Button>& button, Event event);

    Handle<Engine::Image> badgeImage;
    Handle<Extension::Lumo3D::UI::IndexedImage> badgeOutline;
    Handle<Engine::Text> nameText;
    Handle<Engine::Text> descText;
    Handle<Extension::Lumo3D::UI::NumberBox> actPointText;
    Handle<Engine::Text> memberCountText;
    Handle<Engine::Text> onlineMemberCountText;
    Handle<Engine::Button> leaveButton;
    Handle<Engine::Button> joinButton;
    Handle<Engine::Button> notiMsgButton;
    Handle<Engine::Button> memberSettingButton;
    Handle<Engine::Node> memberSettingNewImage;
    Handle<Engine::Button> communitySettingButton;
    Handle<View::Content::Community::MemberList::ListView> memberListView;
    List<Handle<Engine::Node>> actBoxes;
    List<Handle<Engine::Image>> actBoxIcons;
    List<Handle<Engine::Text>> actBoxTexts;
    int32_t pointFontSize = 33;
};

}

namespace Program::Presents::PopupController::Community {

class CommunityDetailPopInstance
    : public CommunityBasePopInstance<View::Pop::Content::Community::CommunityDetailPopView,
                                      View::Pop::Content::Community::CommunityDetailPopViewData> {
public:
    using Item = Model::Service::Content::CommunityItem;

    void SetShowCommunityId(int64_t id);
    int64_t CommunityId() const { return communityId; }
    const Ref<PopEvent>& OnJoinEvent() const { return onJoinEvent; }
    const Ref<PopEvent>& OnSignUpEvent() const { return onSignUpEvent; }
    const Ref<PopEvent>& OnLeaveEvent() const { return onLeaveEvent; }
    bool RequestLock() const { return requestLock; }
    std::string MessageBoxTitle() const override { return msgBoxTitle; }

    /// The members row by row from a club: applicants are left out and counted as pending.
    static void InitMembers(const Item& community, View::Pop::Content::Community::CommunityDetailPopViewData& data);

    void TryJoin();
    void TryLeave();

protected:
    std::string TemplatePath() const override { return "community/popup/community_detail_pop_view"; }
    std::vector<Task> OpenTasks() override;
    std::vector<Task> ShowTasks() override;

private:
    Task OpenTask();
    Task RefreshTask();
    Task FillDataTask();
    Task UpdateRefresh();
    void OnJoined(Item::Result result, Ref<Item> item);
    void OnLeft(Item::Result result);
    void ShowSettingPopup();
    void OnHideSettingPopupListener();
    void OnSettingApplied() { isChanged = true; }
    void ShowSendNotiPopup();
    void ShowMemberSettingPopup();
    void OnHideMemberSettingPopup();
    bool IsOwnClubOperator() const;

    int64_t communityId = -1;
    Ref<Item> community;
    bool requestLock = false;
    bool isChanged = false;
    Ref<PopEvent> onJoinEvent = MakeRef<PopEvent>();
    Ref<PopEvent> onSignUpEvent = MakeRef<PopEvent>();
    Ref<PopEvent> onLeaveEvent = MakeRef<PopEvent>();
    std::string msgBoxTitle;
    /// What a leave confirmed, noted for its answer.
    struct LeaveNote {
        int64_t id = -1;
        std::string name;
        Model::Domain::Type::CommunityTendencyType tendency{};
        Model::Domain::Type::CommunityOpenType openType{};
        bool isLastMember = false;
    } leaveNote;
};

/// The club detail popup. The lobby opens its holder when it sets up its popups.
class CommunityDetailPop : public CommunityBasePop<CommunityDetailPopInstance> {
public:
    static void Show(int64_t communityId);
    /// None while the holder is not open.
    static Ref<PopEvent> OnJoinEvent();
    static Ref<PopEvent> OnLeaveEvent();
    static Ref<PopEvent> OnSignUpEvent();
    /// The club's online members changed: the first value lists their ids.
    static void OnUpdateOnlineUser(const Core::EventValues& values);
};

}
