#include "features/community/screens/chat/list_view_community_chat.h"

#include <algorithm>
#include <cmath>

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
#include "widgets/common/touch/touch_sensors.h"
#include "widgets/common/utility/view_utility.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Community::Chat {

REGISTER_COMPONENT(ChatRowPanel, baseHeight, Optional(localeUserName), Optional(localeMemberGrade),
                   Optional(localeTitle), Optional(localeMessage), Optional(localeExtra1), Optional(localeExtra2),
                   Optional(localeTime), Optional(imageEmoji), Optional(imageAlert), Optional(imageLike),
                   Optional(localeLikeCount), Optional(gauge), Optional(picture), Optional(picture2),
                   Optional(localeNumber), Optional(gradeView), Optional(mineShift), Optional(mineShiftX), Optional(reactions),
                   Optional(reactionSlots), Optional(reactionFaces), Optional(reactionCounts), Optional(reactionPops),
                   Optional(miniEmojiList), Optional(buttonLike), Optional(buttonHelp), Optional(buttonMenu),
                   Optional(buttonMiniEmojiList), Optional(miniEmojiCandidates), Optional(nuvoView),
                   Optional(nuvoEmpty), Optional(helpCover));
REGISTER_COMPONENT(ListViewCommunityChatItemView, panels);
REGISTER_COMPONENT(ListViewCommunityChat);

namespace {

/// How long the reader must have been elsewhere before reaching an end asks for more again.
constexpr float PagingQuietSeconds = 1.0f;

void Put(const Handle<UILocale>& label, const UILocale::Data& data) {
    if (label) label->SetDatas(data);
}

}

namespace {

constexpr float SlotWidth = 104;
constexpr float SlotWidthWithoutBadge = 64;
constexpr float SlotHeight = 56;
/// The strip's room around its elements.
constexpr float StripMargin = 35;
/// Five helping members fill a request's gauge.
constexpr int32_t RequestTicketHelpers = 5;

}

// A row's panel.

void ChatRowPanel::Show(ChatRowData& data) {
    Put(localeUserName, data.localeUserName);
    Put(localeMemberGrade, data.localeMemberGrade);
    Put(localeTitle, data.localeTitle);
    Put(localeMessage, data.localeMessage);
    Put(localeExtra1, data.localeExtra1);
    Put(localeExtra2, data.localeExtra2);
    createdAt = data.createdAt;
    RefreshTime();
    helpAgainAt = data.helpAgainAt;
    requestTicketHelperCount = data.extraNumber;
    RefreshRequestTicketHelpCover();
    if (imageEmoji) imageEmoji->SetIndex(static_cast<int>(data.emoji));
    if (imageAlert) imageAlert->SetIndex(static_cast<int>(data.alertType));
    // Picture 0 is the heart that is filled.
    if (imageLike) imageLike->SetIndex(data.myLike ? 0 : 1);
    Put(localeLikeCount, UILocale::Data(Format("{0}", data.likeCount)));
    if (gauge) {
        gauge->GetNode()->SetActive(data.extraNumber > 0);
        gauge->SetFillAmount(static_cast<float>(std::min(data.extraNumber, RequestTicketHelpers)) /
                             static_cast<float>(RequestTicketHelpers));
    }
    if (buttonHelp) {
        buttonHelp->GetNode()->SetActive(true);
        buttonHelp->SetInteractable(data.extraNumber < RequestTicketHelpers);
    }
    if (picture && data.cdnSprite) picture->Set(data.cdnSprite);
    if (picture2 && data.cdnSprite2) picture2->Set(data.cdnSprite2);
    Put(localeNumber, UILocale::Data(Format("{0}", data.extraNumber)));
    if (gradeView) gradeView->SetView(data.extraNumber);
    if (mineShift) {
        Vector2 at = mineShift->Placement().AnchoredPosition();
        at.x = data.mine ? mineShiftX : -mineShiftX;
        mineShift->Placement().SetAnchoredPosition(at);
    }
    if (nuvoView) {
        if (data.nuvoLook) nuvoView->ChangeClothes(*data.nuvoLook);
        nuvoView->GetNode()->SetActive(data.nuvoLook.has_value());
    }
    if (nuvoEmpty) nuvoEmpty->SetActive(!data.nuvoLook);
}

void ChatRowPanel::RefreshTime() {
    if (localeTime) localeTime->SetDatas(Extensions::ViewUtility::LocaleTimeAgo(createdAt).ToData());
}

void ChatRowPanel::RefreshRequestTicketHelpCover() {
    if (helpCover)
        helpCover->SetActive(!Extensions::ViewUtility::IsExpiredTime(helpAgainAt) || requestTicketHelperCount > 4);
}

void ChatRowPanel::OnFrame() {
    if (elapsed > 60) {
        elapsed = 0;
        RefreshTime();
        RefreshRequestTicketHelpCover();
    }
    elapsed += FrameTime::Delta();
}

float ChatRowPanel::Height(const ChatRowData& data) const {
    const float height = baseHeight;
    if (!localeMessage || !localeMessage->Target()) return height;
    // A message longer than its box grows the row by the lines that it adds.
    localeMessage->SetDatas(data.localeMessage);
    const Handle<Engine::Text>& text = localeMessage->Target();
    return height + std::max(0.0f, text->PreferredHeight() - text->Placement().Size().y);
}

// The row.

class ChatRowFill : public Common::GenericCellController<ChatRows, Ref<ChatRowData>> {
public:
    using GenericCellController::GenericCellController;

protected:
    void UpdateView(int, const Ref<ChatRowData>& data, int, int) override {
        if (data) ToCellView<ListViewCommunityChatItemView>()->Show(data);
    }
};

Ref<Common::CellController> ListViewCommunityChatItemView::OnCreateController() {
    return MakeRef<ChatRowFill>(Handle<BaseCellView>(this));
}

void ListViewCommunityChatItemView::OnAwake() {
    for (const Handle<ChatRowPanel>& panel : panels) {
        if (panel->buttonLike)
            panel->buttonLike->OnClick().Add({this, [this] { DoEvent(Event::ClickButtonLike, messageId); }});
        if (panel->buttonHelp) {
            panel->buttonHelp->OnClick().Add({this, [this, button = panel->buttonHelp] {
                                                  DoEvent(Event::ClickButtonRequestTicketHelp,
                                                          std::pair(messageId, button->GetTransform()->Position()));
                                              }});
        }
        if (panel->buttonMenu) {
            panel->buttonMenu->OnClick().Add({this, [this, button = panel->buttonMenu] {
                                                  DoEvent(Event::ClickButtonPopupChatMenu,
                                                          std::pair(messageId, button->GetTransform()->Position()));
                                              }});
        }
        if (panel->buttonMiniEmojiList) {
            panel->buttonMiniEmojiList->OnClick().Add(
                {this, [this, list = panel->miniEmojiList, button = panel->buttonMiniEmojiList] {
                     ShowMiniEmojiCandidates(list, button);
                     DoEvent(Event::ClickButtonMiniEmojiList, messageId);
                 }});
        }
        for (int kind = 0; kind < panel->miniEmojiCandidates.Count(); ++kind) {
            panel->miniEmojiCandidates[kind]->OnClick().Add({this, [this, list = panel->miniEmojiList, kind] {
                                                                 if (list) list->SetActive(false);
                                                                 showMiniEmojiCandidates = false;
                                                                 DoEvent(Event::ClickButtonMiniEmoji,
                                                                         std::pair(messageId, kind));
                                                             }});
        }
    }
}

void ListViewCommunityChatItemView::Show(const Ref<ChatRowData>& data) {
    messageId = data->messageId;
    chatType = data->chatType;
    touch = data->touch;
    for (int kind = 0; kind < panels.Count(); ++kind)
        panels[kind]->GetNode()->SetActive(kind == static_cast<int>(chatType));
    if (!panels.HasIndex(static_cast<int>(chatType))) return;
    ChatRowPanel& panel = *panels[static_cast<int>(chatType)];
    panel.Show(*data);
    // A recycled cell never keeps the candidates that an earlier record opened.
    if (panel.miniEmojiList) panel.miniEmojiList->SetActive(false);
    showMiniEmojiCandidates = false;
    currentMiniEmojiCandidates = nullptr;
    currentMiniEmojiListButton = nullptr;
    if (panel.reactions) {
        RefreshMiniEmoji(panel, chatType == ChatType::MessageOther || chatType == ChatType::EmojiOther, *data);
    }
}

float ListViewCommunityChatItemView::Height(const ChatRowData& data) const {
    const int kind = static_cast<int>(data.chatType);
    return panels.HasIndex(kind) ? panels[kind]->Height(data) : 0;
}

void ListViewCommunityChatItemView::RefreshMiniEmoji(ChatRowPanel& panel, bool other, ChatRowData& data) {
    const Handle<Engine::Node>& rectBox = panel.reactions;
    int32_t total = 0;
    for (const int32_t count : data.miniEmojiCount) total += count;
    if (total <= 0 && !(other && data.miniEmojiAddButton)) {
        rectBox->SetActive(false);
        return;
    }
    rectBox->SetActive(true);
    const int slots = std::min(panel.reactionSlots.Count(), static_cast<int>(data.miniEmojiCount.size()));
    std::array<int, 5> icons{-1, -1, -1, -1, -1};
    std::array<int32_t, 5> badges{};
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
    if (other && panel.buttonMiniEmojiList) panel.buttonMiniEmojiList->GetNode()->SetActive(data.miniEmojiAddButton);
    float width = StripMargin;
    for (int slot = 0; slot < slots; ++slot) {
        const bool on = icons[slot] >= 0;
        const bool badge = badges[slot] > 0;
        const Handle<Engine::Node>& countBg = panel.reactionSlots[slot];
        countBg->SetActive(on);
        const Handle<UILocale> count = panel.reactionCounts.GetOrDefault(slot);
        if (count) count->GetNode()->SetActive(badge);
        if (!on) continue;
        if (panel.reactionFaces.HasIndex(slot)) panel.reactionFaces[slot]->SetIndex(icons[slot]);
        if (badge && count) count->SetDatas(UILocale::Data(Format("{0}", badges[slot])));
        countBg->Placement().SetSizeDelta({badge ? SlotWidth : SlotWidthWithoutBadge, SlotHeight});
    }
    // The strip and its holder take the room of what is on, with the add button among it.
    for (const Handle<Engine::Node>& element : rectBox->Children()) {
        if (element->IsActiveSelf()) width += element->Placement().Size().x;
    }
    for (const Handle<Engine::Node>& box : {rectBox, rectBox->Parent()}) {
        if (box) box->Placement().SetSizeDelta({width, box->Placement().Size().y});
    }
    if (!data.miniEmojiAnim) return;
    for (int slot = 0; slot < slots && slot < panel.reactionPops.Count(); ++slot) {
        if (icons[slot] != static_cast<int>(data.miniEmojiAnimType)) continue;
        data.miniEmojiAnim = false;
        CoroutineTaskManager::RemoveTask(miniEmojiAnimTask);
        miniEmojiAnimTask = CoroutineTaskManager::AddTask(CoroutineMiniEmojiAnim(panel.reactionPops[slot]));
        return;
    }
    // No slot of that emoji: the mark waits for a refresh that shows one.
}

Task ListViewCommunityChatItemView::CoroutineMiniEmojiAnim(Handle<Engine::ClipPlayer> anim) {
    const Handle<ListViewCommunityChatItemView> row(this);
    while (row && !row->GetNode()->IsActiveInHierarchy()) co_await NextFrame();
    if (anim) anim->Stop();
    co_await NextFrame();
    if (!anim) co_return;
    anim->Rewind("pop");
    anim->Play("pop");
}

void ListViewCommunityChatItemView::ShowMiniEmojiCandidates(const Handle<Engine::Node>& target,
                                                            const Handle<Engine::Button>& targetList) {
    showMiniEmojiCandidates = !showMiniEmojiCandidates;
    currentMiniEmojiCandidates = target;
    currentMiniEmojiListButton = targetList ? targetList->GetNode() : nullptr;
    if (target) target->SetActive(showMiniEmojiCandidates);
    if (!showMiniEmojiCandidates || !touch) return;
    touch->BindEvent(Extensions::DetectTouch::Event::Touch,
                     {this, &ListViewCommunityChatItemView::OnTouchMiniEmojiCandidates});
    touch->GetNode()->SetActive(true);
}

void ListViewCommunityChatItemView::OnTouchMiniEmojiCandidates() {
    if (!showMiniEmojiCandidates || Engine::Input::TouchCount() == 0) return;
    const Vector2 point = Engine::Input::GetTouch(0).position;
    const auto inside = [&point](const Handle<Engine::Node>& rect) {
        return rect && Engine::HitTest::Contains(rect->Placement(), point);
    };
    // The button's own press toggles them.
    if (inside(currentMiniEmojiCandidates) || inside(currentMiniEmojiListButton)) return;
    showMiniEmojiCandidates = false;
    if (currentMiniEmojiCandidates) currentMiniEmojiCandidates->SetActive(false);
}

// The list.

float ChatRowsController::GetCellViewSize(RecyclingList&, int dataIndex) {
    const Ref<ChatRowData> row = GetViewData(dataIndex);
    const Handle<ListViewCommunityChatItemView> prefab =
        ListView() ? ListView()->GetCellViewPrefab<ListViewCommunityChatItemView>() : nullptr;
    if (!row) return 0;
    // Without the row template the list falls back to a card's height.
    return prefab ? prefab->Height(*row) : 370;
}

Handle<ListCell> ChatRowsController::GetCellView(RecyclingList& list, int dataIndex, int cellIndex) {
    const Handle<ListCell> cell = GenericListController::GetCellView(list, dataIndex, cellIndex);
    if (const Ref<ChatRowData> row = GetViewData(dataIndex); row && cell) {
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
    StopScrollAnimation();
    Base::OnDestroy();
}

void ListViewCommunityChat::Bind(Ref<ChatRows> rows) {
    ToController<ChatRowsController>()->ResetByViewDataReference(rows);
}

bool ListViewCommunityChat::IsBound() const {
    const Ref<ChatRowsController> rows = ToController<ChatRowsController>();
    return rows && rows->ViewDatasReference();
}

void ListViewCommunityChat::OnScrolled(float position) {
    if (position > 0 && !IsScrolledLast()) return DoEvent(Event::ShowScrollLastButton, IsShowScrollLastButton());
    if (IsRemoveAnimating()) return;
    if (FrameTime::Now() - scrolledEventTime <= PagingQuietSeconds) return;
    scrolledEventTime = FrameTime::Now();
    DoEvent(position > 0 ? Event::ScrolledToLast : Event::ScrolledToTop);
}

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
    return size <= 0 || std::abs(Scroller()->ScrollPosition() / size - 1.0f) <= 0.001f;
}

bool ListViewCommunityChat::IsShowScrollLastButton() const {
    return Scroller()->ScrollPosition() <= Scroller()->ScrollSize() - Scroller()->ViewportSize();
}

void ListViewCommunityChat::SetScroll(int dataIndex) {
    Scroller()->SetScrollPosition(
        std::min(Scroller()->GetScrollPositionForDataIndex(dataIndex), Scroller()->ScrollSize()));
}

void ListViewCommunityChat::SetScrollLast(bool animation, Delegate<void()> jumpAnimationComplete) {
    const int last = Scroller()->NumberOfCells() - 1;
    if (last >= 0 && animation && Scroller()->ScrollSize() > 0) {
        scrolledEventTime = FrameTime::Now();
        StopScrollAnimation();
        scrollComplete = std::move(jumpAnimationComplete);
        scrollJump = Scroller()->JumpToDataIndex(last, 1, 1, false, RecyclingList::Tween::EaseOutQuad, TweenTime(),
                                                 {this, [this] {
                                                      scrollJump = nullptr;
                                                      Delegate<void()> done = std::move(scrollComplete);
                                                      scrollComplete = nullptr;
                                                      done.CallIfSet();
                                                  }});
        return;
    }
    Scroller()->SetScrollPosition(Scroller()->ScrollSize());
    jumpAnimationComplete.CallIfSet();
}

float ListViewCommunityChat::TargetScrollLastPosition(int dataIndex) const {
    const float bottom = Scroller()->GetScrollPositionForDataIndex(dataIndex, RecyclingList::CellEdge::After);
    const float viewport = Scroller()->ViewportSize();
    return viewport >= bottom ? 0 : bottom - viewport;
}

void ListViewCommunityChat::OnScrollLast(int dataIndexReadLast) {
    const int count = Scroller()->NumberOfCells();
    if (count <= 0) return;
    int target = std::clamp(dataIndexReadLast, 0, count - 1);
    const float position = TargetScrollLastPosition(target);
    const float current = Scroller()->ScrollPosition();
    if (position <= current || std::abs(position - current) < 0.001f) target = count - 1;
    Scroller()->JumpToDataIndex(target, 1, 1, false, RecyclingList::Tween::EaseOutQuad, TweenTime(),
                                {this, [this] {
                                     scrollJump = nullptr;
                                     Delegate<void()> done = std::move(scrollComplete);
                                     scrollComplete = nullptr;
                                     done.CallIfSet();
                                 }});
}

void ListViewCommunityChat::StopScrollAnimation() {
    scrollJump.Stop();
    scrollJump = nullptr;
    Delegate<void()> done = std::move(scrollComplete);
    scrollComplete = nullptr;
    done.CallIfSet();
}

bool ListViewCommunityChat::OnAnimationRemove(const List<int>& dataIndices, Delegate<void()> onComplete, bool force) {
    if (dataIndices.IsEmpty() || (!force && IsRemoveAnimating())) return false;
    const auto ext = Scroller().Cast<ListScroller::Ext::ListScrollerExt>();
    const Ref<ChatRowsController> rows = ToController<ChatRowsController>();
    if (!ext || !rows) return false;
    const int count = rows->GetViewDataCount();
    bool refill = false;
    for (int index = dataIndices[0]; index < count && !refill; ++index) refill = !dataIndices.Contains(index);
    ext->RemoveAndRefillAnimation(MakeRef<List<int>>(dataIndices), refill, std::move(onComplete));
    return ext->IsRemoveAnimating();
}

bool ListViewCommunityChat::IsRemoveAnimating() const {
    const auto ext = Scroller().As<ListScroller::Ext::ListScrollerExt>();
    return ext && ext->IsRemoveAnimating();
}

}
