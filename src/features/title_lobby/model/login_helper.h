#pragma once

#include "net/sign_in/auth_provider_file.h"
#include "runtime/delegate.h"
#include "runtime/list.h"
#include "runtime/task.h"

namespace Program::Model::Service::Content {

/// Signs the player in, then loads in one fixed order what the lobby needs of them: profile, cells and decks, ranked
/// matches, club, clothes, boxes, local caches, buffs and chapters. One chain runs at a time, as frame-stepped steps
/// that each report back once; the first step that fails ends the chain. Nothing is undone on failure.
class LoginHelper {
public:
    /// `result` when every step went through; `isRestrict` when the login was refused because the user is banned.
    using CallbackDelegate = Delegate<void(bool result, bool isRestrict)>;
    /// The name of each finished step, and an empty text when the chain ends.
    using SetStateTextDelegate = Delegate<void(const std::string& text)>;

    /// Without `auth` the first saved login signs in. While signed in it answers (false, false) at once. The login
    /// request is queued before this returns.
    static void TryLogin(Ref<AuthProviderData> auth, SetStateTextDelegate setStateText, CallbackDelegate callback);
    /// Stops a running chain. It neither signs out nor calls back while signed in; signing out is the account's.
    static void TryLogout(CallbackDelegate callback);
    static bool IsRunning();
    /// Whether the last login was refused because the server knows no such account: not a network failure, a ban or
    /// maintenance. Kept until the next login answers.
    static bool IsUnknownUser();

    /// Every step reports here; the error text is kept for nobody.
    static void TaskDone(bool forcePlay, const std::string& taskName, const std::string& error = {});

private:
    class Chain;

    static void StopChain();
};

}
