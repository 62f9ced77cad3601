#pragma once

#include <deque>

#include "runtime/time/date_time.h"

namespace Program::Presents::LobbyPage {

/// The chat's own guard against floods: five sends within the configured window lock the send and emoji buttons for
/// a while that grows with each ban, until the reset period has passed since the last one. The level and the start
/// of the last ban live in the chat cache, so a restart does not lift a ban.
class ChatFloodBan {
public:
    /// Counts a send at `frameSeconds` on the frame clock; true when it starts a ban.
    bool OnSend(float frameSeconds, DateTime now);
    /// Whether a ban runs at `now`, by the device clock.
    static bool IsStillChattingBan(DateTime now);
    /// One look of the ban timer. True when the ban has ended and chatting is to be enabled again.
    static bool CheckChattingBan(DateTime now);

private:
    /// The frame-clock times of the latest sends, oldest first.
    std::deque<float> chatTime;
};

}
