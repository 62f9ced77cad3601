/*
 * Draws the page of a player who belongs to a club, with a chat tab and a support tab. Input goes
 * out: widget callbacks are turned into events through DoEvent, and the view itself decides
 * little. Data comes in through `param`, which is filled elsewhere and copied to the widgets by
 * the Refresh methods. The selected tab is stored in `param` too, so a full refresh restores it.
 * The scroll-to-last button has its own state, a flag and a fade task, which have to change
 * together.
 */
#include "features/community/screens/chat/community_registered_view.h"

#include "engine/scene/frame_time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/image.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/touch/touch_sensors.h"
#include "widgets/common/utility/view_utility.h"
#include "widgets/toolkit/indexed/indexed_image.h"
#include "widgets/toolkit/scroll/routed_scroll_rect.h"

namespace Program::View::Content::Community {

using Extension::Lumo3D::CoroutineTaskManager;
using Extensions::RankViewUtility;
using Extensions::ViewUtility;

REGISTER_COMPONENT(CommunityRegisteredView, detectTouch, buttonNotice, localeNoticeMessage, buttonCommunitySearch,
                   imageCommunityIcon, imageCommunityIconFrame, buttonCommunityInfo, goCommunityInfoNewIcon,
                   localeCommunityInfo, localeOnlineMembers, localeCommunitySupportBox, localeCommunitySupportBoxLevel,
                   localeRemainingTime, buttonTabChat, localeTabChat, localeTabChatSelected, goTabChatBg,
                   goTabChatBgSelected, buttonTabSupport, localeTabSupport, localeTabSupportSelected, goTabSupportBg,
                   goTabSupportBgSelected, goTabContentsChat, goTabContentsSupport, panelList, listViewChat,
                   buttonScrollLast, imageScrollLast, buttonRequestTicket, buttonRequestTicket2,
                   imageButtonRequestTicketCover, imageButtonRequestTicketCover2, localeRequestTicketStatus,
                   localeRequestTicketStatus2, buttonChat, localeChat, imageChatCover, buttonEmoji, localeEmoji,
                   imageEmojiCover, goEmoji, listViewEmoji, panelInput, inputField, buttonSend, buttonInputCancel,
                   goPopupChatMenu, buttonPopupChatMenuProfile, localePopupChatMenuProfile, supportTabView);

namespace {

// The fade divides by this value, so it must stay above zero.
constexpr float ScrollLastFadeSeconds = 0.5f;

}

CommunityRegisteredView::Params::Params() = default;

// Rows are closed before the list is cleared, because afterwards they could no longer be reached
// through it.
void CommunityRegisteredView::Params::Close() {
    onlineMembers.Clear();
    spriteCommunityIcon = nullptr;
    if (listViewData) {
        for (const Ref<Chat::ChatRowData>& row : listViewData->AsReadOnlyList()) row->Close();
        listViewData->Clear();
    }
    if (emojiDatas) emojiDatas->Close();
    if (supportParam) supportParam->Clear();
    supportParam = nullptr;
}

// Returns an empty handle when the prefab could not be created. Both lists' scroll areas run
// CollectionHandler only now, when the view already sits under its parent.
Handle<CommunityRegisteredView> CommunityRegisteredView::CreatePage(const Handle<Engine::Node>& parent) {
    const Handle<CommunityRegisteredView> view =
        Extensions::ViewUtility::CreatePrefab<CommunityRegisteredView>(parent, prefabPath);
    if (!view) return view;
    const auto gather = [](const Handle<Engine::Node>& node) {
        if (!node) return;
        if (const auto routed = node->GetComponent<Extension::Lumo3D::UI::RoutedScrollRect>())
            routed->CollectionHandler();
    };
    if (view->listViewChat) gather(view->listViewChat->GetNode());
    if (view->supportTabView && view->supportTabView->ListView()) gather(view->supportTabView->ListView()->GetNode());
    return view;
}

void CommunityRegisteredView::OnCreate() {
    Base::OnCreate();
    // Each handler is registered with `this` as its owner and sends one fixed event.
    const auto raise = [this](const Handle<Engine::Button>& button, Event event) {
        button->OnClick().Add({this, [this, event] { DoEvent(event); }});
    };
    raise(buttonNotice, Event::ClickButtonNotice);
    raise(buttonCommunitySearch, Event::ClickButtonCommunitySearch);
    raise(buttonTabChat, Event::ClickButtonTabChat);
    raise(buttonTabSupport, Event::ClickButtonTabSupport);
    raise(buttonCommunityInfo, Event::ClickButtonCommunityInfo);
    raise(buttonScrollLast, Event::ClickButtonScrollLast);
    raise(buttonRequestTicket, Event::ClickButtonRequestTicket);
    // Both ticket buttons raise the same event; RefreshRequestTicketStatus sets the labels and
    // covers for the two.
    raise(buttonRequestTicket2, Event::ClickButtonRequestTicket);
    raise(buttonChat, Event::ClickButtonChat);
    raise(buttonEmoji, Event::ClickButtonEmoji);
    raise(buttonInputCancel, Event::ClickButtonInputCancel);
    raise(buttonPopupChatMenuProfile, Event::ClickButtonPopupChatMenuProfile);
    inputField->OnEndEdit().Add({this, [this](const std::string& text) { DoEvent(Event::EndEditChat, text); }});
    inputField->OnValueChanged().Add(
        {this, [this](const std::string& text) { DoEvent(Event::ValueChangedChat, text); }});
    listViewChat->BindEvent(Chat::ListViewCommunityChat::Event::ShowScrollLastButton,
                            {this, [this](bool show) { EnableButtonScrollLast(show); }});
    buttonSend->OnClick().Add({this, [this] {
                                   // The text is copied and sent before the field is emptied.
                                   // Clearing comes last, so text that a handler puts into the
                                   // field during the event is lost.
                                   const std::string text = inputField->GetText();
                                   DoEvent(Event::ClickButtonSend, text);
                                   inputField->SetText("");
                               }});
}

void CommunityRegisteredView::OnDestroy() {
    // The fade task goes first, since it works on this view's button and image.
    CoroutineTaskManager::RemoveTask(coroutineShowScrollLastButton);
    coroutineShowScrollLastButton = nullptr;
    param->Close();
    if (listViewChat) listViewChat->Close();
    if (listViewEmoji) listViewEmoji->Close();
    Base::OnDestroy();
}

void CommunityRegisteredView::OnFrame() {
    // Once a second, keeping the remainder, so that the countdown does not drift.
    if (elapsed >= 1.0f) {
        // At 1.02 seconds, 0.02 stays for the next round. Only one second is taken off per frame,
        // so after a long stall of 3.5 seconds the following three frames each refresh once.
        elapsed -= 1.0f;
        RefreshTimeRemain();
    }
    // Added after the check, so a second that fills up in this frame is acted on in the next.
    elapsed += FrameTime::Delta();
}

float CommunityRegisteredView::PanelListBottomPadding() const { return panelList->OffsetMin().y; }

std::string CommunityRegisteredView::InputText() const { return inputField->GetText(); }

void CommunityRegisteredView::SetInputText(const std::string& text) { inputField->SetText(text); }

void CommunityRegisteredView::FocusInput() { inputField->BeginEditing(); }

// Sets the parts common to both tabs and leaves the rest to OnTabChange, which also refreshes the
// content of the selected tab.
void CommunityRegisteredView::Refresh() {
    localeNoticeMessage->SetDatas(param->localeNoticeMessage);
    localeTabChat->SetDatas(param->localeTabChat);
    localeTabChatSelected->SetDatas(param->localeTabChat);
    localeTabSupport->SetDatas(param->localeTabSupport);
    localeTabSupportSelected->SetDatas(param->localeTabSupport);
    RefreshTimeRemain();
    RefreshOnlineMembers();
    OnTabChange(param->tabChatSelected);
}

void CommunityRegisteredView::RefreshTimeRemain() {
    localeRemainingTime->SetDatas(ViewUtility::LocaleTimeRemainCommunity(param->endTime).ToData());
}

void CommunityRegisteredView::RefreshOnlineMembers() {
    UILocale::Data data = param->localeOnlineMembers;
    // Empty data is shown as it is, with no counts added.
    if (UILocale::Data::IsEmpty(data)) return localeOnlineMembers->SetDatas(data);
    // The record's values are shared with the params, so the counts go on a copy of the list.
    auto values = MakeRef<List<UILocale::Value>>(*data.values);
    while (values->Count() < 2) values->Add(UILocale::Value::Empty());
    (*values)[0] = UILocale::Value(Format("{0}", param->onlineMembers.Count()));
    (*values)[1] = UILocale::Value(Format("{0}", param->totalMemberCount));
    // Only the local `data` is pointed at the new list. With 3 members online out of 30, its first
    // two values are "3" and "30", and further values are kept.
    data.values = values;
    localeOnlineMembers->SetDatas(data);
}

// Each tab has a normal and a selected background, of which one is active. That is why the chat
// tab's selected background is switched together with the support tab's normal one.
void CommunityRegisteredView::OnTabChange(bool chat) {
    param->tabChatSelected = chat;
    goTabChatBgSelected->SetActive(chat);
    goTabSupportBg->SetActive(chat);
    goTabContentsChat->SetActive(chat);
    goTabChatBg->SetActive(!chat);
    goTabSupportBgSelected->SetActive(!chat);
    goTabContentsSupport->SetActive(!chat);
    chat ? RefreshTabChat() : RefreshTabSupport();
}

void CommunityRegisteredView::RefreshTabChat() {
    // Without a sprite the image keeps what it shows now.
    if (param->spriteCommunityIcon) imageCommunityIcon->Set(param->spriteCommunityIcon);
    imageCommunityIconFrame->SetIndex(RankViewUtility::GetCommunityTierByRank(param->communityRank));
    localeCommunityInfo->SetDatas(param->localeCommunityInfo);
    localeCommunitySupportBox->SetDatas(param->localeCommunitySupportBox);
    localeCommunitySupportBoxLevel->SetDatas(param->localeCommunitySupportBoxLevel);
    localeChat->SetDatas(param->localeChat);
    localeEmoji->SetDatas(param->localeEmoji);
    localePopupChatMenuProfile->SetDatas(param->localePopupChatMenuProfile);
    // Takes the button's state from the list itself. The flag has to be set before the stop call
    // below, which applies it at once without a fade.
    showScrollLastButton = listViewChat->IsBound() && listViewChat->IsShowScrollLastButton();
    StopCoroutineShowScrollLastButton();
    RefreshOnlineMembers();
}

// Has three outcomes. A bound list that keeps its position is only reloaded. Otherwise the rows
// are bound again, and the list goes to `dataIndex` if that is 0 or more and the position was not
// to be kept, or else to the last message. A list not yet bound has no position to keep, so it
// ends at the last message.
void CommunityRegisteredView::RefreshAllMessages(bool keepScrollPos, int dataIndex, bool prevMessageLoaded) {
    if (keepScrollPos && listViewChat->IsBound()) return listViewChat->ReloadData(true, prevMessageLoaded);
    listViewChat->Bind(param->listViewData);
    if (!keepScrollPos && dataIndex >= 0) return listViewChat->SetScroll(dataIndex);
    listViewChat->SetScrollLast(false, nullptr);
}

void CommunityRegisteredView::RefreshTabSupport() { supportTabView->SetView(param->supportParam); }

// Both labels get the same text but only one is visible: the first while requests are enabled, the
// second while they are not. The covers on both buttons show only in the disabled state.
void CommunityRegisteredView::RefreshRequestTicketStatus() {
    localeRequestTicketStatus->SetDatas(param->localeRequestTicketStatus);
    localeRequestTicketStatus2->SetDatas(param->localeRequestTicketStatus);
    const bool enable = param->requestTicketEnable;
    imageButtonRequestTicketCover->GetNode()->SetActive(!enable);
    imageButtonRequestTicketCover2->GetNode()->SetActive(!enable);
    localeRequestTicketStatus->GetNode()->SetActive(enable);
    localeRequestTicketStatus2->GetNode()->SetActive(!enable);
}

// Blocks the chat and emoji buttons and shows their covers. An emoji panel that is already open
// stays open.
void CommunityRegisteredView::ChattingEnable(bool enable) {
    buttonChat->SetInteractable(enable);
    buttonEmoji->SetInteractable(enable);
    imageChatCover->GetNode()->SetActive(!enable);
    imageEmojiCover->GetNode()->SetActive(!enable);
}

bool CommunityRegisteredView::IsShowEmojiCandidates() const { return goEmoji->IsActiveSelf(); }

void CommunityRegisteredView::ToggleEmojiCandidates() {
    // The flag and the node's active state are changed together here and in HideEmojiCandidates; a
    // new way to open or close the panel must set both, or the next toggle goes the wrong way.
    showEmojiCandidates = !showEmojiCandidates;
    goEmoji->SetActive(showEmojiCandidates);
    if (!showEmojiCandidates) return;
    // Bound once: closing and opening again keeps the cells.
    const Ref<Chat::ListViewEmojiController> cells = listViewEmoji->ToController<Chat::ListViewEmojiController>();
    if (cells && cells->GetViewDataCount() == 0) cells->ResetByViewDataReference(param->emojiDatas);
}

void CommunityRegisteredView::HideEmojiCandidates() {
    showEmojiCandidates = false;
    goEmoji->SetActive(false);
}

bool CommunityRegisteredView::IsShowPopupChatMenu() const { return goPopupChatMenu->GetNode()->IsActiveSelf(); }

// The position is written when hiding as well, so callers pass one in both cases.
void CommunityRegisteredView::SetPopupChatMenu(bool visible, Vector3 worldPos) {
    goPopupChatMenu->GetNode()->SetActive(visible);
    goPopupChatMenu->SetPosition(worldPos);
}

void CommunityRegisteredView::EnableButtonScrollLast(bool show) {
    // Repeated reports of the same state are dropped; otherwise each would restart the fade.
    if (show == showScrollLastButton) return;
    // Set before the stop call, which jumps to the state this flag names, and before the task,
    // which reads its direction from it.
    showScrollLastButton = show;
    StopCoroutineShowScrollLastButton();
    coroutineShowScrollLastButton = CoroutineTaskManager::AddTask(ShowScrollLastButton());
}

// Ends a running fade and puts the button straight into its final state: opaque and active, or
// transparent and inactive. The image and button are checked for null.
void CommunityRegisteredView::StopCoroutineShowScrollLastButton() {
    CoroutineTaskManager::RemoveTask(coroutineShowScrollLastButton);
    coroutineShowScrollLastButton = nullptr;
    if (imageScrollLast) imageScrollLast->SetAlpha(showScrollLastButton ? 1.0f : 0.0f);
    if (buttonScrollLast) buttonScrollLast->GetNode()->SetActive(showScrollLastButton);
}

Task CommunityRegisteredView::ShowScrollLastButton() {
    // A button on its way out stays touchable until the fade ends.
    buttonScrollLast->GetNode()->SetActive(true);
    // Showing runs from 0 to 1 and hiding from 1 to 0. At 0.25 of the 0.5 seconds both directions
    // give an alpha of 0.5.
    const float start = showScrollLastButton ? 0.0f : 1.0f, end = 1.0f - start;
    imageScrollLast->SetAlpha(start);
    for (float time = 0; time <= ScrollLastFadeSeconds; time += FrameTime::Delta()) {
        imageScrollLast->SetAlpha(start + (end - start) * time / ScrollLastFadeSeconds);
        co_await NextFrame();
    }
    // Frame times rarely add up to exactly the fade length, so the loop can stop short: a last
    // step at 0.49 seconds leaves 0.98 when showing. This line sets the exact end value.
    imageScrollLast->SetAlpha(end);
    // After a fade-out this is what takes the button away; after a fade-in it stays active.
    buttonScrollLast->GetNode()->SetActive(showScrollLastButton);
    // The task is finished, so its handle is dropped and a later stop has nothing to remove.
    coroutineShowScrollLastButton = nullptr;
}

}
