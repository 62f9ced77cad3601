/*
 * Makes, shows, hides and destroys the view behind one screen of the streaming page. Until an Init
 * with a root and a template has succeeded there is no view, and Show and Hide do nothing, as they
 * also do for a sub-page that has none. Release undoes Init, so the same object can be initialised
 * again.
 */
#include "features/season/screens/page/raduv_page_base.h"

#include "engine/scene/node.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace Program::Presents::RaduvPage {

Base::Base(std::string pageName) : pageName(std::move(pageName)) {}

bool Base::Init(ChangeStateFunc func) {
    if (isInited) return true;
    changeStateFunc = std::move(func);
    isInited = true;
    return true;
}

bool Base::Init(const Handle<Engine::Node>& root, const Ref<Engine::Template>& prefab, ChangeStateFunc func) {
    if (isInited) return true;
    // Tested in this order, so the log names only the first missing piece.
    const char* cause = !root ? "no page root" : !prefab ? "no view template" : nullptr;
    Handle<Engine::Node> made;
    if (!cause) {
        made = prefab->Instantiate(root);
        if (!made) cause = "the view could not be made";
    }
    if (cause) {
        Release();
        Log::Error(Format("[RaduvPage] {0}: {1}", pageName, cause));
        return false;
    }
    rootTransform = root;
    viewTemplate = prefab;
    view = made;
    // Hidden at once, because the page shows one screen at a time.
    view->SetActive(false);
    changeStateFunc = std::move(func);
    isInited = true;
    return true;
}

void Base::Release() {
    if (view) view->Destroy();
    view = nullptr;
    rootTransform = nullptr;
    viewTemplate = nullptr;
    // The callback holds the page: forgetting it here keeps page and sub-page from holding each other.
    changeStateFunc = nullptr;
    isInited = false;
}

void Base::Show() {
    if (view) view->SetActive(true);
}

void Base::Hide() {
    if (view) view->SetActive(false);
}

}
