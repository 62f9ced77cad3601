/*
 * Fills a cell's frame: its icon, a ring coloured by family and a row of dots for the grade.
 */
#include "features/stage/screens/result/panels/cell_frame_view.h"

#include "engine/ui/image.h"
#include "widgets/common/cdn/cdn_sprite_component.h"

namespace Program::View::Content::StoryResult {

using Model::Domain::Type::FamilyType;

REGISTER_COMPONENT(CellFrameView, icon, ring, Optional(gradeDots));

Engine::Color CellFrameView::FamilyColor(FamilyType family) {
    switch (family) {
        case FamilyType::Health: return {1.0f, 0.361f, 0.541f};
        case FamilyType::Score: return {1.0f, 0.761f, 0.235f};
        case FamilyType::Convert: return {0.180f, 0.769f, 0.714f};
        case FamilyType::Lucky: return {0.482f, 0.361f, 1.0f};
        // Any other family gets this pale ring.
        default: return {1.0f, 0.973f, 0.941f};
    }
}

void CellFrameView::OnDestroy() {
    icon = {};
    ring = {};
    gradeDots.Clear();
    Base::OnDestroy();
}

void CellFrameView::SetView(const ViewData& data) {
    // Without an icon the earlier picture stays.
    if (data.Icon) icon->Set(data.Icon);
    ring->SetColor(FamilyColor(data.FamilyType));
    const int grade = static_cast<int>(data.GradeType);
    for (int i = 0; i < gradeDots.Count(); ++i) {
        // Dots light up to and including the grade's own index: grade 2 lights dots 0, 1 and 2.
        // From 5 upwards none light.
        if (gradeDots[i]) gradeDots[i]->SetActive(i <= grade && grade < 5);
    }
}

}
