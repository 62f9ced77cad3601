#include "tools/gallery/gallery.h"

#include "core/pages/contents_present.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text.h"
#include "popup/system/system_pop.h"

namespace Tools {

using namespace Engine;

REGISTER_COMPONENT(GalleryPage, title);
REGISTER_COMPONENT(GalleryView, tabs, pages);

class Gallery : public Program::Core::ContentsPresent<GalleryView> {
    // In the game the title page opens the dialogs and lets the back key through.
    void OnOpen(const Any& openArg) override {
        ContentsPresent::OnOpen(openArg);
        Program::Presents::PopupController::SystemPop::OpenForGame();
        SetIsEnableBackButton(true);
    }
};

REGISTER_PRESENT(Gallery);

namespace {

constexpr float LeastTabWidth = 210;

}

void GalleryView::OnCreate() {
    Base::OnCreate();
    for (const std::string& file : Resources::ListFiles("gallery/pages", ".xml")) {
        entries.Add({.source = Resources::Require<Template>(file.substr(0, file.rfind('.')))});
        AddTab(entries.Count() - 1);
    }
    RectTransform& bar = tabs->Placement();
    bar.SetSizeAlong(0, std::max(bar.Width(), entries.Count() * LeastTabWidth));
    tabs->GetComponentInChildren<Toggle>()->SetOn(true);
}

void GalleryView::AddTab(int index) {
    const Handle<Node> root = entries[index].source->Root();
    const auto tab = Resources::Require<Template>("kit/tab")->Instantiate<Toggle>(tabs);
    tab->GetNode()->SetName(root->Name() + "Tab");
    for (const auto& label : tab->GetComponentsInChildren<Text>(true)) {
        label->SetText(root->GetComponent<GalleryPage>()->Title());
    }
    tab->OnValueChanged().Add({this, [this, index](bool isOn) { Show(index, isOn); }});
}

void GalleryView::Show(int index, bool isShown) {
    Page& page = entries[index];
    if (isShown && !page.node) page.node = page.source->Instantiate(pages);
    if (page.node) page.node->SetActive(isShown);
}

}
