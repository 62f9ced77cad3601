#pragma once

#include "view/base/present_view.h"

namespace Program::View::Content::StageMap {
class StageSelectViewOld;
}

namespace Program::Test::View {

/// The root view of the stage map walkthrough: the map screen's panel that the map is built into.
class StageExtView : public Program::View::PresentView {
    COMPONENT(StageExtView, Program::View::PresentView);

public:
    const Handle<Program::View::Content::StageMap::StageSelectViewOld>& SelectStageView() const { return selectStageView; }

private:
    Handle<Program::View::Content::StageMap::StageSelectViewOld> selectStageView;
};

}
