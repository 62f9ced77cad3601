/*
 * Fills the support tab from one record that the caller owns. SetView writes the picture, levels,
 * points and name, then calls LayOutCounter, which must come after both numbers are set because it
 * reads the width of the first. The gauge is sized next, and the rows go to the list's controller
 * last. The record itself is not stored here, so a change in it shows after another SetView.
 */
#include "features/community/screens/chat/community_support_tab_view.h"

#include <algorithm>

#include "content/domain/code/locale_code.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "view/numbers/number_box_nuvo.h"
#include "widgets/common/cdn/cdn_sprite_component.h"

namespace Program::View::Content::Community {

namespace LocaleCode = Model::Domain::Code::LocaleCode;

REGISTER_COMPONENT(CommunitySupportTabView, listView, npcImage, boxImage, showBoxListButton, currentPoint,
                   conditionPoint, pointSlashRtf, pointGaugeRtf, currentLevelText, nextLevelText, boxNameText,
                   nullNpcIcon);

void CommunitySupportTabView::Params::Clear() {
    npcSprite = nullptr;
    boxSprite = nullptr;
    currentLevel = nextLevel = 0;
    currentPoint = conditionPoint = 0;
    // A negative id means no name, and SetView then shows empty text. 0 still counts as a real
    // text id.
    boxName = -1;
    if (listViewData) listViewData->Close();
}

void CommunitySupportTabView::Params::Close() {
    Clear();
    listViewData = nullptr;
}

float CommunitySupportTabView::GaugeWidth(int32_t current, int32_t condition) {
    // The presenter always gives a positive condition; without one the gauge reads full rather than dividing by 0.
    if (condition <= 0) return GaugeMaxWidth;
    // The share is taken in double so that the integers do not divide to 0. With 50 points of 100
    // the width is 0.5 * 579 + 22 = 311.5. 150 of 100 would give 890.5 and is held at 601.
    const double share = static_cast<double>(current) / static_cast<double>(condition);
    return std::clamp(static_cast<float>(share * (GaugeMaxWidth - GaugeMinWidth) + GaugeMinWidth), GaugeMinWidth,
                      GaugeMaxWidth);
}

void CommunitySupportTabView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(showBoxListButton, Event::onClick_ShowInfoPopup);
}

void CommunitySupportTabView::OnDestroy() {
    // The list is closed while its handle is still held and before the base class tears down.
    if (listView) listView->Close();
    listView = nullptr;
    npcImage = nullptr;
    boxImage = nullptr;
    showBoxListButton = nullptr;
    currentPoint = conditionPoint = nullptr;
    pointSlashRtf = pointGaugeRtf = nullptr;
    currentLevelText = nullptr;
    nextLevelText = boxNameText = nullptr;
    nullNpcIcon = nullptr;
    Base::OnDestroy();
}

void CommunitySupportTabView::SetView(const Ref<Params>& param) {
    if (!param) return;
    // Level 0 swaps the keeper and the box for the placeholder icon, so exactly one of the two
    // looks is on.
    const bool hasBox = param->currentLevel != 0;
    npcImage->GetNode()->SetActive(hasBox);
    boxImage->GetNode()->SetActive(hasBox);
    nullNpcIcon->SetActive(!hasBox);
    if (param->npcSprite) npcImage->Set(param->npcSprite);

    // A negative count is raised to 0 first, since the cast to unsigned would turn -1 into
    // 4294967295.
    currentPoint->SetValue(static_cast<uint32_t>(std::max(param->currentPoint, 0)));
    conditionPoint->SetValue(static_cast<uint32_t>(std::max(param->conditionPoint, 0)));
    currentLevelText->SetText(std::to_string(param->currentLevel));
    nextLevelText->SetDatas(UILocale::Data::Formatted(LocaleCode::FAMILY_INFO_BOX_LEVEL, param->nextLevel));
    boxNameText->SetDatas(param->boxName >= 0 ? UILocale::Data(param->boxName) : UILocale::Data::Empty());
    LayOutCounter();
    pointGaugeRtf->SetSizeAlong(0, GaugeWidth(param->currentPoint, param->conditionPoint));
    InitListView(param);
}

void CommunitySupportTabView::LayOutCounter() {
    const Handle<Engine::RectTransform> current = currentPoint->GetTransform();
    const Handle<Engine::RectTransform> condition = conditionPoint->GetTransform();
    const Vector2 at = current->AnchoredPosition();
    // The counter is drawn at the scale of the points gathered: the slash's width is taken at that scale too.
    const float scale = current->LocalScale().x;
    // Widths are unscaled, so they are multiplied before being added. With x = 10, scale 0.5 and a
    // number 100 wide, the slash lands at 10 + 50 + 2 = 62. A slash 20 wide then puts the needed
    // points at 62 + 10 + 5 = 77.
    const float slashX = at.x + scale * current->Width() + 2;
    pointSlashRtf->SetAnchoredPosition({slashX, at.y});
    condition->SetAnchoredPosition({slashX + scale * pointSlashRtf->Width() + 5, at.y});
}

void CommunitySupportTabView::InitListView(const Ref<Params>& param) {
    using Rows = Common::GenericListController<SupportList::ListViewData, Ref<SupportList::ItemViewData>>;
    // The rows are passed by reference, and nothing is bound when the list has no controller of
    // this row type.
    if (const Ref<Rows> rows = listView->ToController<Rows>()) rows->ResetByViewDataReference(param->listViewData);
}

}
