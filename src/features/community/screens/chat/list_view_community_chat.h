#pragma once

#include <array>

#include "content/cdn/cdn_object.h"
#include "content/domain/type/community_types.h"
#include "runtime/task.h"
#include "runtime/time/date_time.h"
#include "view/lists/base_list_view.h"
#include "view/text/ui_locale.h"
#include "widgets/common/character/character_nuvo_view.h"

namespace Engine {
class Button;
class ClipPlayer;
class Image;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Content::Ranking {
class GradeView;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
class DetectTouch;
}

namespace Program::View::Content::Community::Chat {

enum class ChatType {
    Hidden,
    MessageOther,
    MessageMine,
    EmojiOther,
    EmojiMine,
    Alert,
    Notice,
    SupportBoxLevelUp,
    RankUpOther,
    RankUpMine,
    ShareClothesSlot,
    RequestTicketOther,
    RequestTicketMine,
    NewMessageLine,
};
constexpr int ChatTypeCount = 14;

/// The kind of an alert line, which is also the picture of its background.
enum class AlertType { Join, Leave, Ban, Promote, Demote, SeasonStart };

class ListViewCommunityChatItemView;

/// One row of the chat as the list shows it.
struct ChatRowData : Common::BaseCellViewData {
    int32_t dataIndex = -1;
    int64_t messageId = -1;
    /// The height of the bubble or the notice card, which the row's measurement writes and its refresh draws; a row
    /// that was never measured keeps the default.
    float messageBgSize = 290;
    /// The width that a line's words need in their bubble, padding included; 0 keeps the template's, as a card does.
    float messageBgWidth = 0;
    ChatType chatType = ChatType::Hidden;
    AlertType alertType = AlertType::Join;
    bool mine = false;
    DateTime createdAt;
    UILocale::Data localeUserName = UILocale::Data::Empty();
    UILocale::Data localeMemberGrade = UILocale::Data::Empty();
    UILocale::Data localeTitle = UILocale::Data::Empty();
    UILocale::Data localeMessage = UILocale::Data::Empty();
    UILocale::Data localeExtra1 = UILocale::Data::Empty();
    UILocale::Data localeExtra2 = UILocale::Data::Empty();
    Model::Domain::Type::EmojiType emoji = Model::Domain::Type::EmojiType::Good;
    bool miniEmojiAddButton = true;
    bool miniEmojiAnim = false;
    std::array<int32_t, 5> miniEmojiCount{};
    Model::Domain::Type::EmojiType miniEmojiAnimType = Model::Domain::Type::EmojiType::Good;
    int32_t likeCount = 0;
    bool myLike = false;
    Ref<Model::Service::Content::CdnHelper::CdnSprite> cdnSprite;
    Ref<Model::Service::Content::CdnHelper::CdnSprite> cdnSprite2;
    int32_t extraNumber = 0;
    DateTime extraDateTime;
    /// When the player may help this request again; the zero date when at once.
    DateTime helpAgainAt;
    /// The heroine of a ticket request, a rank-up or a shared outfit, in the outfit that the row shows.
    std::optional<Character::CharacterNuvoView::LookData> nuvoLook;
    /// The page's touch catcher, which closes the row's open reaction candidates on a touch beside them.
    Handle<Extensions::DetectTouch> touch;

    /// The row's height in the list, measured on the row template `prefab`: a text line or a notice grows with its
    /// text and writes the height of its bubble or card into `messageBgSize`; every other kind is as high as its
    /// panel. Without a template, a card's height.
    float CellViewSize(const Handle<ListViewCommunityChatItemView>& prefab);

    void Close() {
        cdnSprite = nullptr;
        cdnSprite2 = nullptr;
        nuvoLook.reset();
        touch = nullptr;
    }
};

using ChatRows = Common::ViewDatas<Ref<ChatRowData>>;

/// The parts of one kind of row: each row kind has its own panel in the row, and a panel binds what it shows. The
/// template names the parts after their panel (`msgOtherBg`, `noticeLikeCount`, ...), so that a journey and a test
/// speak of the same nodes.
class ChatRowPanel : public BaseView {
    COMPONENT(ChatRowPanel, BaseView);
    friend class ListViewCommunityChatItemView;

public:
    /// Everything but the reaction strip, which the row lays out.
    void Show(ChatRowData& data);
    /// How long ago the line was sent.
    void RefreshTime();
    /// The help button of another's request is covered while the player's last help to it cools down, and once five
    /// members have helped.
    void RefreshRequestTicketHelpCover();
    /// Once a minute, the time and the cover again.
    void OnFrame() override;
    /// The panel's own height: the height of a row of a card kind.
    float Height() const { return GetNode()->Placement().Size().y; }
    const Handle<UILocale>& Message() const { return message; }

    /// A ticket gauge is this wide at five helpers.
    static constexpr float GaugeFullWidth = 273;

private:
    /// The bubble or card that takes the height of the record's `messageBgSize`.
    Handle<Engine::Node> bg;
    /// The bubble's width on the template, its widest; read when the panel is first shown.
    float bgWidth = 0;
    Handle<UILocale> userName;
    Handle<UILocale> memberGrade;
    Handle<UILocale> title;
    Handle<UILocale> message;
    Handle<UILocale> extra1;
    Handle<UILocale> extra2;
    Handle<UILocale> time;
    Handle<Extension::Lumo3D::UI::IndexedImage> emojiIcon;
    Handle<Extension::Lumo3D::UI::IndexedImage> alertBg;
    /// The like block of a card: its button, background and heart (picture 0 liked, 1 not) and count.
    Handle<Engine::Button> buttonLike;
    Handle<Extension::Lumo3D::UI::IndexedImage> likeBg;
    Handle<Extension::Lumo3D::UI::IndexedImage> likeIcon;
    Handle<UILocale> likeCount;
    /// A ticket request's gauge, as wide as its share of five helpers; the player's own is not held to the five.
    Handle<Engine::Node> gauge;
    bool gaugeUncapped = false;
    Handle<Extensions::CdnSpriteComponent> picture;
    Handle<Extensions::CdnSpriteComponent> picture2;
    /// The row's number as text: the level of a support box.
    Handle<UILocale> level;
    /// The row's number as a rank grade.
    Handle<Ranking::GradeView> grade;
    /// Moved to the right by `mineShiftX` on the player's own card, to the left on another's.
    Handle<Engine::Node> mineShift;
    float mineShiftX = 0;
    /// The menu buttons of another's line or card; `menuAnchor`, where set, is where the menu opens for both of
    /// them, otherwise it opens at the pressed button.
    Handle<Engine::Button> buttonMenu;
    Handle<Engine::Button> buttonMenu2;
    Handle<Engine::Node> menuAnchor;
    Handle<Engine::Button> buttonHelp;
    Handle<Engine::Node> helpCover;
    /// The reaction strip: five slots, each with its face and its count's badge, and on others' rows the add button
    /// after them. The strip sits in a holder that is sized with it.
    Handle<Engine::Node> reactions;
    List<Handle<Engine::Node>> reactionSlots;
    List<Handle<Extension::Lumo3D::UI::IndexedImage>> reactionFaces;
    List<Handle<Engine::Node>> reactionCountBgs;
    List<Handle<UILocale>> reactionCounts;
    List<Handle<Engine::ClipPlayer>> reactionPops;
    Handle<Engine::Button> buttonMiniEmojiList;
    Handle<Engine::Node> miniEmojiList;
    List<Handle<Engine::Button>> miniEmojiCandidates;
    Handle<Character::CharacterNuvoView> nuvoView;
    /// Shown in the heroine's place while the row has no look.
    Handle<Engine::Node> nuvoEmpty;
    DateTime createdAt;
    /// When the player may help the request shown again, and how many members have helped it.
    DateTime helpAgainAt;
    int32_t requestTicketHelperCount = 0;
    float elapsed = 0;
};

/// A row of the chat: one panel a row kind, of which the row's kind shows.
class ListViewCommunityChatItemView : public Common::BaseCellView {
    COMPONENT(ListViewCommunityChatItemView, Common::BaseCellView);

public:
    enum class Event {
        ClickButtonRequestTicketHelp,
        ClickButtonMiniEmojiList,
        ClickButtonMiniEmoji,
        ClickButtonLike,
        ClickButtonPopupChatMenu
    };

    /// Shows the panel of the record's kind, hides the others and fills it.
    void Refresh(const Ref<ChatRowData>& data);
    /// The panel of a kind; none past the template's panels.
    Handle<ChatRowPanel> Panel(ChatType type) const;
    /// The three labels whose text decides the height of their row.
    Handle<UILocale> MsgOtherMessage() const;
    Handle<UILocale> MsgMineMessage() const;
    Handle<UILocale> NoticeMessage() const;
    /// Lays out the panel's reaction strip from the record's counts: up to five reactions one slot each in the order
    /// of the emoji, more one slot a kind with its count; `other` rows keep the add button after them. A reaction that
    /// the record marks as new plays on its slot once.
    void RefreshMiniEmoji(ChatRowPanel& panel, bool other, ChatRowData& data);
    /// Opens or closes the candidates `target` of the add button `targetList`; open, they close on a touch beside
    /// them through the page's touch catcher.
    void ShowMiniEmojiCandidates(const Handle<Engine::Node>& target, const Handle<Engine::Button>& targetList);
    /// A touch beside the open candidates and their button closes them; one on the button is the button's own.
    void OnTouchMiniEmojiCandidates();
    bool IsShowMiniEmojiCandidates() const { return showMiniEmojiCandidates; }
    /// Dresses the heroine of a card in `lookData`, or hides her without one.
    static void SetNuvoLook(const Handle<Character::CharacterNuvoView>& nuvoView,
                            const std::optional<Character::CharacterNuvoView::LookData>& lookData);

protected:
    void OnAwake() override;
    Ref<Common::CellController> OnCreateController() override;

private:
    /// Plays a slot's pop from its start once the row is on screen.
    Task CoroutineMiniEmojiAnim(Handle<Engine::ClipPlayer> anim);

    /// Hands each panel the parts of its kind, which the template names after the panel.
    void WirePanels();

    /// One panel a row kind, in the order of the kinds.
    List<Handle<ChatRowPanel>> panelChatType;
    // The parts of each kind; a reaction strip's slots are the nodes of its animations.
    // MessageOther
    Handle<Engine::Node> msgOtherBg;
    Handle<Engine::Button> msgOtherButtonPopupChatMenu;
    Handle<UILocale> msgOtherUserName;
    Handle<UILocale> msgOtherTime;
    Handle<UILocale> msgOtherMemberGrade;
    Handle<UILocale> msgOtherMessage;
    Handle<Engine::Node> msgOtherMiniEmojiListRectBox;
    Handle<Engine::Button> msgOtherMiniEmojiListButton;
    Handle<Engine::Node> msgOtherMiniEmojiCandidates;
    List<Handle<Extension::Lumo3D::UI::IndexedImage>> msgOtherMiniEmojiIcon;
    List<Handle<Engine::Node>> msgOtherMiniEmojiCountBg;
    List<Handle<UILocale>> msgOtherMiniEmojiCount;
    List<Handle<Engine::ClipPlayer>> msgOtherMiniEmojiAnim;
    List<Handle<Engine::Button>> msgOtherMiniEmojiCandidatesButton;
    // MessageMine
    Handle<Engine::Node> msgMineBg;
    Handle<UILocale> msgMineTime;
    Handle<UILocale> msgMineMessage;
    Handle<Engine::Node> msgMineMiniEmojiListRectBox;
    List<Handle<Extension::Lumo3D::UI::IndexedImage>> msgMineMiniEmojiIcon;
    List<Handle<Engine::Node>> msgMineMiniEmojiCountBg;
    List<Handle<UILocale>> msgMineMiniEmojiCount;
    List<Handle<Engine::ClipPlayer>> msgMineMiniEmojiAnim;
    // EmojiOther
    Handle<Extension::Lumo3D::UI::IndexedImage> emojiOtherIcon;
    Handle<Engine::Node> emojiOtherPopupChatMenu;
    Handle<Engine::Button> emojiOtherButtonPopupChatMenu;
    Handle<Engine::Button> emojiOtherButtonPopupChatMenu2;
    Handle<UILocale> emojiOtherUserName;
    Handle<UILocale> emojiOtherTime;
    Handle<Engine::Node> emojiOtherMiniEmojiListRectBox;
    Handle<Engine::Button> emojiOtherMiniEmojiListButton;
    Handle<Engine::Node> emojiOtherMiniEmojiCandidates;
    List<Handle<Extension::Lumo3D::UI::IndexedImage>> emojiOtherMiniEmojiIcon;
    List<Handle<Engine::Node>> emojiOtherMiniEmojiCountBg;
    List<Handle<UILocale>> emojiOtherMiniEmojiCount;
    List<Handle<Engine::ClipPlayer>> emojiOtherMiniEmojiAnim;
    List<Handle<Engine::Button>> emojiOtherMiniEmojiCandidatesButton;
    // EmojiMine
    Handle<Extension::Lumo3D::UI::IndexedImage> emojiMineIcon;
    Handle<UILocale> emojiMineTime;
    Handle<Engine::Node> emojiMineMiniEmojiListRectBox;
    List<Handle<Extension::Lumo3D::UI::IndexedImage>> emojiMineMiniEmojiIcon;
    List<Handle<Engine::Node>> emojiMineMiniEmojiCountBg;
    List<Handle<UILocale>> emojiMineMiniEmojiCount;
    List<Handle<Engine::ClipPlayer>> emojiMineMiniEmojiAnim;
    // Alert
    Handle<Extension::Lumo3D::UI::IndexedImage> systemBg;
    Handle<Engine::Button> systemButtonPopupChatMenu;
    Handle<UILocale> systemMessage;
    // Notice
    Handle<Engine::Node> noticeBg;
    Handle<UILocale> noticeTitle;
    Handle<Engine::Button> noticeButtonPopupChatMenu;
    Handle<UILocale> noticeUser;
    Handle<UILocale> noticeGrade;
    Handle<UILocale> noticeMessage;
    Handle<Engine::Button> noticeButtonLike;
    Handle<Extension::Lumo3D::UI::IndexedImage> noticeLikeBg;
    Handle<Extension::Lumo3D::UI::IndexedImage> noticeLikeIcon;
    Handle<UILocale> noticeLikeCount;
    // SupportBoxLevelUp
    Handle<Extensions::CdnSpriteComponent> boxupNpcImage;
    Handle<Extensions::CdnSpriteComponent> boxupBoxImage;
    Handle<UILocale> boxupTitle;
    Handle<UILocale> boxupNpcMessage;
    Handle<UILocale> boxupMessage;
    Handle<UILocale> boxupLevel;
    Handle<Engine::Button> boxupButtonLike;
    Handle<Extension::Lumo3D::UI::IndexedImage> boxupLikeBg;
    Handle<Extension::Lumo3D::UI::IndexedImage> boxupLikeIcon;
    Handle<UILocale> boxupLikeCount;
    // RankUpOther
    Handle<Character::CharacterNuvoView> rankupOtherNuvo;
    Handle<Engine::Button> rankupOtherButtonPopupChatMenu;
    Handle<UILocale> rankupOtherUser;
    Handle<UILocale> rankupOtherTitle;
    Handle<Ranking::GradeView> rankupOtherGrade;
    Handle<UILocale> rankupOtherMessage;
    Handle<UILocale> rankupOtherDescription;
    Handle<Engine::Button> rankupOtherButtonLike;
    Handle<Extension::Lumo3D::UI::IndexedImage> rankupOtherLikeBg;
    Handle<Extension::Lumo3D::UI::IndexedImage> rankupOtherLikeIcon;
    Handle<UILocale> rankupOtherLikeCount;
    // RankUpMine
    Handle<Character::CharacterNuvoView> rankupMineNuvo;
    Handle<UILocale> rankupMineTitle;
    Handle<Ranking::GradeView> rankupMineGrade;
    Handle<UILocale> rankupMineMessage;
    Handle<UILocale> rankupMineDescription;
    Handle<Engine::Button> rankupMineButtonLike;
    Handle<Extension::Lumo3D::UI::IndexedImage> rankupMineLikeBg;
    Handle<Extension::Lumo3D::UI::IndexedImage> rankupMineLikeIcon;
    Handle<UILocale> rankupMineLikeCount;
    // ShareClothesSlot
    Handle<Engine::Node> clothesTransform;
    Handle<Engine::Button> clothesButtonPopupChatMenu;
    Handle<UILocale> clothesUser;
    Handle<Character::CharacterNuvoView> clothesNuvo;
    Handle<UILocale> clothesTitle;
    Handle<UILocale> clothesDescription;
    Handle<UILocale> clothesTitleDressCode;
    Handle<UILocale> clothesDressCode;
    Handle<Engine::Button> clothesButtonLike;
    Handle<Extension::Lumo3D::UI::IndexedImage> clothesLikeBg;
    Handle<Extension::Lumo3D::UI::IndexedImage> clothesLikeIcon;
    Handle<UILocale> clothesLikeCount;
    // RequestTicketOther
    Handle<UILocale> ticketOtherUser;
    Handle<Engine::Button> ticketOtherButtonPopupChatMenu;
    Handle<Character::CharacterNuvoView> ticketOtherNuvo;
    Handle<UILocale> ticketOtherTitle;
    Handle<UILocale> ticketOtherMessage;
    Handle<Engine::Node> ticketOtherGauge;
    Handle<UILocale> ticketOtherReceived;
    Handle<Engine::Button> ticketOtherButtonHelp;
    Handle<Engine::Node> ticketOtherButtonHelpCover;
    Handle<UILocale> ticketOtherHelp;
    // RequestTicketMine
    Handle<Character::CharacterNuvoView> ticketMineNuvo;
    Handle<UILocale> ticketMineTitle;
    Handle<UILocale> ticketMineMessage;
    Handle<Engine::Node> ticketMineGauge;
    Handle<UILocale> ticketMineReceived;
    // NewMessageLine
    Handle<UILocale> newmsgText;
    int64_t messageId = -1;
    ChatType chatType = ChatType::Hidden;
    Handle<Extensions::DetectTouch> touch;
    bool showMiniEmojiCandidates = false;
    Handle<Engine::Node> currentMiniEmojiCandidates;
    Handle<Engine::Node> currentMiniEmojiListButton;
    TaskHandle miniEmojiAnimTask;
};

/// The chat's recycling list: rows of their own heights, the news that the reader came to an end, and the jumps to
/// the newest row.
class ListViewCommunityChat : public Common::BaseListView {
    COMPONENT(ListViewCommunityChat, Common::BaseListView);

public:
    enum class Event {
        ScrolledToTop,
        ScrolledToLast,
        ShowScrollLastButton,
        ClickButtonRequestTicketHelp,
        ClickButtonMiniEmojiList,
        ClickButtonMiniEmoji,
        ClickButtonLike,
        ClickButtonPopupChatMenu,
    };

    void OnCreate() override;
    void OnDestroy() override;

    void Bind(Ref<ChatRows> rows);
    bool IsBound() const;
    void ReloadData(bool keepScrollPos, bool prevMessageLoaded);
    bool IsScrolledLast() const;
    /// Whether the list is easing to its last row.
    bool IsFollowingLast() const { return static_cast<bool>(scrollJump); }
    bool IsShowScrollLastButton() const;
    void SetScroll(int dataIndex);
    void SetScrollLast(bool animation, Delegate<void()> jumpAnimationComplete);
    /// Eases to the row last read, so that its bottom meets the viewport's; a reader already there goes on to the
    /// last row.
    void OnScrollLast(int dataIndexReadLast);
    /// The position at which the row's bottom meets the viewport's, or 0 while the rows up to it fit.
    float TargetScrollLastPosition(int dataIndex) const;
    void StopScrollAnimation();
    bool IsRemoveAnimating() const;
    /// Shrinks the rows away, and the later rows then close the gap; `onComplete` drops the rows. Unless forced, a
    /// removal that runs refuses it. False when nothing started (no rows on screen), in which case `onComplete` does
    /// not come.
    bool OnAnimationRemove(const List<int>& dataIndices, Delegate<void()> onComplete, bool force);

protected:
    Ref<Common::ListController> OnCreateController() override;

private:
    void OnScrolled(float position);

    float scrolledEventTime = 0;
    TaskHandle scrollJump;
    Delegate<void()> scrollComplete;
};

/// The rows as the chat list fills them: each cell as tall as its row.
class ChatRowsController : public Common::GenericListController<ChatRows, Ref<ChatRowData>> {
public:
    using GenericListController::GenericListController;

    float GetCellViewSize(RecyclingList& list, int dataIndex) override;
    /// A row is named after its message, "message<id>", so that a journey finds the line it wants.
    Handle<ListCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

protected:
    void BindCellEvents(Common::BaseCellView& cell, int dataIndex) override;
};

}
