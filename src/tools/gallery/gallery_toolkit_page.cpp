#include "engine/ui/controls/button.h"
#include "tools/gallery/gallery.h"
#include "widgets/toolkit/animation/sprite_animated_gauge.h"
#include "widgets/toolkit/controls/available_button.h"
#include "widgets/toolkit/controls/check_button_group.h"
#include "widgets/toolkit/mask/soft_mask.h"
#include "widgets/toolkit/scroll/looped_scroll_animator.h"
#include "widgets/toolkit/text/badge.h"
#include "widgets/toolkit/tools/environment_variables_editor.h"

namespace Tools {

using namespace Engine;
using namespace Extension::Lumo3D::UI;

/// The rest of the toolkit: check buttons and a radio group, a badge that widens with its count, a button that locks
/// once claimed, colours that follow an animation, flip-books, a gauge with a moving texture, conveyors, a list that
/// fades at its edges, and the developer's window of variables.
class GalleryToolkitPage : public GalleryPage {
    COMPONENT(GalleryToolkitPage, GalleryPage);

    static constexpr const char* LevelNames[] = {"쉬움", "보통", "어려움"};

    void OnCreate() override {
        group->BindEvent(CheckButtonGroup::Event::OnValueChanged, {this, &GalleryToolkitPage::ShowLevel});
        bellButton->OnClick().Add({this, [this] { badge->SetNumberValue(badge->NumberValue() + 4); }});
        claim->GetButton()->OnClick().Add({this, [this] {
            claim->SetOn(true);
            claim->SetText("받았어요");
        }});
        editorButton->OnClick().Add({this, &GalleryToolkitPage::OpenEditor});
        badge->SetNumberValue(3);
        claim->SetOn(false);
        for (const auto& belt : belts) belt->ResetPositions();
        flow->Play();
        songs->AddElementsInHierarchy(songs->GetNode());
    }

    void OnFirstFrame() override {
        group->SelectButton(1);
        ShowLevel(1);
    }

    void ShowLevel(int index) { groupLabel->SetText(Format("{0} 골랐어요", LevelNames[index])); }

    void OpenEditor() {
        const auto editor = EnvironmentVariablesEditor::Open("gallery", {40, 360, 1000, 1300}, 1, {});
        if (editor->Count() > 0) return;
        editor->Load("server", "http://127.0.0.1:8080", editor->Count());
        editor->Load("seed", "7", editor->Count());
    }

    Handle<CheckButtonGroup> group;
    Handle<Text> groupLabel;
    Handle<Button> bellButton;
    Handle<Badge> badge;
    Handle<AvailableButton> claim;
    Handle<Button> editorButton;
    List<Handle<LoopedScrollAnimator>> belts;
    Handle<SoftMaskElements> songs;
    Handle<SpriteAnimatedGauge> flow;
};

REGISTER_COMPONENT(GalleryToolkitPage, group, groupLabel, bellButton, badge, claim, editorButton, belts, songs,
                   flow);

}
