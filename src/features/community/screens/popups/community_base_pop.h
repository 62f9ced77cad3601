#pragma once

#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "runtime/format.h"

namespace Program::View::Pop::Content::Community {

/// The data of the club popups.
class CommunityPopViewData : public Presents::PopupController::BasePopViewData {};

/// The view of a club popup.
template <class T>
class CommunityPopView : public Presents::PopupController::GenericBasePopView<T> {};

}

namespace Program::Presents::PopupController::Community {

/// What the club popups share: a failed show tells the player in the club's words, and message boxes carry the
/// popup's own title.
class CommunityPopMessages {
public:
    /// The club's "something went wrong" dialog.
    static void FaieldShow();
    static void ShowMessageBox(const std::string& title, const std::string& message);
    /// The club's title, "소모임".
    static std::string ClubTitle();
};

template <class TView, class TData>
class CommunityBasePopInstance : public GenericBasePop<TView, TData> {
public:
    /// Each show starts unmarked, so that one failure does not leave the popup dead until the lobby closes it.
    bool Show() override {
        this->SetIsFailedToShow(false);
        return BasePop::Show();
    }

    virtual std::string MessageBoxTitle() const { return {}; }

    /// Composite formatting, "{0}" the first argument; a format without arguments shows as it stands.
    template <class... Args>
    void ShowMessageBox(const std::string& format, const Args&... args) const {
        CommunityPopMessages::ShowMessageBox(MessageBoxTitle(), ::Format(format, args...));
    }
    template <class... Args>
    static void ShowMessageBoxTitled(const std::string& title, const std::string& format, const Args&... args) {
        CommunityPopMessages::ShowMessageBox(title, ::Format(format, args...));
    }

protected:
    /// Marking a show failed tells the player first; clearing it only stores it.
    void SetFailedToShow(bool value) {
        if (value) CommunityPopMessages::FaieldShow();
        this->SetIsFailedToShow(value);
    }
};

/// The holder of a club popup: at most one presenter, opened and closed through the class's name.
template <class TInstance>
class CommunityBasePop : public DynamicPop<TInstance> {};

}
