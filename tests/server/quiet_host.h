#pragma once

#include "net/policy/except_host.h"

namespace Program::Server {

/// Takes every failure that reaches the error policy as a dialog that waits for the test to answer it.
class QuietHost : public Core::IExceptHost {
public:
    void ShowDialog(const Core::ExceptDialog& dialog) override {
        ++dialogs;
        last = dialog;
    }
    void ShowIndicator(float) override {}
    void HideIndicator() override {}
    bool IsLoggedIn() override { return true; }
    void Relogin(AccountCallback callback) override { callback({AccountResult::Kind::Failed, "Unknown"}); }
    void UpdateAccessToken(AccountCallback callback) override { callback({AccountResult::Kind::Failed, "Unknown"}); }
    void CheckAssetUpdate(Delegate<void(AssetCheck)> callback) override { callback(AssetCheck::UpToDate); }
    void OpenUrl(const std::string&) override {}
    void Reset() override {}
    void Quit() override {}

    int dialogs = 0;
    Core::ExceptDialog last;
};

}
