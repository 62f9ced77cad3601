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
#include "foundation/tasks/coroutine_task_manager.h"
#include "foundation/time/time_extension.h"
#include "runtime/format.h"
#include "runtime/time/clock.h"
#include "view/lists/list_scroller_ext.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/utility/view_utility.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Community::Chat {

REGISTER_COMPONENT(ChatRowPanel, baseHeight, Optional(localeUserName), Optional(localeMemberGrade),
                   Optional(localeTitle), Optional(localeMessage), Optional(localeExtra1), Optional(localeExtra2),
                   Optional(localeTime), Optional(imageEmoji), Optional(imageAlert), Optional(imageLike),
                   Optional(localeLikeCount), Optional(gauge), Optional(picture), Optional(reactions),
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

/// Once the row is on screen: the slot's pop from its start.
Task PlayReaction(Handle<Engine::ClipPlayer> pop) {
    while (pop && !pop->GetNode()->IsActiveInHierarchy()) co_await NextFrame();
    if (!pop) co_return;
    pop->Stop();
    co_await NextFrame();
    if (!pop) co_return;
    pop->Rewind("pop");
    pop->Play("pop");
}

}

ReactionStrip ReactionStrip::Of(const std::array<int32_t, 5>& counts) {
    ReactionStrip strip;
    int32_t total = 0;
    for (const int32_t count : counts) total += std::max(count, 0);
    if (total < 6) {
        size_t slot = 0;
        for (size_t kind = 0; kind < counts.size(); ++kind) {
            for (int32_t one = 0; one < counts[kind] && slot < strip.icons.size(); ++one) {
                strip.icons[slot++] = static_cast<int>(kind);
            }
        }
        return strip;
    }
    for (size_t kind = 0; kind < counts.size(); ++kind) {
        if (counts[kind] <= 0) continue;
        strip.icons[kind] = static_cast<int>(kind);
        strip.badges[kind] = counts[kind];
    }
    return strip;
}

namespace {

constexpr float SlotWidth = 104;
constexpr float SlotWidthWithoutBadge = 64;
constexpr float SlotHeight = 56;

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
    if (gauge) gauge->SetFillAmount(static_cast<float>(data.extraNumber) / 5.0f);
    if (buttonHelp) buttonHelp->SetInteractable(data.extraNumber < 5);
    if (picture && data.cdnSprite) picture->Set(data.cdnSprite);
    if (nuvoView) {
        if (data.nuvoLook) nuvoView->ChangeClothes(*data.nuvoLook);
        nuvoView->GetNode()->SetActive(data.nuvoLook.has_value());
    }
    if (nuvoEmpty) nuvoEmpty->SetActive(!data.nuvoLook);
    if (reactions) {
        const ReactionStrip strip = ReactionStrip::Of(data.miniEmojiCount);
        bool any = false;
        for (int slot = 0; slot < reactionSlots.Count() && slot < static_cast<int>(strip.icons.size()); ++slot) {
            const bool on = strip.icons[slot] >= 0;
            const bool badge = strip.badges[slot] > 0;
            any = any || on;
            reactionSlots[slot]->SetActive(on);
            if (!on) continue;
            if (reactionFaces.HasIndex(slot)) reactionFaces[slot]->SetIndex(strip.icons[slot]);
            if (reactionCounts.HasIndex(slot)) {
                reactionCounts[slot]->GetNode()->SetActive(badge);
                reactionCounts[slot]->SetDatas(UILocale::Data(Format("{0}", strip.badges[slot])));
            }
            reactionSlots[slot]->Placement().SetSizeDelta({badge ? SlotWidth : SlotWidthWithoutBadge, SlotHeight});
        }
        reactions->SetActive(any);
        if (data.miniEmojiAnim) {
            for (int slot = 0; slot < reactionPops.Count() && slot < static_cast<int>(strip.icons.size()); ++slot) {
                if (strip.icons[slot] != static_cast<int>(data.miniEmojiAnimType)) continue;
                data.miniEmojiAnim = false;
                CoroutineTaskManager::RemoveTask(reactionPop);
                reactionPop = CoroutineTaskManager::AddTask(PlayReaction(reactionPops[slot]));
                break;
            }
        }
    }
    if (buttonMiniEmojiList) buttonMiniEmojiList->GetNode()->SetActive(data.miniEmojiAddButton);
    if (miniEmojiList) miniEmojiList->SetActive(false);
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
            panel->buttonMiniEmojiList->OnClick().Add({this, [this] {
                                                           ToggleMiniEmojiList();
                                                           DoEvent(Event::ClickButtonMiniEmojiList, messageId);
                                                       }});
        }
        for (int kind = 0; kind < panel->miniEmojiCandidates.Count(); ++kind) {
            panel->miniEmojiCandidates[kind]->OnClick().Add({this, [this, kind] {
                                                                 ToggleMiniEmojiList();
                                                                 DoEvent(Event::ClickButtonMiniEmoji,
                                                                         std::pair(messageId, kind));
                                                             }});
        }
    }
}

void ListViewCommunityChatItemView::Show(const Ref<ChatRowData>& data) {
    messageId = data->messageId;
    chatType = data->chatType;
    for (int kind = 0; kind < panels.Count(); ++kind)
        panels[kind]->GetNode()->SetActive(kind == static_cast<int>(chatType));
    if (panels.HasIndex(static_cast<int>(chatType))) panels[static_cast<int>(chatType)]->Show(*data);
}

float ListViewCommunityChatItemView::Height(const ChatRowData& data) const {
    const int kind = static_cast<int>(data.chatType);
    return panels.HasIndex(kind) ? panels[kind]->Height(data) : 0;
}

void ListViewCommunityChatItemView::ToggleMiniEmojiList() {
    const int kind = static_cast<int>(chatType);
    if (!panels.HasIndex(kind)) return;
    const Handle<Engine::Node> list = panels[kind]->GetNode()->Find("miniEmojiList");
    if (list) list->SetActive(!list->IsActiveSelf());
}

void ListViewCommunityChatItemView::OnFrame() {
    if (Engine::Input::TouchCount() == 0 || Engine::Input::GetTouch(0).phase != Engine::TouchPhase::Began) return;
    const int kind = static_cast<int>(chatType);
    if (!panels.HasIndex(kind) || !panels[kind]->buttonMiniEmojiList) return;
    const Handle<Engine::Node> list = panels[kind]->GetNode()->Find("miniEmojiList");
    if (!list || !list->IsActiveSelf()) return;
    // A touch on the candidates chooses one, and one on the button toggles them itself.
    const Vector2 point = Engine::Input::GetTouch(0).position;
    if (Engine::HitTest::Contains(list->Placement(), point) ||
        Engine::HitTest::Contains(panels[kind]->buttonMiniEmojiList->Placement(), point)) {
        return;
    }
    list->SetActive(false);
}

// The list.

float ChatRowsController::GetCellViewSize(RecyclingList&, int dataIndex) {
    const Ref<ChatRowData> row = GetViewData(dataIndex);
    const Handle<ListViewCommunityChatItemView> prefab =
        ListView() ? ListView()->GetCellViewPrefab<ListViewCommunityChatItemView>() : nullptr;
    return row && prefab ? prefab->Height(*row) : 0;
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
