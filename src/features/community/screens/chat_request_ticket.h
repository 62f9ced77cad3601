#pragma once

#include "content/domain/entity/community_entities.h"
#include "runtime/object.h"
#include "runtime/task.h"
#include "runtime/time/date_time.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/text/ui_locale.h"

namespace Program::View::Content::Community {
class CommunityRegisteredView;
}

namespace Program::Presents::LobbyPage {

class CommunityRegisteredChat;

namespace CommunityChat {

/// The player's music-ticket request: the button's state and the time left until the next one, asking the club and
/// announcing it in the chat, and collecting the tickets once five members have helped.
class ChatRequestTicket : public Object {
public:
    using PageView = Program::View::Content::Community::CommunityRegisteredView;
    using Request = Model::Domain::Entity::RequestTicket;

    static constexpr float CheckDelayRequestTicketStatus = 60;

    void Open(const Handle<CommunityRegisteredChat>& parent, const Handle<PageView>& view);
    void Close();
    void OnActivate(Delegate<void()> onComplete) { CheckMyRequestComplete(std::move(onComplete)); }
    void OnAppResume(Delegate<void()> callback) { CheckMyRequestComplete(std::move(callback)); }
    void OnUpdate();
    void Refresh() { showRemainTime = false; }
    void RefreshUI();
    void OnClickRequestTicket();
    void CheckMyRequestComplete(Delegate<void()> callback);

    /// What the status says for a request made at `lastResendAt` (milliseconds), at `now`, with or without the time
    /// left: whether a new request can be made, and the text.
    static std::pair<bool, Program::View::UILocale::Data> Status(const Ref<Request>& request, DateTime now,
                                                                 bool showRemainTime);

private:
    void TakeTicket(Delegate<void()> callback);
    void SendRequestTicket();
    void SendRequestTicketMessage(Delegate<void()> callback);
    void CheckRequestTicketMessage();
    Task ShowResult(Ref<List<Ref<Model::Domain::Entity::HelpTicket>>> helpers, Delegate<void()> callback);
    static TimeSpan Remain(const Ref<Request>& request, DateTime now);
    void OnResultHidden();

    Handle<CommunityRegisteredChat> parent;
    Handle<PageView> view;
    Program::View::SimpleIndicatorView::Helper indicator;
    bool showRemainTime = false;
    bool taking = false;
    float elapsedRequestTicketStatus = 0;
    /// The announcement on its way into the chat list, -1 for none: until the list holds it, the request is not
    /// missing from the chat.
    int64_t announcingMessageId = -1;
    bool announcing = false;
    Ref<Request> myInfo;
    TaskHandle showResult;
    /// What runs once the result popup has hidden.
    Delegate<void()> pendingAfterResult;
};

}

}
