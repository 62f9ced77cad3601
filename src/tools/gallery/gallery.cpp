#include "tools/gallery/gallery.h"

#include <map>

#include "core/pages/contents_present.h"
#include "engine/assets/markup.h"
#include "engine/assets/template.h"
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

bool IsPageType(const ComponentType& type) {
    static std::map<const ComponentType*, bool> known;
    const auto [entry, isNew] = known.try_emplace(&type, false);
    if (isNew) entry->second = type.create && type.create().As<GalleryPage>();
    return entry->second;
}

/// A tab's heading: the root's name and the page's title.
struct Heading {
    std::string name, title;
};

/// The heading that a page's file gives by itself, with the page's component and the name written on its root; none
/// when it leaves either to a template that it uses. Reading it builds nothing, so the gallery opens without building
/// every page.
std::optional<Heading> ReadHeading(const std::string& path) {
    const std::optional<ResourceFile> file = Resources::Read(path, {".xml"});
    if (!file) return std::nullopt;
    const std::shared_ptr<const Markup> root = Markup::Parse(*file);
    const Markup::Attribute* name = root->Find("name");
    if (!name) return std::nullopt;
    for (const Markup& child : root->children) {
        if (child.Find("name")) continue;
        const std::vector<const ComponentType*> types = ComponentType::Named(child.name);
        if (types.size() != 1 || !IsPageType(*types.front())) continue;
        const Markup::Attribute* title = child.Find("title");
        if (!title) return std::nullopt;
        return Heading{name->value, title->value};
    }
    return std::nullopt;
}

}

void GalleryView::OnCreate() {
    Base::OnCreate();
    for (const std::string& file : Resources::ListFiles("gallery/pages", ".xml")) {
        entries.Add({.path = file.substr(0, file.rfind('.'))});
        AddTab(entries.Count() - 1);
    }
    RectTransform& bar = tabs->Placement();
    bar.SetSizeAlong(0, std::max(bar.Width(), entries.Count() * LeastTabWidth));
    tabs->GetComponentInChildren<Toggle>()->SetOn(true);
}

void GalleryView::AddTab(int index) {
    Page& page = entries[index];
    std::optional<Heading> heading = ReadHeading(page.path);
    if (!heading) {
        page.source = Resources::Require<Template>(page.path);
        const Handle<Node> root = page.source->Root();
        heading = Heading{root->Name(), root->GetComponent<GalleryPage>()->Title()};
    }
    const auto tab = Resources::Require<Template>("kit/tab")->Instantiate<Toggle>(tabs);
    tab->GetNode()->SetName(heading->name + "Tab");
    for (const auto& label : tab->GetComponentsInChildren<Text>(true)) label->SetText(heading->title);
    tab->OnValueChanged().Add({this, [this, index](bool isOn) { Show(index, isOn); }});
}

void GalleryView::Show(int index, bool isShown) {
    Page& page = entries[index];
    if (isShown && !page.source) page.source = Resources::Require<Template>(page.path);
    if (isShown && !page.node) page.node = page.source->Instantiate(pages);
    if (page.node) page.node->SetActive(isShown);
}

}
