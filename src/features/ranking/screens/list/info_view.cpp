#include "features/ranking/screens/list/info_view.h"

#include "engine/ui/text.h"
#include "runtime/format.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Ranking::Board {

REGISTER_COMPONENT(InfoView, percentPanel, percentText, text, stateMark, Optional(top3Icon), text_Default, text_isMine);

void InfoView::SetStateMark(int state) {
    stateMark->SetIndex(std::max(state, 0));
    stateMark->GetNode()->SetActive(state > 0);
}

void InfoView::SetView(double rank, bool isMine, int state) {
    SetStateMark(state);
    percentPanel->SetActive(false);
    if (rank >= 1 && rank <= 3 && top3Icon) {
        top3Icon->SetIndex(static_cast<int>(rank) - 1);
        top3Icon->GetNode()->SetActive(true);
        // A cell that showed a number before keeps none beside its medal.
        text->GetNode()->SetActive(false);
        return;
    }
    text->SetText(rank <= 0 ? std::string("없음") : Format("{0}", rank));
    text->SetColor(isMine ? text_isMine : text_Default);
    text->GetNode()->SetActive(true);
    if (top3Icon) top3Icon->GetNode()->SetActive(false);
}

void InfoView::SetView(const UILocale::Data& textData, double rank, int state) {
    if (rank <= -1) return SetView(rank, true, state);
    text->GetNode()->SetActive(false);
    // Nor does a share keep the medal of the row that the cell showed before.
    if (top3Icon) top3Icon->GetNode()->SetActive(false);
    percentText->SetDatas(textData);
    SetStateMark(state);
    percentPanel->SetActive(true);
}

}
