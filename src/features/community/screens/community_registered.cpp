/*
 * Runs the member page from opening to closing. Open creates the two tabs but leaves them shut
 * until the record request answers; OnRecordUpdated then opens them, fills the page and binds its
 * buttons. Until that answer, activation, update and resume calls already reach a chat tab that
 * has no page of its own. Both tabs work on the same view and its Params, so this class and the
 * chat tab write their parts before the view redraws.
 */
#include "features/community/screens/community_registered.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "features/community/model/chat/chat_manager.h"
#include "features/community/model/community_item.h"
#include "features/community/screens/chat/community_registered_view.h"
#include "features/community/screens/community_registered_chat.h"
#include "features/community/screens/community_registered_support.h"
#include "features/community/screens/popups/community_act_rewards_pops.h"
#include "features/community/screens/popups/community_detail_pop.h"
#include "features/community/screens/popups/community_noti_pops.h"
#include "features/community/screens/popups/community_request_ticket_result_pop.h"
#include "net/net_time.h"
#include "runtime/log.h"
#include "view/overlays/simple_indicator_view.h"

namespace Program::Presents::LobbyPage {

using namespace Model::Service::Content;
namespace LocaleCode = Model::Domain::Code::LocaleCode;
using Model::Service::Content::Community::Chat::ChatManager;
using View::UILocale;
using Event = View::Content::Community::CommunityRegisteredView::Event;

void CommunityRegistered::Open(const Handle<PageView>& page) {
    view = page;
    tabChat = MakeRef<CommunityRegisteredChat>();
    tabSupport = MakeRef<CommunityRegisteredSupport>();
    // The callback keeps its own copy of the number. If Open makes it 1, Close 2 and the next Open
    // 3, a late answer to the first request compares 3 with 1 and opens nothing.
    const int64_t current = ++opening;
    Program::View::SimpleIndicatorView::Show(1.5f);
    const Ref<CommunityItem> mine = CommunityItem::MyData();
    const CommunityItem::ResultCallback done{this, [this, current](CommunityItem::Result) {
        Program::View::SimpleIndicatorView::Hide();
        // A record that comes back after the page has closed, or reopened, has no page left to open.
        if (opening == current && view) OnRecordUpdated();
    }};
    // A failed refresh still opens the tabs, on the record as it was.
    if (mine) {
        mine->Update(done);
    } else {
        // With no record there is nothing to request, so the callback runs at once, inside Open.
        // It doesn't look at the result, so the value passed here doesn't change what happens.
        done(CommunityItem::Result::Exception);
    }
}

void CommunityRegistered::OnRecordUpdated() {
    // The tabs open before Refresh, because the chat tab's Refresh returns at once while it has no
    // view.
    tabChat->Open(view);
    tabSupport->Open(view);
    Refresh();
    BindEvents();
}

void CommunityRegistered::Close() {
    // Moving the number on first outdates a request still under way. The tabs may exist without
    // having been opened by then; the chat tab's Close does nothing in that case.
    ++opening;
    if (tabChat) tabChat->Close();
    tabChat = nullptr;
    if (tabSupport) tabSupport->Close();
    tabSupport = nullptr;
    if (view) view->RemoveEventAll();
    view = nullptr;
    PopupController::Community::CommunityRequestTicketResultPop::Close();
    PopupController::Community::CommunityActRewardsPop::Close();
}

void CommunityRegistered::OnActivate() {
    if (tabChat) tabChat->OnActivate();
}

void CommunityRegistered::OnDeactivate() {
    if (!view) return;
    // The selection is read before OnTabChange(true), the call that the chat button makes too. The
    // read time counts only if the chat was the tab in sight.
    if (view->Param()->tabChatSelected) StoreLastTimeRead();
    if (tabChat) tabChat->OnDeactivate();
    view->OnTabChange(true);
}

void CommunityRegistered::OnAppSuspend() {
    if (tabChat) tabChat->OnAppSuspend();
    if (view && view->Param()->tabChatSelected) StoreLastTimeRead();
}

void CommunityRegistered::OnAppResume() {
    // False marks a return to the app; the chat tab passes true itself when it opens.
    if (tabChat) tabChat->OnAppResume(false);
}

void CommunityRegistered::OnUpdate() {
    if (tabChat) tabChat->OnUpdate();
}

void CommunityRegistered::Refresh() {
    if (!view) return;
    const Ref<PageView::Params>& param = view->Param();
    param->localeNoticeMessage = UILocale::Data(LocaleCode::FAMILY_CHAT_NOTICE);
    param->localeTabChat = UILocale::Data(LocaleCode::FAMILY_CHAT_TAB_CHAT);
    param->localeTabSupport = UILocale::Data(LocaleCode::FAMILY_CHAT_TAB_GIFT);
    param->tabChatSelected = true;
    param->localeCommunitySupportBox = UILocale::Data(LocaleCode::FAMILY_CHAT_GIFT);
    param->endTime = CommunityItem::ResetDateTime();
    // The chat tab adds its labels and club data to the same Params, so it has to run before the
    // view refreshes from them.
    if (tabChat) tabChat->Refresh();
    view->Refresh();
}

void CommunityRegistered::BindEvents() {
    view->BindEvent(Event::ClickButtonNotice, {this, &CommunityRegistered::OnClickNotice});
    view->BindEvent(Event::ClickButtonCommunitySearch, {this, &CommunityRegistered::OnClickCommunitySearch});
    view->BindEvent(Event::ClickButtonTabChat, {this, &CommunityRegistered::OnClickTabChat});
    view->BindEvent(Event::ClickButtonTabSupport, {this, &CommunityRegistered::OnClickTabSupport});
    view->BindEvent(Event::ClickButtonCommunityInfo, {this, &CommunityRegistered::OnClickCommunityInfo});
}

void CommunityRegistered::StoreLastTimeRead() { ChatManager::Cache().SetLastTimeRead(Core::NetTime::Time()); }

void CommunityRegistered::OnClickNotice() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    PopupController::Community::CommunityNotiPop::Show(ChatManager::Instance().GetNoticeMessage());
}

void CommunityRegistered::OnClickCommunitySearch() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    Log::Info("OnClickCommunitySearch");
}

void CommunityRegistered::OnClickTabChat() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // A full refresh, which also puts the message menu and the input panel away and reloads the
    // messages.
    if (tabChat) tabChat->Refresh();
    if (view) view->OnTabChange(true);
}

void CommunityRegistered::OnClickTabSupport() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // The chat goes out of sight here just as on leaving the page, so what was read up to now is
    // stored.
    StoreLastTimeRead();
    if (tabSupport) tabSupport->RefreshParams();
    if (view) view->OnTabChange(false);
}

void CommunityRegistered::OnClickCommunityInfo() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    if (const Ref<CommunityItem> mine = CommunityItem::MyData()) PopupController::Community::CommunityDetailPop::Show(mine->ObjectId());
}

}
