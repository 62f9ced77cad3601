#pragma once

#include "core/pages/present.h"
#include "core/pages/present_type.h"
#include "runtime/any.h"
#include "view/base/base_view.h"

namespace Program::Presents {

/// What runs one kind of result screen: the result page builds it on the screen's instance and forwards its close and
/// back key; the handler does the rest (the server's completion, the reveal, the rewards, the way out). It keeps its
/// own state enumeration as an int.
///
/// A play that has ended counts whether or not its screen can be built: without one, the handler runs all the same,
/// sends and pays the play as on the screen, and where the screen would show it, leads on as the screen's way out
/// does. The page that it leads to then tells the player that the play counted and its result could not be shown.
class BaseResult : public Object {
public:
    virtual void OnOpen(const Handle<View::BaseView>& /*baseView*/, const Any& /*openArg*/) {}
    /// `nextPresent` is the page the result page is closing towards; empty when it closes for a reset.
    virtual void OnClose(const Core::PresentType& nextPresent);
    /// True lets the page's own back handling run; false keeps the key.
    virtual bool OnBack() { return true; }

    /// Runs the handler without a screen, which could not be built for `reason`.
    void OpenUnseen(const Any& openArg, std::string reason);
    bool IsUnseen() const { return unseen; }
    /// Whether the handler goes on: it has its screen, or it runs without one and its page has not closed yet.
    virtual bool IsRunning() const { return unseen && !closed; }

    int32_t State() const { return state; }

    /// Starts or stops nothing.
    template <class E>
    void SetState(E value) {
        state = static_cast<int32_t>(value);
    }
    template <class E>
    bool IsCurrentState(E value) const {
        return state == static_cast<int32_t>(value);
    }

protected:
    /// The open callback of the page that the way out opens: after a play counted without its screen, the notice that
    /// says so, which that page shows as it fades in; none when the screen was seen.
    Core::Present::Action TellUnseen() const;

private:
    int32_t state = -1;
    bool unseen = false;
    bool closed = false;
    std::string unseenReason;
};

/// A result handler that keeps its screen as the view class it expects; a screen of another class leaves it none.
template <class TView>
class ContentsResult : public BaseResult {
public:
    void OnOpen(const Handle<View::BaseView>& baseView, const Any& openArg) override {
        BaseResult::OnOpen(baseView, openArg);
        view = baseView.template As<TView>();
    }

    void OnClose(const Core::PresentType& nextPresent) override {
        view = nullptr;
        BaseResult::OnClose(nextPresent);
    }

    bool IsRunning() const override { return IsUnseen() ? BaseResult::IsRunning() : static_cast<bool>(view); }

    const Handle<TView>& View() const { return view; }

protected:
    Handle<TView> view;
};

}
