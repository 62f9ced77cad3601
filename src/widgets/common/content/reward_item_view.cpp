/*
 * Fills a reward slot from a ViewData and keeps the item's code for the Touch event that a later
 * click sends. Widgets absent from the template are skipped.
 */
#include "widgets/common/content/reward_item_view.h"

#include "content/cdn/cdn_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"

namespace Program::View::Content::Common {

void RewardItemView::OnCreate() {
    Base::OnCreate();
    // The handler reads `code` at the time of the click, so this one binding serves later SetView
    // calls too.
    if (button) button->OnClick().Add({this, [this] { DoEvent(Event::Touch, code); }});
}

void RewardItemView::SetView(const ViewData& data) {
    code = data.Code;
    if (quantity) quantity->SetText(Format("x{0}", data.Quantity));
    if (locale) locale->SetDatas(data.Locale);
    if (icon) icon->Set(data.Icon);
    GetNode()->SetActive(true);
}

void RewardItemView::OnDestroy() {
    if (button) button->OnClick().Clear();
    button = nullptr;
    icon = nullptr;
    quantity = nullptr;
    locale = nullptr;
    Base::OnDestroy();
}

REGISTER_COMPONENT(RewardItemView, Optional(button), Optional(icon), Optional(quantity), Optional(locale));

}
