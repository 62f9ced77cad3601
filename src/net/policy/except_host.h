#pragma once

#include <string>

#include "popup/system_pop_types.h"
#include "runtime/delegate.h"

namespace Program::Core {

/// One of the error policy's dialogs. It hides itself when a button is pressed.
struct ExceptDialog {
    using Style = Presents::PopupController::SystemPopBtnStyle;
    using Result = Presents::PopupController::SystemPopResult;
    using ResultDelegate = Delegate<void(Result)>;

    std::string title;
    std::string message;
    Style style = Style::Ok;
    /// Empty for the style's own captions.
    std::string yesCaption;
    std::string noCaption;
    /// Shown in development and QA builds only.
    std::string extraMessage;
    ResultDelegate onResult;
};

/// What the error policy needs of the rest of the game. `app/` plugs it in.
class IExceptHost : public Object {
public:
    struct AccountResult {
        enum class Kind { Success, Banned, Failed };

        Kind kind = Kind::Failed;
        /// The account service's name for the result, such as "NotExistsUser".
        std::string name = "Unknown";
    };
    using AccountCallback = Delegate<void(AccountResult)>;

    enum class AssetCheck { UpToDate, Updated, Failed };

    virtual void ShowDialog(const ExceptDialog& dialog) = 0;
    /// The small loading indicator, which counts its shows.
    virtual void ShowIndicator(float waitTime) = 0;
    virtual void HideIndicator() = 0;

    virtual bool IsLoggedIn() = 0;
    /// Logs out, and in again with the first saved login.
    virtual void Relogin(AccountCallback callback) = 0;
    virtual void UpdateAccessToken(AccountCallback callback) = 0;

    /// Must answer, with Failed when the check cannot be made: no call is sent until it has.
    virtual void CheckAssetUpdate(Delegate<void(AssetCheck)> callback) = 0;

    virtual void OpenUrl(const std::string& url) = 0;
    virtual void Reset() = 0;
    virtual void Quit() = 0;
};

}
