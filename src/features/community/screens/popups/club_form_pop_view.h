#pragma once

#include <algorithm>

#include "content/domain/type/community_types.h"
#include "engine/render/sprite.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/community/screens/popups/community_base_pop.h"
#include "widgets/toolkit/controls/check_button_group.h"

namespace Program::View::Pop::Content::Community {

/// What the founding and the settings forms share: the description, the badge, the style with a word on each, and
/// open or private. `TData` holds the words, `tendencyMessages`, in style order.
template <class TData>
class ClubFormPopView : public CommunityPopView<TData> {
public:
    BASE_COMPONENT_FIELDS(CommunityPopView<TData>, descInputField, badgeChangeBtn, badgeImage, tendencyCbtnGroup,
                          openTypeCbtnGroup, tendencyMsgText, tendencyEnabledBgs, tendencyDisabledBgs);

    std::string Desc() const { return descInputField->GetText(); }
    void SetDesc(const std::string& value) { descInputField->SetTextWithoutNotify(value); }
    int64_t BadgeId() const { return badgeId; }
    Model::Domain::Type::CommunityTendencyType TendencyType() const {
        return static_cast<Model::Domain::Type::CommunityTendencyType>(tendencyCbtnGroup->SelectedButtonIndex());
    }
    /// The first openness button is the open one.
    Model::Domain::Type::CommunityOpenType OpenType() const {
        return openTypeCbtnGroup->SelectedButtonIndex() == 0 ? Model::Domain::Type::CommunityOpenType::Public
                                                             : Model::Domain::Type::CommunityOpenType::Private;
    }
    void SetBadge(int64_t id, const Ref<Engine::Sprite>& sprite) {
        badgeId = id;
        badgeImage->SetSprite(sprite);
        badgeImage->GetNode()->SetActive(static_cast<bool>(sprite));
    }

    void OnDestroy() override {
        tendencyEnabledBgs.Clear();
        tendencyDisabledBgs.Clear();
        CommunityPopView<TData>::OnDestroy();
    }

protected:
    /// The chosen style's box lit and its word shown, the others dim; no choice, or no word for it, leaves no word.
    void RefreshTendencyIconBoxes() {
        const int selected = tendencyCbtnGroup->SelectedButtonIndex();
        for (int index = 0; index < std::max(tendencyEnabledBgs.Count(), tendencyDisabledBgs.Count()); ++index) {
            if (const Handle<Engine::Node> lit = tendencyEnabledBgs.GetOrDefault(index)) lit->SetActive(index == selected);
            if (const Handle<Engine::Node> dim = tendencyDisabledBgs.GetOrDefault(index)) dim->SetActive(index != selected);
        }
        const Ref<TData>& shown = this->ViewData();
        tendencyMsgText->SetText(shown && selected >= 0 ? shown->tendencyMessages.GetOrDefault(selected) : std::string());
    }
    /// The form shows the club's style and openness.
    void SelectChoices(Model::Domain::Type::CommunityTendencyType tendency, Model::Domain::Type::CommunityOpenType open) {
        tendencyCbtnGroup->SelectButton(static_cast<int>(tendency));
        openTypeCbtnGroup->SelectButton(open == Model::Domain::Type::CommunityOpenType::Private ? 1 : 0);
        RefreshTendencyIconBoxes();
    }

    Handle<Engine::InputField> descInputField;
    Handle<Engine::Button> badgeChangeBtn;
    Handle<Engine::Image> badgeImage;
    Handle<Extension::Lumo3D::UI::CheckButtonGroup> tendencyCbtnGroup;
    Handle<Extension::Lumo3D::UI::CheckButtonGroup> openTypeCbtnGroup;
    Handle<Engine::Text> tendencyMsgText;
    /// Each style's box: its lit and its dim background.
    List<Handle<Engine::Node>> tendencyEnabledBgs;
    List<Handle<Engine::Node>> tendencyDisabledBgs;
    int64_t badgeId = -1;
};

}
