#pragma once

#include "runtime/object.h"
#include "view/text/ui_locale.h"

namespace Program::View::Content::Community {
class CommunityRegisteredView;
}

namespace Program::Presents::LobbyPage {

class CommunityRegisteredChat;
class CommunityRegisteredSupport;

/// The member page of the club tab: the club's header, and its chat and support tabs. It refreshes the club record
/// before the tabs open, so that its buttons wait for the record.
class CommunityRegistered : public Object {
public:
    using PageView = Program::View::Content::Community::CommunityRegisteredView;

    void Open(const Handle<PageView>& view);
    void Close();
    bool IsOpened() const { return static_cast<bool>(view); }
    const Ref<CommunityRegisteredChat>& TabChat() const { return tabChat; }
    const Ref<CommunityRegisteredSupport>& TabSupport() const { return tabSupport; }

    void OnActivate();
    void OnDeactivate();
    void OnAppSuspend();
    void OnAppResume();
    void OnUpdate();
    void Refresh();

private:
    void OnRecordUpdated();
    void BindEvents();
    /// The chat's new-messages line falls after what the player had seen by now.
    static void StoreLastTimeRead();

    void OnClickNotice();
    void OnClickCommunitySearch();
    void OnClickTabChat();
    void OnClickTabSupport();
    void OnClickCommunityInfo();

    Handle<PageView> view;
    Ref<CommunityRegisteredChat> tabChat;
    Ref<CommunityRegisteredSupport> tabSupport;
    /// Grows with every Open and Close, so that a club record that comes back for an earlier opening is dropped.
    int64_t opening = 0;
};

}
