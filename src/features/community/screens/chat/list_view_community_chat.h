#pragma once

#include <array>

#include "content/cdn/cdn_object.h"
#include "content/domain/type/community_types.h"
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

namespace Program::View::Extensions {
class CdnSpriteComponent;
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

/// One row of the chat as the list shows it.
struct ChatRowData : Common::BaseCellViewData {
    int32_t dataIndex = -1;
    int64_t messageId = -1;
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
    bool miniEmojiAddButton = false;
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

    void Close() {
        cdnSprite = nullptr;
        cdnSprite2 = nullptr;
        nuvoLook.reset();
    }
};

using ChatRows = Common::ViewDatas<Ref<ChatRowData>>;

/// What a strip of reactions shows in its five slots: the emoji of each slot, -1 for a slot that is off, and the
/// count on its badge, 0 for none. Up to five reactions show one slot each, in the order of the emoji; more show one
/// slot a kind with its count.
struct ReactionStrip {
    std::array<int, 5> icons{-1, -1, -1, -1, -1};
    std::array<int32_t, 5> badges{};

    static ReactionStrip Of(const std::array<int32_t, 5>& counts);
};

/// The parts of one kind of row: each row kind has its own panel in the row, and a panel binds what it shows.
class ChatRowPanel : public BaseView {
    COMPONENT(ChatRowPanel, BaseView);

public:
    /// Plays a reaction that the record marks as new on its slot, once, and clears the mark.
    void Show(ChatRowData& data);
    /// The panel's height for that row: its own, grown by the lines of its message.
    float Height(const ChatRowData& data) const;
    /// How long ago the line was sent.
    void RefreshTime();
    /// The help button of another's request is covered while the player's last help to it cools down, and once five
    /// members have helped.
    void RefreshRequestTicketHelpCover();
    /// Once a minute, the time and the cover again.
    void OnFrame() override;

    Handle<Engine::Button> buttonLike;
    Handle<Engine::Button> buttonHelp;
    Handle<Engine::Button> buttonMenu;
    Handle<Engine::Button> buttonMiniEmojiList;
    List<Handle<Engine::Button>> miniEmojiCandidates;

private:
    /// The panel's height for a message of one line.
    float baseHeight = 100;
    Handle<UILocale> localeUserName;
    Handle<UILocale> localeMemberGrade;
    Handle<UILocale> localeTitle;
    Handle<UILocale> localeMessage;
    Handle<UILocale> localeExtra1;
    Handle<UILocale> localeExtra2;
    Handle<UILocale> localeTime;
    Handle<Extension::Lumo3D::UI::IndexedImage> imageEmoji;
    Handle<Extension::Lumo3D::UI::IndexedImage> imageAlert;
    Handle<Extension::Lumo3D::UI::IndexedImage> imageLike;
    Handle<UILocale> localeLikeCount;
    Handle<Engine::Image> gauge;
    Handle<Extensions::CdnSpriteComponent> picture;
    Handle<Engine::Node> reactions;
    List<Handle<Engine::Node>> reactionSlots;
    List<Handle<Extension::Lumo3D::UI::IndexedImage>> reactionFaces;
    List<Handle<UILocale>> reactionCounts;
    List<Handle<Engine::ClipPlayer>> reactionPops;
    TaskHandle reactionPop;
    Handle<Engine::Node> miniEmojiList;
    Handle<Character::CharacterNuvoView> nuvoView;
    /// Shown in the heroine's place while the row has no look.
    Handle<Engine::Node> nuvoEmpty;
    Handle<Engine::Node> helpCover;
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

    void Show(const Ref<ChatRowData>& data);
    float Height(const ChatRowData& data) const;
    /// Shows or hides the reaction candidates of the row.
    void ToggleMiniEmojiList();
    /// Closes the open reaction candidates on a touch beside them and their button.
    void OnFrame() override;

protected:
    void OnAwake() override;
    Ref<Common::CellController> OnCreateController() override;

private:
    List<Handle<ChatRowPanel>> panels;
    int64_t messageId = -1;
    ChatType chatType = ChatType::Hidden;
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
