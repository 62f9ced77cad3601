/*
 * Shows the result overlay's panel and text, and passes clicks of its QA button on to the handler
 * that a driver has set.
 */
#include "tools/qa/result_qa_view.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Program::Test::QA {

REGISTER_COMPONENT(ResultQAView, Optional(btn_QA), Optional(objPanel), label_Result);

bool ResultQAView::IsPanelActive() const { return objPanel && objPanel->IsActiveSelf(); }

void ResultQAView::SetIsPanelActive(bool value) {
    if (objPanel) objPanel->SetActive(value);
}

void ResultQAView::SetText(const std::string& text) { label_Result->SetText(text); }

void ResultQAView::SetTexts(const List<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) joined += text;
    label_Result->SetText(joined);
}

void ResultQAView::OnCreate() {
    Base::OnCreate();
    // Done before the early return, so the panel starts hidden even where the scene has no button.
    SetIsPanelActive(false);
    if (!btn_QA.btn) return;
    btn_QA.SetActive(true);
    // The handler is looked up at the click, so a driver may set or replace it after creation.
    btn_QA.btn->OnClick().Add({this, [this] { btn_QA.OnClickEvent().CallIfSet(); }});
}

}
