#pragma once

#include "content/domain/type/community_types.h"
#include "view/base/base_view.h"

namespace Engine {
class Animator;
class Button;
class Image;
}

namespace Extension::Lumo3D::UI {
class CheckButton;
class CheckButtonGroup;
}

namespace Program::View::Common {
class RangeSlider;
}

namespace Program::View::Content::Community {

/// The advanced club search: member and point ranges, openness and the styles. Its untouched values are the search
/// page's default filter, which counts as no filter.
class DetailSearchView : public BaseView {
    COMPONENT(DetailSearchView, BaseView);

public:
    enum class Event { onClick_Close, onClick_OpenType, onClick_TendencyType };

    static constexpr float HideTime = 0.3f;

    int32_t MemberCountMin() const;
    int32_t MemberCountMax() const;
    int32_t ActPointMin() const;
    int32_t ActPointMax() const;
    Model::Domain::Type::CommunityOpenType OpenType() const;
    List<Model::Domain::Type::CommunityTendencyType> TendencyTypes() const;
    bool IsVisible() const { return visible; }

    /// Nothing when already shown; a hide still fading is called off.
    void Show();
    /// Nothing when hidden; the panel goes inactive once its fade has ended.
    void Hide();

    void OnCreate() override;
    void OnDestroy() override;

private:
    Task HideTask();

    Handle<View::Common::RangeSlider> memberCountSlider;
    Handle<View::Common::RangeSlider> actPointSlider;
    Handle<Extension::Lumo3D::UI::CheckButtonGroup> openTypeCbtnGroup;
    List<Handle<Extension::Lumo3D::UI::CheckButton>> tendencyCbtns;
    Handle<Engine::Animator> animator;
    Handle<Engine::Image> bgImage;
    Handle<Engine::Animator> bgAnimator;
    Handle<Engine::Button> xButton;
    bool dirty = true;
    bool visible = false;
    TaskHandle hideTask;
};

}
