/*
 * Draws a small framed cell from a ViewData, or an empty frame when given null. The optional parts
 * are nested: the grade circle is filled only if there is a background, and the level only if
 * there is a circle.
 */
#include "features/cells/screens/views/cell_frame_view.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Common {

using Model::Domain::Type::FamilyType;

REGISTER_COMPONENT(CellFrameView, icon, familyIcon, Optional(background), Optional(gradeCircle), Optional(textLevel));
REGISTER_COMPONENT(CellFrameButtonView, button, frameView);

void CellFrameView::SetView(const ViewData* data) {
    if (!data) {
        icon->Set(nullptr);
        familyIcon->SetIndex(0);
        if (background) background->SetIndex(0);
        if (gradeCircle) gradeCircle->SetIndex(0);
        if (textLevel) textLevel->GetNode()->SetActive(false);
        return;
    }
    icon->Set(data->Icon);
    // Bonus takes picture 4 whatever its enum value; other families use their own value as the
    // index.
    familyIcon->SetIndex(data->FamilyType == FamilyType::Bonus ? 4 : static_cast<int>(data->FamilyType));
    // A frame drawn without a background has neither grade nor level to show.
    if (!background) return;
    background->SetIndex(static_cast<int>(data->GradeType));
    if (!gradeCircle) return;
    gradeCircle->SetIndex(static_cast<int>(data->GradeType));
    if (!textLevel) return;
    // A level of -1 means there is none to show, so the text hides instead of reading "Lv -1".
    textLevel->GetNode()->SetActive(data->Level != -1);
    if (data->Level != -1) textLevel->SetText(Format("Lv {0}", data->Level));
}

void CellFrameButtonView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(button, Event::Touch);
}

}
