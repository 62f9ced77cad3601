/*
 * Puts the judgement guide's markers in place. Both setters only choose a marker and a colour;
 * Place does the work on the scene and skips a marker that is not bound.
 */
#include "tools/qa/judge_guide_qa_view.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"

namespace Program::Test::QA {

REGISTER_COMPONENT(JudgeGuideQAView, Optional(imgNormalTops), Optional(imgNormalBottoms), imgGimickTop,
                   imgGimickBottom, edit_ColLv0, edit_ColLv1, edit_ColLv2, edit_ColLv3, edit_ColGimmick);

void JudgeGuideQAView::SetNormalGuide(int lv, float height, bool isTop) {
    const List<Handle<Engine::Image>>& markers = isTop ? imgNormalTops : imgNormalBottoms;
    if (lv < 0 || lv >= markers.Count()) return;
    // Built anew at each call, so the colours are those that the fields hold now.
    const Engine::Color colors[JUDGE_LV_COUNT] = {edit_ColLv0, edit_ColLv1, edit_ColLv2, edit_ColLv3};
    // The scene may bind more markers than there are colours: level 4 can pass the range test
    // above but must not index the array.
    Place(markers[lv], lv < JUDGE_LV_COUNT ? colors[lv] : Engine::Color::White(), height);
}

void JudgeGuideQAView::SetGimmickGuide(float height, bool isTop) {
    Place(isTop ? imgGimickTop : imgGimickBottom, edit_ColGimmick, height);
}

void JudgeGuideQAView::Place(const Handle<Engine::Image>& marker, Engine::Color color, float height) {
    if (!marker) return;
    marker->SetColor(color);
    const Handle<Engine::RectTransform> rect = marker->GetTransform();
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, height});
}

}
