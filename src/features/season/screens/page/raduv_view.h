#pragma once

#include "engine/assets/template.h"
#include "view/base/present_view.h"

namespace Program::View::Content {

/// The streaming page's root: where its screens go, and the templates of the song selection and the briefing.
class RaduvView : public PresentView {
    COMPONENT(RaduvView, PresentView);

public:
    const Handle<Engine::Node>& PageRoot() const { return pageRoot; }
    const Ref<Engine::Template>& SelectingPagePrefab() const { return selectingPagePrefab; }
    const Ref<Engine::Template>& BriefingPrefab() const { return briefingPrefab; }

private:
    Handle<Engine::Node> pageRoot;
    Ref<Engine::Template> selectingPagePrefab;
    Ref<Engine::Template> briefingPrefab;
};

}
