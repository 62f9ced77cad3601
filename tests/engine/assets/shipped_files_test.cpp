/*
 * Loads each .xml file that Resources lists as the clip, scene or template that its root element
 * names, binds the clips of the drivers in a built tree, and reports an exception as that file's
 * failure before going on to the next.
 */
#include "engine/animation/clip_driver.h"
#include "engine/assets/tree_builder.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Engine;
using ShippedFiles = EngineTest;

void Check(const std::string& path) {
    const Markup root = Markup::Require(path);
    if (root.name == "Clip") {
        Clip::FromMarkup(root);
        return;
    }
    const Ref<Node> tree = BuildTree(root, root.name == "Scene" ? TreeKind::Scene : TreeKind::Template);
    for (const Handle<ClipDriver>& driver : tree->GetComponentsInChildren<ClipDriver>(true)) driver->BindClips();
    tree->DestroyNow();
}

TEST_F(ShippedFiles, EverySceneTemplateAndClipLoads) {
    for (const std::string& file : Resources::ListFiles("", ".xml")) {
        try {
            // Loading takes paths without the extension: a/b.xml is checked as a/b.
            Check(file.substr(0, file.rfind('.')));
        } catch (const std::exception& exception) {
            ADD_FAILURE() << file << ": " << exception.what();
        }
    }
}

}
