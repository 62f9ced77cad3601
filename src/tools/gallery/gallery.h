#pragma once

#include "view/base/present_view.h"

namespace Tools {

/// The root of each file in assets/gallery/pages has one of these, or a subclass.
class GalleryPage : public Engine::Component {
    COMPONENT(GalleryPage, Engine::Component);

public:
    const std::string& Title() const { return title; }

private:
    std::string title;
};

/// Shows the pieces that screens are made of: a tab for each page, in the order of their file names. The tab of the
/// page whose root is "songs" is named "songsTab".
class GalleryView : public Program::View::PresentView {
    COMPONENT(GalleryView, Program::View::PresentView);

public:
    void OnCreate() override;

private:
    struct Page {
        /// The page's file, without its extension.
        std::string path;
        /// Loaded when its tab is first shown, or at once when its file alone does not give its tab's heading.
        Ref<Engine::Template> source;
        /// Made when it is first shown.
        Handle<Engine::Node> node;
    };

    void AddTab(int index);
    void Show(int index, bool isShown);

    Handle<Engine::Node> tabs;
    Handle<Engine::Node> pages;
    List<Page> entries;
};

}
