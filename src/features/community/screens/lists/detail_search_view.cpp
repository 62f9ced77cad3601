/*
 * Holds the advanced search filters and shows or hides their panel with its background. The
 * filters are not stored: the getters read sliders and buttons at each call, and the change events
 * carry values read the same way. Show and Hide start the animations, while HideTask switches the
 * nodes off once the hiding animation has had its time. `visible` follows the last request, not
 * the animation, so Show can interrupt a hide that is still running.
 */
#include "features/community/screens/lists/detail_search_view.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "widgets/common/drag/range_slider.h"
#include "widgets/toolkit/controls/check_button.h"
#include "widgets/toolkit/controls/check_button_group.h"

namespace Program::View::Content::Community {

using Extension::Lumo3D::UI::CheckButton;
using Extension::Lumo3D::UI::CheckButtonGroup;
using Model::Domain::Type::CommunityOpenType;
using Model::Domain::Type::CommunityTendencyType;

REGISTER_COMPONENT(DetailSearchView, memberCountSlider, actPointSlider, openTypeCbtnGroup, tendencyCbtns, animator,
                   bgImage, bgAnimator, xButton);

// Sliders give fractions, which are rounded down: 12.9 counts as 12.
int32_t DetailSearchView::MemberCountMin() const { return static_cast<int32_t>(std::floor(memberCountSlider->ValueMin())); }
int32_t DetailSearchView::MemberCountMax() const { return static_cast<int32_t>(std::floor(memberCountSlider->ValueMax())); }
int32_t DetailSearchView::ActPointMin() const { return static_cast<int32_t>(std::floor(actPointSlider->ValueMin())); }
int32_t DetailSearchView::ActPointMax() const { return static_cast<int32_t>(std::floor(actPointSlider->ValueMax())); }

CommunityOpenType DetailSearchView::OpenType() const {
    switch (openTypeCbtnGroup->SelectedButtonIndex()) {
    case 1: return CommunityOpenType::Public;
    case 2: return CommunityOpenType::Private;
    // Index 0, the starting choice, and no selection at all both mean no restriction.
    default: return CommunityOpenType::Anithing;
    }
}

List<CommunityTendencyType> DetailSearchView::TendencyTypes() const {
    List<CommunityTendencyType> types;
    for (int index = 0; index < tendencyCbtns.Count(); ++index) {
        // The button's place in the list is the enum value, so the template must keep the enum's
        // order. With only buttons 0 and 2 on, the result holds values 0 and 2; with none on it is
        // empty.
        if (tendencyCbtns[index] && tendencyCbtns[index]->IsOn()) types.Add(static_cast<CommunityTendencyType>(index));
    }
    return types;
}

void DetailSearchView::OnCreate() {
    Base::OnCreate();
    // Starts shrunk to nothing with a clear background, so nothing flashes up before the show
    // animation.
    GetTransform()->SetLocalScale({0, 0, 1});
    if (const Handle<Engine::CanvasGroup> group = bgImage->GetComponent<Engine::CanvasGroup>()) group->SetAlpha(0);
    // The widest search is the default: the first open type and every tendency on. This is done
    // before the handlers are bound below, so it raises no events from this panel.
    openTypeCbtnGroup->SelectButton(0);
    for (const Handle<CheckButton>& toggle : tendencyCbtns) {
        if (toggle) toggle->SetIsOn(true);
    }
    // Made active by Show, the panel stays; made active with its page, it starts hidden.
    if (dirty) {
        visible = false;
        GetNode()->SetActive(false);
        bgImage->GetNode()->SetActive(false);
        dirty = false;
    }
    openTypeCbtnGroup->BindEvent(CheckButtonGroup::Event::OnValueChanged,
                                 {this, [this] { DoEvent(Event::onClick_OpenType, OpenType()); }});
    for (const Handle<CheckButton>& toggle : tendencyCbtns) {
        if (!toggle) continue;
        toggle->BindEvent(CheckButton::Event::OnClicked,
                          {this, [this] { DoEvent(Event::onClick_TendencyType, TendencyTypes()); }});
    }
    RaiseOnClick(xButton, Event::onClick_Close);
}

void DetailSearchView::OnDestroy() {
    CoroutineTaskManager::RemoveTask(hideTask);
    tendencyCbtns.Clear();
    Base::OnDestroy();
}

void DetailSearchView::Show() {
    if (visible) return;
    // A hide still waiting would otherwise switch off the panel just shown.
    CoroutineTaskManager::RemoveTask(hideTask);
    // Must come before SetActive: if that first creates the panel, OnCreate would find the flag
    // set and hide it again.
    dirty = false;
    visible = true;
    GetNode()->SetActive(true);
    bgImage->GetNode()->SetActive(true);
    animator->SetTrigger("show_scale");
    bgAnimator->SetTrigger("show_cg_alpha");
}

void DetailSearchView::Hide() {
    if (!visible) return;
    visible = false;
    animator->SetTrigger("hide_scale");
    bgAnimator->SetTrigger("hide_cg_alpha");
    // The nodes stay active until the task ends, or the hiding animation would not be seen.
    hideTask = CoroutineTaskManager::AddTask(HideTask());
}

Task DetailSearchView::HideTask() {
    co_await Seconds(HideTime);
    GetNode()->SetActive(false);
    if (bgImage) bgImage->GetNode()->SetActive(false);
    hideTask = {};
}

}
