#pragma once

#include <optional>
#include <string>

#include "play/session/data_manager.h"
#include "runtime/delegate.h"

namespace Program::InGame {

/// What a play needs of the game around it: the easier judgement of a losing streak, the modes' start calls and the
/// tutorials' progress. The game's stage, season and player models answer through it; `app/` installs it.
class IPlayServices {
public:
    /// Whether the start succeeded; on failure the name of the refusal.
    using StartCallback = Delegate<void(bool succeeded, std::string errorName)>;
    virtual ~IPlayServices() = default;

    virtual std::optional<AutobalanceValues> FindAutobalance(int32_t failCount, int32_t limitedAutoBalance) = 0;
    /// The server's start call of a story stage (by its code), a streaming play, or a Radadudir play (by its song).
    virtual void HttpStart(GameModeType mode, int64_t code, int64_t musicCode, StartCallback callback) = 0;
    virtual bool IsTutorialCleared(TutorialCode code) = 0;
    /// A play that could not start is given up as its player would give it up, so that the account reads as the
    /// server keeps it: a mode whose start call comes last has taken nothing, and a ranked match, whose ticket its
    /// briefing spent, is lost now rather than at the next sign-in. `done(lost)` runs once, when that is settled.
    virtual void GiveUpStart(GameModeType /*mode*/, Delegate<void(bool lost)> done) { done(false); }
};

/// The services of the running game; none in tests that give their own.
class PlayServices {
public:
    static const Ref<IPlayServices>& Get();
    static void Set(Ref<IPlayServices> services);
};

}
