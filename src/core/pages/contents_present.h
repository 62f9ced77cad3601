#pragma once

#include "core/pages/present.h"

namespace Program::Core {

/// What ContentsPresent does whatever the class of its view.
class ContentsPresentBase : public Present {
public:
    /// Gets the continuation that opens the next page, and runs it when it sees fit.
    using OnWait = Delegate<void(Action continuation)>;

    static constexpr int32_t FadeOutState = 99999;

    /// Fades the view out over `delay` seconds of game time while the next page's scene loads, then changes the page.
    void SetStateGotoNextPresentWithFO(PresentType nextPresentType, float delay, Any openArg = {}, OnWait onWait = {},
                                       Action onComplete = {});

    bool IsStarted() const;

protected:
    void OnOpen(const Any& openArg) override;
    void OnClose(const PresentType& nextPresent) override;

private:
    struct FadeOut;

    void StepFadeOut(const Ref<FadeOut>& fade);
    void FinishFadeOut(const Ref<FadeOut>& fade);
    void AbandonFadeOut();

    Ref<FadeOut> fadeOut;
};

/// A page with a root view of its own class. An override of OnOpen calls this one first, and one of OnClose last.
template <class TView>
class ContentsPresent : public ContentsPresentBase {
public:
    /// Empty before the page opens and after it has closed.
    Handle<TView> View() const { return view; }

protected:
    void OnOpen(const Any& openArg) override {
        view = AbstractView().template As<TView>();
        if (!view) throw NullReferenceException("The page's root view is no " + ShortTypeName(typeid(TView)) + ".");
        ContentsPresentBase::OnOpen(openArg);
    }

    void OnClose(const PresentType& nextPresent) override {
        view = nullptr;
        ContentsPresentBase::OnClose(nextPresent);
    }

    Handle<TView> view;
};

}
