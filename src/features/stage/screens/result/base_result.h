#pragma once

#include "core/pages/present_type.h"
#include "runtime/any.h"
#include "view/base/base_view.h"

namespace Program::Presents {

/// What runs one kind of result screen: the result page builds it on the screen's instance and forwards its close and
/// back key; the handler does the rest (the server's completion, the reveal, the rewards, the way out). It keeps its
/// own state enumeration as an int.
class BaseResult : public Object {
public:
    virtual void OnOpen(const Handle<View::BaseView>& /*baseView*/, const Any& /*openArg*/) {}
    /// `nextPresent` is the page the result page is closing towards; empty when it closes for a reset.
    virtual void OnClose(const Core::PresentType& /*nextPresent*/) {}
    /// True lets the page's own back handling run; false keeps the key.
    virtual bool OnBack() { return true; }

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

private:
    int32_t state = -1;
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

    const Handle<TView>& View() const { return view; }

protected:
    Handle<TView> view;
};

}
