#pragma once

#include "core/events/global_event_manager.h"
#include "runtime/delegate.h"
#include "runtime/task.h"

namespace Program::Model::Service::Content {
class UserItem;
}

namespace Program::Presents::LobbyPage {

/// Watches the player's application to a club that asks its master: every minute it asks whether the grade has
/// changed, then tells the player of the refusal, or loads the club and announces the joining.
class CommunityApproveChecker : public Object {
public:
    static constexpr float PollSeconds = 60;

    /// Nothing while a watch runs or when the player waits for no answer.
    void Open(Delegate<void()> onApproveCallback);
    void Close();
    bool IsOpened() const { return isOpened; }

private:
    Task Poll();
    void OnCommunityJoined(const Core::EventValues& values);
    /// The club service turns a request away while another runs: the next frame asks again.
    template <class Call>
    Task Ask(Call call);

    bool isOpened = false;
    /// While this watch raises the joining itself, so that its own event does not end it early.
    bool raisingJoin = false;
    Ref<Model::Service::Content::UserItem> me;
    TaskHandle polling;
    Delegate<void()> onApproveCallback;
};

}
