/*
 * Shows or hides one ranking row and writes its texts from a single optional record; the early
 * return on no data keeps the old texts under the hidden node.
 */
#include "features/season/screens/popups/raduv_ranker_view.h"

#include "engine/ui/text.h"
#include "runtime/format.h"

namespace Program::View::Pop::Content::Raduv {

REGISTER_COMPONENT(RaduvRankerView, rank, userName, userFamilyName, point);

void RaduvRankerView::SetView(const std::optional<ViewData>& data) {
    GetNode()->SetActive(data.has_value());
    if (!data) return;
    rank->SetText(Format("{0}", data->Rank));
    if (!data->UserName.empty()) userName->SetText(data->UserName);
    userFamilyName->SetDatas(data->UserFamilyName);
    point->SetText(Format("{0:0}", data->Point));
}

}
