#pragma once

#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"

namespace Program::View::Pop::Content::Raduv {

/// How a streaming play earns points: a fixed page of text from its template.
class RaduvPointDetailPopView : public Presents::PopupController::BasePopView {
    COMPONENT(RaduvPointDetailPopView, Presents::PopupController::BasePopView);
};

}

namespace Program::Presents::PopupController {

class RaduvPointDetailPopInstance
    : public GenericBasePop<View::Pop::Content::Raduv::RaduvPointDetailPopView, BasePopViewData> {
protected:
    std::string TemplatePath() const override { return "season/popup/raduv_point_detail_pop_view"; }
};

class RaduvPointDetailPop : public DynamicPop<RaduvPointDetailPopInstance> {};

}
