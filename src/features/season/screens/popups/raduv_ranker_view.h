#pragma once

#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Text;
}

namespace Program::View::Pop::Content::Raduv {

/// A fan's place, name, club and points on one line.
class RaduvRankerView : public BaseView {
    COMPONENT(RaduvRankerView, BaseView);

public:
    struct ViewData {
        int32_t Rank = 1000;
        std::string UserName;
        UILocale::Data UserFamilyName = UILocale::Data(std::string());
        int32_t Point = 0;
    };

    /// None hides the row; an empty name leaves the shown one.
    void SetView(const std::optional<ViewData>& data);

private:
    Handle<Engine::Text> rank;
    Handle<Engine::Text> userName;
    Handle<UILocale> userFamilyName;
    Handle<Engine::Text> point;
};

}
