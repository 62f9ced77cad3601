#pragma once

#include "content/cdn/cdn_object.h"
#include "features/community/screens/chat/community_support_tab_view.h"
#include "features/community/screens/chat/list_view_community_chat.h"
#include "features/community/screens/chat/list_view_emoji.h"
#include "runtime/task.h"
#include "runtime/time/date_time.h"
#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class Image;
class InputField;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
class DetectTouch;
}

namespace Program::View::Content::Community {

/// The club tab for a member: the header with the club, its notice, who is online and the season's time left; the
/// chat tab with its list, the ticket buttons, the emoji picker and the input panel; and the support tab. It draws
/// what its `Params` hold and raises its buttons as events; the presenters decide.
class CommunityRegisteredView : public BaseView {
    COMPONENT(CommunityRegisteredView, BaseView);

public:
    enum class Event {
        ClickButtonNotice,
        ClickButtonCommunitySearch,
        ClickButtonTabChat,
        ClickButtonTabSupport,
        ClickButtonCommunityInfo,
        ClickButtonScrollLast,
        ClickButtonRequestTicket,
        ClickButtonChat,
        EndEditChat,
        ValueChangedChat,
        ClickButtonEmoji,
        ClickButtonSend,
        ClickButtonInputCancel,
        ClickButtonPopupChatMenuProfile,
        ClickShowSupportInfoPopup,
    };

    struct Params : Object {
        List<int64_t> onlineMembers;
        int32_t totalMemberCount = 1;
        UILocale::Data localeNoticeMessage = UILocale::Data::Empty();
        UILocale::Data localeTabChat = UILocale::Data::Empty();
        UILocale::Data localeTabSupport = UILocale::Data::Empty();
        bool tabChatSelected = true;
        DateTime endTime;
        Ref<Model::Service::Content::CdnHelper::CdnSprite> spriteCommunityIcon;
        double communityRank = 0;
        UILocale::Data localeCommunityInfo = UILocale::Data::Empty();
        UILocale::Data localeOnlineMembers = UILocale::Data::Empty();
        UILocale::Data localeCommunitySupportBox = UILocale::Data::Empty();
        UILocale::Data localeCommunitySupportBoxLevel = UILocale::Data::Empty();
        bool requestTicketEnable = true;
        UILocale::Data localeRequestTicketStatus = UILocale::Data::Empty();
        UILocale::Data localeChat = UILocale::Data::Empty();
        UILocale::Data localeEmoji = UILocale::Data::Empty();
        Ref<Chat::ChatRows> listViewData = MakeRef<Chat::ChatRows>();
        /// The picker's cells, which it takes the first time that it opens.
        Ref<Chat::ListViewEmoji::Data> emojiDatas = MakeRef<Chat::ListViewEmoji::Data>();
        UILocale::Data localePopupChatMenuProfile = UILocale::Data::Empty();
        /// The support tab's record; none until the tab is first filled.
        Ref<CommunitySupportTabView::Params> supportParam;

        Params();
        void Close();
    };

    static constexpr std::string_view prefabPath = "community/registered";
    /// A new page under `parent`, made from its template; its chat list and the support board, where they route drags
    /// onwards, gather the handlers around them. The club tab's page element holds one made by its own template.
    static Handle<CommunityRegisteredView> CreatePage(const Handle<Engine::Node>& parent);

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

    const Ref<Params>& Param() const { return param; }
    const Handle<Extensions::DetectTouch>& DetectTouch() const { return detectTouch; }
    const Handle<Engine::Node>& CommunityInfoNewIcon() const { return goCommunityInfoNewIcon; }
    /// The list panel's lower edge above the page's, in layout units.
    float PanelListBottomPadding() const;
    const Handle<Chat::ListViewCommunityChat>& ListViewChat() const { return listViewChat; }
    const Handle<Chat::ListViewEmoji>& GetListViewEmoji() const { return listViewEmoji; }
    const Handle<Engine::Button>& ButtonEmoji() const { return buttonEmoji; }
    const Handle<Engine::Node>& GoEmoji() const { return goEmoji; }
    const Handle<Engine::Node>& PanelInput() const { return panelInput; }
    const Handle<Engine::RectTransform>& GoPopupChatMenu() const { return goPopupChatMenu; }
    const Handle<CommunitySupportTabView>& SupportTabView() const { return supportTabView; }
    std::string InputText() const;
    void SetInputText(const std::string& text);
    /// Gives the input field the keys.
    void FocusInput();

    void Refresh();
    void RefreshTimeRemain();
    void RefreshOnlineMembers();
    void OnTabChange(bool chat);
    void RefreshTabChat();
    void RefreshTabSupport();
    /// Keeping the position, reloads a bound list in place (or binds it and goes to the end); otherwise binds it and
    /// puts row `dataIndex` at the top, or goes to the end for a negative index.
    void RefreshAllMessages(bool keepScrollPos, int dataIndex, bool prevMessageLoaded);
    void RefreshRequestTicketStatus();
    void ChattingEnable(bool enable);
    bool IsShowEmojiCandidates() const;
    void ToggleEmojiCandidates();
    void HideEmojiCandidates();
    bool IsShowPopupChatMenu() const;
    void SetPopupChatMenu(bool visible, Vector3 worldPos);
    void EnableButtonScrollLast(bool show);
    void StopCoroutineShowScrollLastButton();

private:
    Task ShowScrollLastButton();

    Handle<Extensions::DetectTouch> detectTouch;
    Handle<Engine::Button> buttonNotice;
    Handle<UILocale> localeNoticeMessage;
    Handle<Engine::Button> buttonCommunitySearch;
    Handle<Extensions::CdnSpriteComponent> imageCommunityIcon;
    Handle<Extension::Lumo3D::UI::IndexedImage> imageCommunityIconFrame;
    Handle<Engine::Button> buttonCommunityInfo;
    Handle<Engine::Node> goCommunityInfoNewIcon;
    Handle<UILocale> localeCommunityInfo;
    Handle<UILocale> localeOnlineMembers;
    Handle<UILocale> localeCommunitySupportBox;
    Handle<UILocale> localeCommunitySupportBoxLevel;
    Handle<UILocale> localeRemainingTime;
    Handle<Engine::Button> buttonTabChat;
    Handle<UILocale> localeTabChat;
    Handle<UILocale> localeTabChatSelected;
    Handle<Engine::Node> goTabChatBg;
    Handle<Engine::Node> goTabChatBgSelected;
    Handle<Engine::Button> buttonTabSupport;
    Handle<UILocale> localeTabSupport;
    Handle<UILocale> localeTabSupportSelected;
    Handle<Engine::Node> goTabSupportBg;
    Handle<Engine::Node> goTabSupportBgSelected;
    Handle<Engine::Node> goTabContentsChat;
    Handle<Engine::Node> goTabContentsSupport;
    Handle<Engine::RectTransform> panelList;
    Handle<Chat::ListViewCommunityChat> listViewChat;
    Handle<Engine::Button> buttonScrollLast;
    Handle<Engine::Image> imageScrollLast;
    Handle<Engine::Button> buttonRequestTicket;
    Handle<Engine::Button> buttonRequestTicket2;
    Handle<Engine::Image> imageButtonRequestTicketCover;
    Handle<Engine::Image> imageButtonRequestTicketCover2;
    Handle<UILocale> localeRequestTicketStatus;
    Handle<UILocale> localeRequestTicketStatus2;
    Handle<Engine::Button> buttonChat;
    Handle<UILocale> localeChat;
    Handle<Engine::Image> imageChatCover;
    Handle<Engine::Button> buttonEmoji;
    Handle<UILocale> localeEmoji;
    Handle<Engine::Image> imageEmojiCover;
    Handle<Engine::Node> goEmoji;
    Handle<Chat::ListViewEmoji> listViewEmoji;
    Handle<Engine::Node> panelInput;
    Handle<Engine::InputField> inputField;
    Handle<Engine::Button> buttonSend;
    Handle<Engine::Button> buttonInputCancel;
    Handle<Engine::RectTransform> goPopupChatMenu;
    Handle<Engine::Button> buttonPopupChatMenuProfile;
    Handle<UILocale> localePopupChatMenuProfile;
    Handle<CommunitySupportTabView> supportTabView;

    Ref<Params> param = MakeRef<Params>();
    float elapsed = 0;
    bool showEmojiCandidates = false;
    bool showScrollLastButton = false;
    TaskHandle coroutineShowScrollLastButton;
};

}
