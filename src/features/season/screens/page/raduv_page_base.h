#pragma once

#include <string>

#include "engine/assets/template.h"
#include "runtime/delegate.h"
#include "runtime/object.h"

namespace Program::Presents::RaduvPage {

/// The streaming page's states; each but Open and Tutorial has a sub-page.
enum class State { Open, Tutorial, LoadStep, Selecting, Briefing };

/// A screen of the streaming page. The page makes them all at once, gives each its part of the page root, and shows
/// one at a time; a sub-page asks for another through the page's state change.
class Base : public Object {
public:
    using ChangeStateFunc = Delegate<void(State)>;

    explicit Base(std::string pageName);

    /// For a sub-page without a view. True also when it was initialised before.
    virtual bool Init(ChangeStateFunc changeStateFunc);
    /// Makes the view under the root, hidden. A missing root, template or view is logged and answers false.
    virtual bool Init(const Handle<Engine::Node>& root, const Ref<Engine::Template>& viewTemplate,
                      ChangeStateFunc changeStateFunc);
    /// Destroys the view and forgets the page's callback.
    virtual void Release();
    virtual void Show();
    virtual void Hide();
    virtual void OnBack() {}

    void ChangeState(State state) const { changeStateFunc.CallIfSet(state); }
    void Back() { OnBack(); }
    const std::string& PageName() const { return pageName; }
    bool IsInited() const { return isInited; }
    const Handle<Engine::Node>& View() const { return view; }

private:
    std::string pageName;
    bool isInited = false;
    Handle<Engine::Node> rootTransform;
    Ref<Engine::Template> viewTemplate;
    Handle<Engine::Node> view;
    ChangeStateFunc changeStateFunc;
};

}
