/*
 * Draws the rows of the club chat and drives the scrolling, paging and removal of its list.
 * CellViewSize measures a record on the template's cell and leaves the bubble's size in the
 * record, where ChatRowPanel::Show later reads it, so the height has to be asked for before the
 * row is filled. Refresh then turns on the one panel that fits the record's kind and lets it show
 * the data. Presses travel the other way: a panel's button raises a row event with the message's
 * id, and BindCellEvents passes it on as a list event. The list keeps one pending completion
 * callback and one time stamp, which its animated jumps and its paging share.
 */
#include "features/community/screens/chat/list_view_community_chat.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/animation/clip_player.h"
#include "engine/input/input.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/ranking/screens/views/grade_view.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "foundation/time/time_extension.h"
#include "runtime/format.h"
#include "runtime/time/clock.h"
#include "view/lists/list_scroller_ext.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/topbar/currency_effect.h"
#include "widgets/common/touch/touch_sensors.h"
#include "widgets/common/utility/view_utility.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Community::Chat {

REGISTER_COMPONENT(ChatRowPanel, Optional(nuvoEmpty));
REGISTER_COMPONENT(ListViewCommunityChatItemView, panelChatType, msgOtherBg, msgOtherButtonPopupChatMenu,
                   msgOtherUserName, msgOtherTime, msgOtherMemberGrade, msgOtherMessage, msgOtherMiniEmojiListRectBox,
                   msgOtherMiniEmojiListButton, msgOtherMiniEmojiCandidates, msgOtherMiniEmojiIcon,
                   msgOtherMiniEmojiCountBg, msgOtherMiniEmojiCount, msgOtherMiniEmojiAnim,
                   msgOtherMiniEmojiCandidatesButton, msgMineBg, msgMineTime, msgMineMessage,
                   msgMineMiniEmojiListRectBox, msgMineMiniEmojiIcon, msgMineMiniEmojiCountBg, msgMineMiniEmojiCount,
                   msgMineMiniEmojiAnim, emojiOtherIcon, emojiOtherPopupChatMenu, emojiOtherButtonPopupChatMenu,
                   emojiOtherButtonPopupChatMenu2, emojiOtherUserName, emojiOtherTime, emojiOtherMiniEmojiListRectBox,
                   emojiOtherMiniEmojiListButton, emojiOtherMiniEmojiCandidates, emojiOtherMiniEmojiIcon,
                   emojiOtherMiniEmojiCountBg, emojiOtherMiniEmojiCount, emojiOtherMiniEmojiAnim,
                   emojiOtherMiniEmojiCandidatesButton, emojiMineIcon, emojiMineTime, emojiMineMiniEmojiListRectBox,
                   emojiMineMiniEmojiIcon, emojiMineMiniEmojiCountBg, emojiMineMiniEmojiCount, emojiMineMiniEmojiAnim,
                   systemBg, systemButtonPopupChatMenu, systemMessage, noticeBg, noticeTitle, noticeButtonPopupChatMenu,
                   noticeUser, noticeGrade, noticeMessage, noticeButtonLike, noticeLikeBg, noticeLikeIcon,
                   noticeLikeCount, boxupNpcImage, boxupBoxImage, boxupTitle, boxupNpcMessage, boxupMessage, boxupLevel,
                   boxupButtonLike, boxupLikeBg, boxupLikeIcon, boxupLikeCount, rankupOtherNuvo,
                   rankupOtherButtonPopupChatMenu, rankupOtherUser, rankupOtherTitle, rankupOtherGrade,
                   rankupOtherMessage, rankupOtherDescription, rankupOtherButtonLike, rankupOtherLikeBg,
                   rankupOtherLikeIcon, rankupOtherLikeCount, rankupMineNuvo, rankupMineTitle, rankupMineGrade,
                   rankupMineMessage, rankupMineDescription, rankupMineButtonLike, rankupMineLikeBg, rankupMineLikeIcon,
                   rankupMineLikeCount, clothesTransform, clothesButtonPopupChatMenu, clothesUser, clothesNuvo,
                   clothesTitle, clothesDescription, clothesTitleDressCode, clothesDressCode, clothesButtonLike,
                   clothesLikeBg, clothesLikeIcon, clothesLikeCount, ticketOtherUser, ticketOtherButtonPopupChatMenu,
                   ticketOtherNuvo, ticketOtherTitle, ticketOtherMessage, ticketOtherGauge, ticketOtherReceived,
                   ticketOtherButtonHelp, ticketOtherButtonHelpCover, ticketOtherHelp, ticketMineNuvo, ticketMineTitle,
                   ticketMineMessage, ticketMineGauge, ticketMineReceived, newmsgText);
REGISTER_COMPONENT(ListViewCommunityChat);

namespace {

/// How long the reader must have been elsewhere before reaching an end asks for more again.
constexpr float PagingQuietSeconds = 1.0f;

// A reaction slot is wide when it carries a count and narrow when it shows the face alone.
// RefreshMiniEmoji picks between the two.
constexpr float SlotWidth = 104;
constexpr float SlotWidthWithoutBadge = 64;
constexpr float SlotHeight = 56;
/// The strip's room around its elements.
constexpr float StripMargin = 35;
/// Five helping members fill a request's gauge.
constexpr int32_t RequestTicketHelpers = 5;

// A null label is normal here: a kind of row wires just the labels that its layout has, and Show
// tries them all.
void Put(const Handle<UILocale>& label, const UILocale::Data& data) {
    if (label) label->SetDatas(data);
}

/// A record without a picture shows the default one, never the picture of the record that the cell showed before.
void ShowPicture(const Handle<Extensions::CdnSpriteComponent>& picture,
                 const Ref<Model::Service::Content::CdnHelper::CdnSprite>& sprite) {
    if (!picture) return;
    if (sprite) return picture->Set(sprite);
    picture->Release();
    if (const Handle<Engine::Image>& image = picture->GetImage()) {
        image->SetSprite(picture->DefaultSprite());
        image->GetNode()->SetActive(true);
    }
}

/// The words' margin on each side of a line's bubble, as the template sets it, and the narrowest bubble.
constexpr float BubblePadding = 28;
// Show clamps between this and the template's own bubble width, so the template's bubble must be
// no narrower than 140.
constexpr float LeastBubbleWidth = 140;


}

// The row's height.

float ChatRowData::CellViewSize(const Handle<ListViewCommunityChatItemView>& prefab) {
    // With no template cell there is nothing to measure, so a fixed height is returned and the
    // record's bubble size stays as it was.
    if (!prefab) return 370;
    // The text's own height on the template's label, within the least height of its row.
    const auto grown = [this](const Handle<UILocale>& label, float least, float card, bool isBubble) {
        float textHeight = 0;
        // 0 tells Show to use the template's full width. It stays 0 for a notice, which grows in
        // height but not in width.
        messageBgWidth = 0;
        if (label) {
            // The template's label finds its text as it takes the message: it may never have been shown.
            label->SetDatas(localeMessage);
            if (const Handle<Engine::Text>& text = label->Target()) {
                textHeight = text->PreferredHeight();
                // A short line gets a bubble of its own size; a point of slack keeps its words on one line.
                if (isBubble) messageBgWidth = text->PreferredWidth() + 2 * BubblePadding + 2;
            }
        }
        // A text 100 high in another member's message gives max(290, 350) = 350, so the bubble is
        // 350 - 93 = 257 high and the row 330. A text 30 high falls back to 290, with a bubble of
        // 197 and a row of 270.
        const float size = std::max(least, textHeight + 250);
        messageBgSize = size - card;
        return size - 20;
    };
    // The three measured kinds are the ones whose panels wire a bg to resize. A new kind with a
    // growing bubble needs a case here as well as a bg in WirePanels.
    switch (chatType) {
        case ChatType::MessageOther: return grown(prefab->MsgOtherMessage(), 290, 93, true);
        case ChatType::MessageMine: return grown(prefab->MsgMineMessage(), 280, 93, true);
        case ChatType::Notice: return grown(prefab->NoticeMessage(), 280, 83, false);
        default: {
            // The other kinds have a fixed height, taken from their panel in the template. A kind
            // without a panel takes no room.
            const Handle<ChatRowPanel> panel = prefab->Panel(chatType);
            return panel ? panel->Height() : 0;
        }
    }
}

// A row's panel.

void ChatRowPanel::Show(ChatRowData& data) {
    if (bg) {
        // The template's width is read once, before the first resize. Reading it again later would
        // return the width of whatever line the cell showed last, and bubbles could then only
        // shrink.
        if (bgWidth <= 0) bgWidth = bg->Placement().SizeDelta().x;
        // With a template width of 600, a measured 90 becomes 140, 300 stays 300 and 900 becomes
        // 600, where the text has to wrap.
        const float width = data.messageBgWidth > 0 ? std::clamp(data.messageBgWidth, LeastBubbleWidth, bgWidth) : bgWidth;
        bg->Placement().SetSizeDelta({width, data.messageBgSize});
    }
    Put(userName, data.localeUserName);
    Put(memberGrade, data.localeMemberGrade);
    Put(title, data.localeTitle);
    Put(message, data.localeMessage);
    Put(extra1, data.localeExtra1);
    Put(extra2, data.localeExtra2);
    // The dates and the helper count are copied to the panel because OnFrame refreshes them later
    // without the record at hand.
    createdAt = data.createdAt;
    RefreshTime();
    helpAgainAt = data.helpAgainAt;
    // The record's extraNumber changes meaning with the kind: helpers of a ticket request, the
    // level of a support box or the grade of a rank-up. Show feeds it to all of these elements and
    // relies on the panel having wired just the one that fits.
    requestTicketHelperCount = data.extraNumber;
    RefreshRequestTicketHelpCover();
    if (emojiIcon) emojiIcon->SetIndex(static_cast<int>(data.emoji));
    if (alertBg) alertBg->SetIndex(static_cast<int>(data.alertType));
    // Picture 0 is the liked look.
    if (likeBg) likeBg->SetIndex(data.myLike ? 0 : 1);
    if (likeIcon) likeIcon->SetIndex(data.myLike ? 0 : 1);
    Put(likeCount, UILocale::Data(Format("{0}", data.likeCount)));
    if (gauge) {
        // With no helpers the gauge is hidden rather than drawn with a width of 0.
        gauge->SetActive(data.extraNumber > 0);
        // Three helpers fill 3 / 5 = 0.6 of the full width. Seven are capped to the full width,
        // unless the panel is uncapped, where they draw 7 / 5 = 1.4 of it.
        const int32_t helpers = gaugeUncapped ? data.extraNumber : std::min(data.extraNumber, RequestTicketHelpers);
        const Vector2 size = gauge->Placement().SizeDelta();
        gauge->Placement().SetSizeDelta(
            {static_cast<float>(helpers) / static_cast<float>(RequestTicketHelpers) * GaugeFullWidth, size.y});
    }
    if (buttonHelp) {
        buttonHelp->GetNode()->SetActive(true);
        // The button stays visible on a full request but takes no more presses from the fifth
        // helper on.
        buttonHelp->SetInteractable(data.extraNumber < RequestTicketHelpers);
    }
    ShowPicture(picture, data.cdnSprite);
    ShowPicture(picture2, data.cdnSprite2);
    Put(level, UILocale::Data(Format("{0}", data.extraNumber)));
    if (grade) grade->SetView(data.extraNumber);
    if (mineShift) {
        Vector2 at = mineShift->Placement().AnchoredPosition();
        // The same panel serves both sides: the player's own row moves by mineShiftX to the
        // positive side, another member's by as much to the negative side. The height is left as
        // it was.
        at.x = data.mine ? mineShiftX : -mineShiftX;
        mineShift->Placement().SetAnchoredPosition(at);
    }
    if (nuvoView) ListViewCommunityChatItemView::SetNuvoLook(nuvoView, data.nuvoLook);
    if (nuvoEmpty) nuvoEmpty->SetActive(!data.nuvoLook);
}

void ChatRowPanel::RefreshTime() {
    // The label is worded from the stored date at each call, so it goes stale unless it is called
    // again. OnFrame does that.
    if (time) time->SetDatas(Extensions::ViewUtility::LocaleTimeAgo(createdAt).ToData());
}

void ChatRowPanel::RefreshRequestTicketHelpCover() {
    if (!helpCover) return;
    // The zero date is a request that the player has not helped: nothing to cool down.
    const bool coolingDown = helpAgainAt != DateTime() && !Extensions::ViewUtility::IsExpiredTime(helpAgainAt);
    // More than 4 helpers means a full request, the same limit of five that disables the button in
    // Show. The cover therefore stays on for a full request even when the wait is over.
    helpCover->SetActive(coolingDown || requestTicketHelperCount > 4);
}

void ChatRowPanel::OnFrame() {
    // The age text and the cover depend on the clock and not just on the record, so they are
    // renewed about once a minute while the row stays on screen. Show does not reset the counter;
    // the first renewal after it may come sooner, which does no harm.
    if (elapsed > 60) {
        elapsed = 0;
        RefreshTime();
        RefreshRequestTicketHelpCover();
    }
    elapsed += FrameTime::Delta();
}

// The row.

class ChatRowFill : public Common::GenericCellController<ChatRows, Ref<ChatRowData>> {
public:
    using GenericCellController::GenericCellController;

protected:
    void UpdateView(int, const Ref<ChatRowData>& data, int, int) override {
        // The row is filled through Refresh alone. An empty record leaves the cell as it is.
        if (data) ToCellView<ListViewCommunityChatItemView>()->Refresh(data);
    }
};

Ref<Common::CellController> ListViewCommunityChatItemView::OnCreateController() {
    return MakeRef<ChatRowFill>(Handle<BaseCellView>(this));
}

// Maps the cell's flat, registered fields onto the common fields of each kind's panel, so that one
// Show can fill all kinds. A field that a kind does not set stays null and is passed over there.
// To add an element to a kind, wire it here; Show needs a change only when the common field is
// new.
void ListViewCommunityChatItemView::WirePanels() {
    const std::pair<ChatType, std::function<void(ChatRowPanel&)>> kinds[] = {
        {ChatType::MessageOther,
         [this](ChatRowPanel& panel) {
             panel.bg = msgOtherBg;
             panel.buttonMenu = msgOtherButtonPopupChatMenu;
             panel.userName = msgOtherUserName;
             panel.time = msgOtherTime;
             panel.memberGrade = msgOtherMemberGrade;
             panel.message = msgOtherMessage;
             panel.reactions = msgOtherMiniEmojiListRectBox;
             panel.buttonMiniEmojiList = msgOtherMiniEmojiListButton;
             panel.miniEmojiList = msgOtherMiniEmojiCandidates;
             panel.reactionFaces = msgOtherMiniEmojiIcon;
             panel.reactionCountBgs = msgOtherMiniEmojiCountBg;
             panel.reactionCounts = msgOtherMiniEmojiCount;
             panel.reactionPops = msgOtherMiniEmojiAnim;
             panel.miniEmojiCandidates = msgOtherMiniEmojiCandidatesButton;
         }},
        {ChatType::MessageMine,
         [this](ChatRowPanel& panel) {
             panel.bg = msgMineBg;
             panel.time = msgMineTime;
             panel.message = msgMineMessage;
             panel.reactions = msgMineMiniEmojiListRectBox;
             panel.reactionFaces = msgMineMiniEmojiIcon;
             panel.reactionCountBgs = msgMineMiniEmojiCountBg;
             panel.reactionCounts = msgMineMiniEmojiCount;
             panel.reactionPops = msgMineMiniEmojiAnim;
         }},
        {ChatType::EmojiOther,
         [this](ChatRowPanel& panel) {
             panel.emojiIcon = emojiOtherIcon;
             // In this layout the menu opens at its own anchor rather than at the button pressed,
             // because two buttons lead to it.
             panel.menuAnchor = emojiOtherPopupChatMenu;
             panel.buttonMenu = emojiOtherButtonPopupChatMenu;
             panel.buttonMenu2 = emojiOtherButtonPopupChatMenu2;
             panel.userName = emojiOtherUserName;
             panel.time = emojiOtherTime;
             panel.reactions = emojiOtherMiniEmojiListRectBox;
             panel.buttonMiniEmojiList = emojiOtherMiniEmojiListButton;
             panel.miniEmojiList = emojiOtherMiniEmojiCandidates;
             panel.reactionFaces = emojiOtherMiniEmojiIcon;
             panel.reactionCountBgs = emojiOtherMiniEmojiCountBg;
             panel.reactionCounts = emojiOtherMiniEmojiCount;
             panel.reactionPops = emojiOtherMiniEmojiAnim;
             panel.miniEmojiCandidates = emojiOtherMiniEmojiCandidatesButton;
         }},
        {ChatType::EmojiMine,
         [this](ChatRowPanel& panel) {
             panel.emojiIcon = emojiMineIcon;
             panel.time = emojiMineTime;
             panel.reactions = emojiMineMiniEmojiListRectBox;
             panel.reactionFaces = emojiMineMiniEmojiIcon;
             panel.reactionCountBgs = emojiMineMiniEmojiCountBg;
             panel.reactionCounts = emojiMineMiniEmojiCount;
             panel.reactionPops = emojiMineMiniEmojiAnim;
         }},
        {ChatType::Alert,
         [this](ChatRowPanel& panel) {
             panel.alertBg = systemBg;
             panel.buttonMenu = systemButtonPopupChatMenu;
             panel.message = systemMessage;
         }},
        {ChatType::Notice,
         [this](ChatRowPanel& panel) {
             panel.bg = noticeBg;
             panel.title = noticeTitle;
             panel.buttonMenu = noticeButtonPopupChatMenu;
             panel.userName = noticeUser;
             panel.memberGrade = noticeGrade;
             panel.message = noticeMessage;
             panel.buttonLike = noticeButtonLike;
             panel.likeBg = noticeLikeBg;
             panel.likeIcon = noticeLikeIcon;
             panel.likeCount = noticeLikeCount;
         }},
        {ChatType::SupportBoxLevelUp,
         [this](ChatRowPanel& panel) {
             panel.picture = boxupNpcImage;
             panel.picture2 = boxupBoxImage;
             panel.title = boxupTitle;
             panel.message = boxupNpcMessage;
             // The box's row has two texts: the keeper's words take the message field and the
             // row's own message takes the first extra one. The record must be filled in that same
             // order.
             panel.extra1 = boxupMessage;
             panel.level = boxupLevel;
             panel.buttonLike = boxupButtonLike;
             panel.likeBg = boxupLikeBg;
             panel.likeIcon = boxupLikeIcon;
             panel.likeCount = boxupLikeCount;
         }},
        {ChatType::RankUpOther,
         [this](ChatRowPanel& panel) {
             panel.nuvoView = rankupOtherNuvo;
             panel.buttonMenu = rankupOtherButtonPopupChatMenu;
             panel.userName = rankupOtherUser;
             panel.title = rankupOtherTitle;
             panel.grade = rankupOtherGrade;
             panel.message = rankupOtherMessage;
             panel.extra1 = rankupOtherDescription;
             panel.buttonLike = rankupOtherButtonLike;
             panel.likeBg = rankupOtherLikeBg;
             panel.likeIcon = rankupOtherLikeIcon;
             panel.likeCount = rankupOtherLikeCount;
         }},
        {ChatType::RankUpMine,
         [this](ChatRowPanel& panel) {
             panel.nuvoView = rankupMineNuvo;
             panel.title = rankupMineTitle;
             panel.grade = rankupMineGrade;
             panel.message = rankupMineMessage;
             panel.extra1 = rankupMineDescription;
             panel.buttonLike = rankupMineButtonLike;
             panel.likeBg = rankupMineLikeBg;
             panel.likeIcon = rankupMineLikeIcon;
             panel.likeCount = rankupMineLikeCount;
         }},
        {ChatType::ShareClothesSlot,
         [this](ChatRowPanel& panel) {
             panel.mineShift = clothesTransform;
             panel.buttonMenu = clothesButtonPopupChatMenu;
             panel.userName = clothesUser;
             panel.nuvoView = clothesNuvo;
             panel.title = clothesTitle;
             panel.message = clothesDescription;
             panel.extra1 = clothesTitleDressCode;
             panel.extra2 = clothesDressCode;
             panel.buttonLike = clothesButtonLike;
             panel.likeBg = clothesLikeBg;
             panel.likeIcon = clothesLikeIcon;
             panel.likeCount = clothesLikeCount;
             // Must be set along with mineShift, since Show moves the panel by this amount to one
             // side or the other.
             panel.mineShiftX = 100;
         }},
        {ChatType::RequestTicketOther,
         [this](ChatRowPanel& panel) {
             panel.userName = ticketOtherUser;
             panel.buttonMenu = ticketOtherButtonPopupChatMenu;
             panel.nuvoView = ticketOtherNuvo;
             panel.title = ticketOtherTitle;
             panel.message = ticketOtherMessage;
             panel.gauge = ticketOtherGauge;
             panel.extra1 = ticketOtherReceived;
             panel.buttonHelp = ticketOtherButtonHelp;
             panel.helpCover = ticketOtherButtonHelpCover;
             panel.extra2 = ticketOtherHelp;
         }},
        {ChatType::RequestTicketMine,
         [this](ChatRowPanel& panel) {
             panel.nuvoView = ticketMineNuvo;
             panel.title = ticketMineTitle;
             panel.message = ticketMineMessage;
             panel.gauge = ticketMineGauge;
             panel.extra1 = ticketMineReceived;
             // The player's own request may draw its gauge past five helpers, while another
             // member's stops at the full width.
             panel.gaugeUncapped = true;
         }},
        {ChatType::NewMessageLine, [this](ChatRowPanel& panel) { panel.title = newmsgText; }},
    };
    // The table holds one entry for each kind, and a kind whose panel the template lacks is
    // skipped.
    for (const auto& [type, wire] : kinds) {
        const Handle<ChatRowPanel> panel = Panel(type);
        if (!panel) continue;
        wire(*panel);
        // Cleared first so that wiring twice does not double the slots. A slot is the node that
        // carries the pop animation, which keeps slot and animation under the same index for
        // RefreshMiniEmoji. The players in the list must therefore all be set.
        panel->reactionSlots.Clear();
        for (const Handle<Engine::ClipPlayer>& anim : panel->reactionPops) panel->reactionSlots.Add(anim->GetNode());
    }
}

void ListViewCommunityChatItemView::OnAwake() {
    // The wiring has to come first: the handlers below are attached to the panel's common fields,
    // which are null until then.
    WirePanels();
    // Bound once: each press reads the message of the record that the cell shows at that moment.
    const auto menuAt = [this](const Handle<Engine::Button>& button, const Handle<Engine::Node>& anchor) {
        button->OnClick().Add(
            {this, [this, button, anchor] {
                 // Without an anchor the menu opens at the centre of the pressed button. The
                 // position goes out in world space, paired with the message's id.
                 const Handle<Engine::Node> at = anchor ? anchor : button->GetNode();
                 DoEvent(Event::ClickButtonPopupChatMenu,
                         std::pair(messageId, Common::CurrencyEffect::GetWorldPosOfCenter(at->GetTransform())));
             }});
    };
    for (const Handle<ChatRowPanel>& panel : panelChatType) {
        if (panel->buttonLike)
            panel->buttonLike->OnClick().Add({this, [this] { DoEvent(Event::ClickButtonLike, messageId); }});
        if (panel->buttonHelp) {
            panel->buttonHelp->OnClick().Add(
                {this, [this, button = panel->buttonHelp] {
                     DoEvent(Event::ClickButtonRequestTicketHelp,
                             std::pair(messageId, Common::CurrencyEffect::GetWorldPosOfCenter(button->GetTransform())));
                 }});
        }
        if (panel->buttonMenu) menuAt(panel->buttonMenu, panel->menuAnchor);
        if (panel->buttonMenu2) menuAt(panel->buttonMenu2, panel->menuAnchor);
        if (panel->buttonMiniEmojiList) {
            panel->buttonMiniEmojiList->OnClick().Add(
                {this, [this, list = panel->miniEmojiList, button = panel->buttonMiniEmojiList] {
                     // The candidates are toggled before the event is raised, so a listener finds
                     // the picker in its new state.
                     ShowMiniEmojiCandidates(list, button);
                     DoEvent(Event::ClickButtonMiniEmojiList, messageId);
                 }});
        }
        for (int kind = 0; kind < panel->miniEmojiCandidates.Count(); ++kind) {
            // The button's place in the list is the kind of reaction that is sent, so the
            // template's order must match the order of the counts in miniEmojiCount. The picker is
            // closed before the event goes out, as the listener may refresh this row.
            panel->miniEmojiCandidates[kind]->OnClick().Add({this, [this, list = panel->miniEmojiList, kind] {
                                                                 if (list) list->SetActive(false);
                                                                 showMiniEmojiCandidates = false;
                                                                 DoEvent(Event::ClickButtonMiniEmoji,
                                                                         std::pair(messageId, kind));
                                                             }});
        }
    }
}

Handle<ChatRowPanel> ListViewCommunityChatItemView::Panel(ChatType type) const {
    // The panels are looked up by the number of the kind, so their order in the template must
    // follow ChatType. Callers check for null, which stands for a kind without a panel.
    return panelChatType.GetOrDefault(static_cast<int>(type));
}

Handle<UILocale> ListViewCommunityChatItemView::MsgOtherMessage() const {
    const Handle<ChatRowPanel> panel = Panel(ChatType::MessageOther);
    // A null label still gives a usable row: CellViewSize then counts no text and returns the
    // least height, 290 - 20 = 270 for this kind.
    return panel ? panel->Message() : nullptr;
}

Handle<UILocale> ListViewCommunityChatItemView::MsgMineMessage() const {
    const Handle<ChatRowPanel> panel = Panel(ChatType::MessageMine);
    return panel ? panel->Message() : nullptr;
}

Handle<UILocale> ListViewCommunityChatItemView::NoticeMessage() const {
    const Handle<ChatRowPanel> panel = Panel(ChatType::Notice);
    return panel ? panel->Message() : nullptr;
}

void ListViewCommunityChatItemView::SetNuvoLook(const Handle<Character::CharacterNuvoView>& nuvoView,
                                                const std::optional<Character::CharacterNuvoView::LookData>& lookData) {
    if (!nuvoView) return;
    // Without a look the figure is hidden; otherwise a reused cell would go on showing the clothes
    // of an earlier record.
    nuvoView->GetNode()->SetActive(lookData.has_value());
    if (lookData) nuvoView->ChangeClothes(*lookData);
}

void ListViewCommunityChatItemView::Refresh(const Ref<ChatRowData>& data) {
    if (!data) return;
    // Set before anything can return early, because the button handlers read messageId at the time
    // of the press.
    messageId = data->messageId;
    chatType = data->chatType;
    touch = data->touch;
    // Switches the panels in one pass, so at most one is on. A kind with no panel turns them all
    // off and leaves the row blank.
    for (int kind = 0; kind < panelChatType.Count(); ++kind)
        panelChatType[kind]->GetNode()->SetActive(kind == static_cast<int>(chatType));
    const Handle<ChatRowPanel> shown = Panel(chatType);
    if (!shown) return;
    ChatRowPanel& panel = *shown;
    panel.Show(*data);
    // A recycled cell never keeps the candidates that an earlier record opened.
    if (panel.miniEmojiList) panel.miniEmojiList->SetActive(false);
    // Clearing the flag also disarms a touch handler that an earlier record bound, as the handler
    // returns at once while the flag is false.
    showMiniEmojiCandidates = false;
    currentMiniEmojiCandidates = nullptr;
    currentMiniEmojiListButton = nullptr;
    if (panel.reactions) {
        // Just the two kinds from other members can offer the add button, so the player's own rows
        // show a strip only once there are reactions.
        RefreshMiniEmoji(panel, chatType == ChatType::MessageOther || chatType == ChatType::EmojiOther, *data);
    }
}

// Chooses what each slot shows, sets the slots' widths, then fits the strip around them and starts
// a pending animation. The order matters, since the strip's width is summed from the elements that
// are on by then.
void ListViewCommunityChatItemView::RefreshMiniEmoji(ChatRowPanel& panel, bool other, ChatRowData& data) {
    const Handle<Engine::Node>& rectBox = panel.reactions;
    int32_t total = 0;
    for (const int32_t count : data.miniEmojiCount) total += count;
    // With no reactions the strip is still shown when the player may add the first one. The early
    // return leaves a pending animation mark on the record untouched.
    if (total <= 0 && !(other && data.miniEmojiAddButton)) {
        rectBox->SetActive(false);
        return;
    }
    rectBox->SetActive(true);
    // Limited by the slots in the template and by the kinds in the record. The two arrays below
    // have five entries, so they must grow before a sixth slot can be used.
    const int slots = std::min(panel.reactionSlots.Count(), static_cast<int>(data.miniEmojiCount.size()));
    std::array<int, 5> icons{-1, -1, -1, -1, -1};
    std::array<int32_t, 5> badges{};
    // Up to five reactions are shown face by face: counts of 2, 0, 1, 0, 0 give the faces 0, 0, 2
    // and no badges. From six on they are grouped: counts of 4, 0, 3, 0, 0 put face 0 with a 4 in
    // slot 0 and face 2 with a 3 in slot 2, while the other slots are off.
    if (total < 6) {
        // One slot a reaction, in the order of the emoji.
        int slot = 0;
        for (int kind = 0; kind < static_cast<int>(data.miniEmojiCount.size()); ++kind) {
            for (int32_t one = 0; one < data.miniEmojiCount[kind] && slot < slots; ++one) icons[slot++] = kind;
        }
    } else {
        // One slot a kind, with its count.
        for (int kind = 0; kind < slots; ++kind) {
            if (data.miniEmojiCount[kind] <= 0) continue;
            icons[kind] = kind;
            badges[kind] = data.miniEmojiCount[kind];
        }
    }
    // Done before the widths are summed below, because the add button takes room in the strip only
    // while it is on.
    if (other && panel.buttonMiniEmojiList) panel.buttonMiniEmojiList->GetNode()->SetActive(data.miniEmojiAddButton);
    float width = StripMargin;
    for (int slot = 0; slot < slots; ++slot) {
        const bool on = icons[slot] >= 0;
        const bool badge = badges[slot] > 0;
        const Handle<Engine::Node>& node = panel.reactionSlots[slot];
        node->SetActive(on);
        // The badge is set for unused slots too, so a reused cell does not keep the count of an
        // earlier record.
        if (const Handle<Engine::Node> countBg = panel.reactionCountBgs.GetOrDefault(slot)) countBg->SetActive(badge);
        if (!on) continue;
        if (panel.reactionFaces.HasIndex(slot)) panel.reactionFaces[slot]->SetIndex(icons[slot]);
        const Handle<UILocale> count = panel.reactionCounts.GetOrDefault(slot);
        if (badge && count) count->SetDatas(UILocale::Data(Format("{0}", badges[slot])));
        node->Placement().SetSizeDelta({badge ? SlotWidth : SlotWidthWithoutBadge, SlotHeight});
    }
    // The strip and its holder take the room of what is on, with the add button among it.
    for (const Handle<Engine::Node>& element : rectBox->Children()) {
        // Elements that are off add nothing. Two slots without a badge and no add button make 35 +
        // 64 + 64 = 163.
        if (element->IsActiveSelf()) width += element->Placement().Size().x;
    }
    for (const Handle<Engine::Node>& box : {rectBox, rectBox->Parent()}) {
        // The height is written back unchanged. The holder gets the same width as the strip, or
        // the layout around it would still follow the old one.
        if (box) box->Placement().SetSizeDelta({width, box->Placement().Size().y});
    }
    // The mark is used once: it is cleared on the record as the animation starts, so filling the
    // row again does not replay it.
    if (!data.miniEmojiAnim) return;
    for (int slot = 0; slot < slots && slot < panel.reactionPops.Count(); ++slot) {
        // When a kind fills several slots, the first of them pops and the loop ends there.
        if (icons[slot] != static_cast<int>(data.miniEmojiAnimType)) continue;
        data.miniEmojiAnim = false;
        // An earlier pop of this cell is dropped first, so that two tasks never drive the same
        // row.
        CoroutineTaskManager::RemoveTask(miniEmojiAnimTask);
        miniEmojiAnimTask = CoroutineTaskManager::AddTask(CoroutineMiniEmojiAnim(panel.reactionPops[slot]));
        return;
    }
    // No slot of that emoji: the mark waits for a refresh that shows one.
}

// The task may start while the row is still hidden, where a clip would run unseen, so it waits for
// the row to be on. The row and the player can go away during the waits, which is why both are
// held by handle and tested again after them.
Task ListViewCommunityChatItemView::CoroutineMiniEmojiAnim(Handle<Engine::ClipPlayer> anim) {
    const Handle<ListViewCommunityChatItemView> row(this);
    while (row && !row->GetNode()->IsActiveInHierarchy()) co_await NextFrame();
    // Ends a pop that is still running and gives it a frame to settle before the clip is rewound
    // and played from its start.
    if (anim) anim->Stop();
    co_await NextFrame();
    if (!anim) co_return;
    anim->Rewind("pop");
    anim->Play("pop");
}

void ListViewCommunityChatItemView::ShowMiniEmojiCandidates(const Handle<Engine::Node>& target,
                                                            const Handle<Engine::Button>& targetList) {
    // A second press on the same button closes the picker again. The target and the button are
    // remembered in either case for the touch test.
    showMiniEmojiCandidates = !showMiniEmojiCandidates;
    currentMiniEmojiCandidates = target;
    currentMiniEmojiListButton = targetList ? targetList->GetNode() : nullptr;
    if (target) target->SetActive(showMiniEmojiCandidates);
    // Listening for touches elsewhere is needed only while the picker is open. Without a touch
    // detector in the record, it closes by its button, by a choice or by a refresh.
    if (!showMiniEmojiCandidates || !touch) return;
    touch->BindEvent(Extensions::DetectTouch::Event::Touch,
                     {this, &ListViewCommunityChatItemView::OnTouchMiniEmojiCandidates});
    touch->GetNode()->SetActive(true);
}

void ListViewCommunityChatItemView::OnTouchMiniEmojiCandidates() {
    // The handler may still be called after the picker has closed, so the flag is tested first.
    // Only the first finger counts.
    if (!showMiniEmojiCandidates || Engine::Input::TouchCount() == 0) return;
    const Vector2 point = Engine::Input::GetTouch(0).position;
    const auto inside = [&point](const Handle<Engine::Node>& rect) {
        // A null node counts as not touched, so a missing button does not keep the picker open.
        return rect && Engine::HitTest::Contains(rect->Placement(), point);
    };
    // The button's own press toggles them.
    if (inside(currentMiniEmojiCandidates) || inside(currentMiniEmojiListButton)) return;
    // A touch elsewhere closes the picker without an event; only the row's own state changes.
    showMiniEmojiCandidates = false;
    if (currentMiniEmojiCandidates) currentMiniEmojiCandidates->SetActive(false);
}

// The list.

float ChatRowsController::GetCellViewSize(RecyclingList&, int dataIndex) {
    const Ref<ChatRowData> row = GetViewData(dataIndex);
    const Handle<ListViewCommunityChatItemView> prefab =
        ListView() ? ListView()->GetCellViewPrefab<ListViewCommunityChatItemView>() : nullptr;
    // The height is measured on the template and not on a live cell, because a row out of view has
    // no cell. A missing record takes no room.
    return row ? row->CellViewSize(prefab) : 0;
}

Handle<ListCell> ChatRowsController::GetCellView(RecyclingList& list, int dataIndex, int cellIndex) {
    const Handle<ListCell> cell = GenericListController::GetCellView(list, dataIndex, cellIndex);
    if (const Ref<ChatRowData> row = GetViewData(dataIndex); row && cell) {
        // The name is renewed whenever the cell is given a record, so it follows the message
        // shown: id 42 gives "message42". The line above the new messages gets a name of its own.
        cell->GetNode()->SetName(row->chatType == ChatType::NewMessageLine ? std::string("newMessageLine")
                                                                           : Format("message{0}", row->messageId));
    }
    return cell;
}

void ChatRowsController::BindCellEvents(Common::BaseCellView& cell, int) {
    using Row = ListViewCommunityChatItemView::Event;
    using ListEvent = ListViewCommunityChat::Event;
    const Handle<Common::BaseListView> list = ListView();
    const auto relay = [&cell, list](Row from, ListEvent to) {
        // The value passes through unchanged, so a listener on the list receives the same id or
        // pair that the row raised. The handler holds the list by handle and does nothing once it
        // is gone. A new row event reaches the presenters only after it is added to the relays
        // below.
        cell.BindEvent(from, {list, [list, to](const Any& value) {
                                  if (list) list->DoEvent(to, value);
                              }});
    };
    relay(Row::ClickButtonRequestTicketHelp, ListEvent::ClickButtonRequestTicketHelp);
    relay(Row::ClickButtonMiniEmojiList, ListEvent::ClickButtonMiniEmojiList);
    relay(Row::ClickButtonMiniEmoji, ListEvent::ClickButtonMiniEmoji);
    relay(Row::ClickButtonLike, ListEvent::ClickButtonLike);
    relay(Row::ClickButtonPopupChatMenu, ListEvent::ClickButtonPopupChatMenu);
}

Ref<Common::ListController> ListViewCommunityChat::OnCreateController() {
    return MakeRef<ChatRowsController>(Handle<BaseListView>(this));
}

void ListViewCommunityChat::OnCreate() {
    Base::OnCreate();
    // No paging in the list's first second: the first page is still settling.
    scrolledEventTime = FrameTime::Now();
    Scroller()->OnScrolled().Add({this, [this](RecyclingList&, Vector2, float position) { OnScrolled(position); }});
}

void ListViewCommunityChat::OnDestroy() {
    // Comes before the base teardown because it also runs the callback of an unfinished jump,
    // which may still use the list.
    StopScrollAnimation();
    Base::OnDestroy();
}

void ListViewCommunityChat::Bind(Ref<ChatRows> rows) {
    ToController<ChatRowsController>()->ResetByViewDataReference(rows);
}

// Tells a list with a collection, even an empty one, from a list that has never been given any.
bool ListViewCommunityChat::IsBound() const {
    const Ref<ChatRowsController> rows = ToController<ChatRowsController>();
    return rows && rows->ViewDatasReference();
}

void ListViewCommunityChat::OnScrolled(float position) {
    // Between the two ends the list just reports whether the button is due. Past this line the
    // position is at the top or at the end, where paging is decided.
    if (position > 0 && !IsScrolledLast()) return DoEvent(Event::ShowScrollLastButton, IsShowScrollLastButton());
    // Rows that slide together during a removal can bring an end into view, which must not count
    // as the reader reaching it.
    if (IsRemoveAnimating()) return;
    // A second arrival within the pause is dropped and not queued; the next scroll event after the
    // pause asks again. Jumps through SetScrollLast also restart the pause, so they do not load a
    // page by themselves at their start.
    if (FrameTime::Now() - scrolledEventTime <= PagingQuietSeconds) return;
    scrolledEventTime = FrameTime::Now();
    DoEvent(position > 0 ? Event::ScrolledToLast : Event::ScrolledToTop);
}

// Keeping the position needs the extended scroller. With a plain one, or when not asked to, the
// list reloads at the top and the caller has to scroll where it wants.
void ListViewCommunityChat::ReloadData(bool keepScrollPos, bool prevMessageLoaded) {
    const Ref<ChatRowsController> rows = ToController<ChatRowsController>();
    if (!rows) return;
    rows->CheckValidate();
    const auto ext = Scroller().As<ListScroller::Ext::ListScrollerExt>();
    if (keepScrollPos && ext) return ext->ReloadDataKeepScrollPos(prevMessageLoaded);
    Scroller()->ReloadData(0);
}

bool ListViewCommunityChat::IsScrolledLast() const {
    const float size = Scroller()->ScrollSize();
    // A list with nothing to scroll counts as being at its end, which also avoids dividing by 0.
    // The tolerance grows with the content: for a size of 2000 it is 2 units.
    return size <= 0 || std::abs(Scroller()->ScrollPosition() / size - 1.0f) <= 0.001f;
}

bool ListViewCommunityChat::IsShowScrollLastButton() const {
    // True while the reader is at least one viewport away from the end. With a scroll size of 3000
    // and a viewport of 800 the button is due up to position 2200. Content that scrolls by less
    // than a viewport never asks for it.
    return Scroller()->ScrollPosition() <= Scroller()->ScrollSize() - Scroller()->ViewportSize();
}

void ListViewCommunityChat::SetScroll(int dataIndex) {
    Scroller()->SetScrollPosition(
        std::min(Scroller()->GetScrollPositionForDataIndex(dataIndex), Scroller()->ScrollSize()));
}

void ListViewCommunityChat::SetScrollLast(bool animation, Delegate<void()> jumpAnimationComplete) {
    const int last = Scroller()->NumberOfCells() - 1;
    // An empty list, or one that fits its viewport, has no way to go, so it takes the direct path
    // below and the callback still runs.
    if (last >= 0 && animation && Scroller()->ScrollSize() > 0) {
        scrolledEventTime = FrameTime::Now();
        // The earlier jump has to be ended before the new callback is stored. In the other order
        // the new callback would be the one that StopScrollAnimation runs, before its own jump had
        // begun.
        StopScrollAnimation();
        scrollComplete = std::move(jumpAnimationComplete);
        scrollJump = Scroller()->JumpToDataIndex(last, 1, 1, false, RecyclingList::Tween::EaseOutQuad, TweenTime(),
                                                 {this, [this] {
                                                      scrollJump = nullptr;
                                                      // The callback is moved out and the field cleared
                                                      // before the call. If it starts another scroll, that
                                                      // one can store its own callback without losing it
                                                      // here.
                                                      Delegate<void()> done = std::move(scrollComplete);
                                                      scrollComplete = nullptr;
                                                      done.CallIfSet();
                                                  }});
        return;
    }
    Scroller()->SetScrollPosition(Scroller()->ScrollSize());
    // Without an animation the callback runs before this method returns, so callers must be ready
    // for that.
    jumpAnimationComplete.CallIfSet();
}

float ListViewCommunityChat::TargetScrollLastPosition(int dataIndex) const {
    const float bottom = Scroller()->GetScrollPositionForDataIndex(dataIndex, RecyclingList::CellEdge::After);
    const float viewport = Scroller()->ViewportSize();
    // Gives the position at which the row's lower edge meets the bottom of the viewport. An edge
    // at 1500 with a viewport of 800 gives 700, and an edge at 500 gives 0, since the row is
    // visible from the top already.
    return viewport >= bottom ? 0 : bottom - viewport;
}

// Goes in two stages: first to the last row that was read, and from there, or from further down,
// to the end of the list.
void ListViewCommunityChat::OnScrollLast(int dataIndexReadLast) {
    const int count = Scroller()->NumberOfCells();
    if (count <= 0) return;
    // A negative index, as when nothing was read, becomes the first row, and one past the end
    // becomes the last.
    int target = std::clamp(dataIndexReadLast, 0, count - 1);
    const float position = TargetScrollLastPosition(target);
    const float current = Scroller()->ScrollPosition();
    // If the read row's position is 700 and the reader is at 900, or at 700 within the tolerance,
    // the jump would go backwards or nowhere, so the last row is taken instead.
    if (position <= current || std::abs(position - current) < 0.001f) target = count - 1;
    Scroller()->JumpToDataIndex(target, 1, 1, false, RecyclingList::Tween::EaseOutQuad, TweenTime(),
                                {this, [this] {
                                     scrollJump = nullptr;
                                     Delegate<void()> done = std::move(scrollComplete);
                                     scrollComplete = nullptr;
                                     done.CallIfSet();
                                 }});
}

// Ends a jump early and still runs its callback, so whoever waits for the jump is answered in
// either case. Calling it with no jump under way does nothing. The fields are cleared before the
// call, which lets the callback start a new jump.
void ListViewCommunityChat::StopScrollAnimation() {
    scrollJump.Stop();
    scrollJump = nullptr;
    Delegate<void()> done = std::move(scrollComplete);
    scrollComplete = nullptr;
    done.CallIfSet();
}

bool ListViewCommunityChat::OnAnimationRemove(const List<int>& dataIndices, Delegate<void()> onComplete, bool force) {
    // A removal under way blocks another one unless it is forced. When this returns false here,
    // onComplete has not been taken over and will not be called, so the caller has to finish the
    // removal itself.
    if (dataIndices.IsEmpty() || (!force && IsRemoveAnimating())) return false;
    const auto ext = Scroller().Cast<ListScroller::Ext::ListScrollerExt>();
    const Ref<ChatRowsController> rows = ToController<ChatRowsController>();
    if (!ext || !rows) return false;
    const int count = rows->GetViewDataCount();
    bool refill = false;
    // Looks for a row that stays at or below the first removed one, which then has to move up. Of
    // 10 rows, removing 8 and 9 leaves none, so nothing refills; removing 3 and 4 finds row 5. The
    // search starts at the first entry, so the indices are expected in ascending order.
    for (int index = dataIndices[0]; index < count && !refill; ++index) refill = !dataIndices.Contains(index);
    // The animation gets its own copy of the indices, since it goes on after the caller's list may
    // have changed.
    ext->RemoveAndRefillAnimation(MakeRef<List<int>>(dataIndices), refill, std::move(onComplete));
    return ext->IsRemoveAnimating();
}

bool ListViewCommunityChat::IsRemoveAnimating() const {
    const auto ext = Scroller().As<ListScroller::Ext::ListScrollerExt>();
    // A scroller without the extension has no removal animation, so the answer is false and paging
    // is not held back.
    return ext && ext->IsRemoveAnimating();
}

}
