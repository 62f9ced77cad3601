/*
 * Fills plain views of the kings, a member and a history entry from records, and passes on the
 * choice made in a two-button title. Each `SetView` first ties the view's visibility to the
 * record, then stops if there is none, so a hidden view keeps its old contents. The title draws no
 * record; it raises its own event with the chosen index. The views share no state.
 */
#include "features/community/screens/lists/support_simple_views.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/community/screens/community_text.h"
#include "runtime/format.h"
#include "runtime/time/clock.h"
#include "widgets/toolkit/controls/check_button_group.h"

namespace Program::View::Content::Community::SupportList {

using ::Extension::Lumo3D::UI::CheckButtonGroup;

REGISTER_COMPONENT(ActKingView, nuvoViews);
REGISTER_COMPONENT(ActTitleView, checkButtonGroup);
REGISTER_COMPONENT(MemberView, rankImage, nameText, gradeText, gamingValueText, sharingValueText, societyValueText);
REGISTER_COMPONENT(MyActHistoryView, actIconImage, dayText, nameText, addPointText);

void ActKingView::Data::Close() {
    // Goes through pointers to the three fields, so that setting `*king` to null empties the
    // record itself and not a copy.
    for (Ref<NuvoData>* king : {&gamingKing, &sharingKing, &societyKing}) {
        if (*king && (*king)->lookData) (*king)->lookData->Close();
        *king = nullptr;
    }
}

void ActKingView::SetView(const Ref<Data>& data) {
    GetNode()->SetActive(static_cast<bool>(data));
    if (!data) return;
    const Ref<NuvoData> kings[] = {data->gamingKing, data->sharingKing, data->societyKing};
    // Stops at the shorter of the placed views and the three kings, so two places show gaming and
    // sharing only.
    for (int index = 0; index < nuvoViews.Count() && index < 3; ++index) {
        const NuvoView& place = nuvoViews[index];
        const Ref<NuvoData>& king = kings[index];
        place.go->SetActive(static_cast<bool>(king));
        if (!king) continue;
        place.nameText->SetText(king->name);
        place.pointText->SetText(Format("{0}", king->point));
        // A look that wears nothing puts the default outfit on.
        place.nuvo->ChangeClothes(king->lookData ? *king->lookData : Character::CharacterNuvoView::LookData{});
    }
}

void ActTitleView::OnCreate() {
    Base::OnCreate();
    // Selected before the handler is bound, so the starting choice cannot raise `onValueChanged`.
    checkButtonGroup->SelectButton(0);
    checkButtonGroup->BindEvent(CheckButtonGroup::Event::OnValueChanged,
                                {this, [this](int index) { DoEvent(Event::onValueChanged, index); }});
}

void ActTitleView::OnDestroy() {
    // The bound handler captures `this` and must not outlive the view.
    if (checkButtonGroup) checkButtonGroup->RemoveEvent(CheckButtonGroup::Event::OnValueChanged);
    checkButtonGroup = nullptr;
    Base::OnDestroy();
}

void MemberView::SetView(const Ref<Data>& data) {
    GetNode()->SetActive(static_cast<bool>(data));
    if (!data) return;
    rankImage->SetSprite(data->rankSprite);
    nameText->SetText(data->name);
    gradeText->SetText(data->grade);
    gamingValueText->SetText(Format("{0}", data->gamingPoint));
    sharingValueText->SetText(Format("{0}", data->sharingPoint));
    societyValueText->SetText(Format("{0}", data->societyPoint));
}

void MyActHistoryView::SetView(const Ref<Data>& data) {
    GetNode()->SetActive(static_cast<bool>(data));
    if (!data) return;
    actIconImage->SetSprite(data->actSprite);
    // The text is worked out once per call, so a view left open keeps its wording until the next
    // `SetView`.
    dayText->SetText(DaysAgoText(data->day, Clock::LocalNow()));
    nameText->SetText(data->actionMsg);
    // The plus sign is fixed text: 50 points read `+50`.
    addPointText->SetText(Format("+{0}", data->addPoint));
}

}
