/*
 * Checks each map of the sample folder and packs it, unchanged, into a bundle of its own. Check
 * throws a SourceError with the line of the first mistake, which ends the step, so later maps are
 * not looked at in that run.
 */
#include "pack/maps/map_steps.h"

#include <algorithm>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/assets/bundle.h"
#include "pack/source_error.h"
#include "runtime/system/file.h"

namespace Pack::Maps {

namespace fs = std::filesystem;

namespace {

/// The records that name a picture by its file name.
constexpr int PictureRecords = 0;

int LineOf(const std::string& text, ptrdiff_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + std::min<ptrdiff_t>(offset, text.size()), '\n'));
}

void Check(const fs::path& file, const std::string& xml, const fs::path& drawings) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) throw SourceError(file, LineOf(xml, parsed.offset), parsed.description());
    const pugi::xml_node root = document.document_element();
    // Only the last extension is dropped, so "a.ez.ct.xml" must have the root name "a.ez.ct".
    const std::string name = file.stem().string();
    if (root.attribute("name").as_string() != name) {
        throw SourceError(file, LineOf(xml, root.offset_debug()),
                          fmt::format("the map's root is named after its file, \"{}\"", name));
    }
    // In pugixml a missing child is an empty node without children, so a map with no such bundle
    // passes.
    for (const pugi::xml_node asset : root.child("ManagedAssetBundle").children("asset")) {
        // The default of -1 keeps an asset without a type from passing as type 0.
        if (asset.attribute("type").as_int(-1) != PictureRecords) continue;
        for (const pugi::xml_node data : asset.children("data")) {
            const std::string picture = data.attribute("value").as_string();
            if (!fs::exists(drawings / (picture + ".svg"))) {
                throw SourceError(file, LineOf(xml, data.offset_debug()),
                                  fmt::format("the picture {} has no drawing in {}", picture, drawings.string()));
            }
        }
    }
}

void Build(const fs::path& maps, const fs::path& drawings, StepOutput& output) {
    for (const fs::path& file : FilesBelow(maps, ".xml")) {
        const std::string xml = File::ReadAllText(file);
        Check(file, xml, drawings);
        const std::string name = file.filename().string();
        output.Write("chapter/" + file.stem().string() + ".and", Engine::Bundle::Pack({{name, xml}}));
    }
}

}

std::vector<Step> PlanSteps(const Folders& folders) {
    const fs::path maps = folders.project / "sample/maps";
    // Without the folder no step is planned, and bundles from earlier runs become leftovers.
    if (!fs::is_directory(maps)) return {};
    const fs::path drawings = folders.project / "sample/pictures/image";
    // The drawings are inputs because Check depends on which exist: deleting one runs the step
    // again. The folder pack/maps is there so that a change to this code does too.
    return {{
        .name = "sample/maps",
        .inputs = {maps, drawings, folders.project / "pack/maps"},
        .run = [maps, drawings](StepOutput& output) { Build(maps, drawings, output); },
    }};
}

}
