#pragma once

#include <set>

#include "engine/assets/markup.h"
#include "engine/scene/component_type.h"
#include "runtime/wait.h"

namespace Engine {

/// A file that an expansion used: the path that named it, and the file that the path named then.
struct UsedFile {
    std::string path;
    /// As ResourceFile's, which tells a bundle's file from the game's.
    std::string name;
    std::string bytes;

    /// Whether the path still names the same file, and that file still reads the same.
    bool IsUnchanged() const;
};

/// A node as its file describes it, with every used template expanded and every override applied.
struct NodePlan {
    struct Part {
        const ComponentType* type;
        /// The attributes and child elements that are its fields.
        Markup fields;
    };

    /// A `<Scene>` gives a node whose children are the scene's roots. Throws a LoadException. `read`, when given,
    /// gets each template file that the expansion read.
    static NodePlan Expand(const Markup& root, std::vector<UsedFile>* read = nullptr);

    /// The pieces of the values of its fields, and of its children's, that may be paths of resources: split at
    /// commas and trimmed, without a leading "@", and none that holds a blank, ".", "#", "*" or "$" (sentences,
    /// numbers, text codes, patterns).
    /// Found once, when it is first asked for: a plan does not change once it is expanded.
    const std::set<std::string>& Paths() const;

    Markup attributes;
    std::vector<Part> components;
    std::vector<NodePlan> children;
    /// The files that name this node: its own, and those that place it with `<Use>`.
    std::vector<std::string> files;

private:
    mutable std::optional<std::set<std::string>> paths;
};

/// Starts loading, away from the frame, what the fields of a plan name, so that building its nodes later finds it
/// ready. The renderer plugs in the drawing of the pictures; with nothing plugged in it starts nothing.
class LoadAhead {
public:
    /// What it gives is done once everything it started is in. It may be dropped at any time.
    using Starter = Ref<Waitable> (*)(const NodePlan& plan);

    static void Plug(Starter starter);
    /// Empty when nothing was started.
    static Ref<Waitable> Start(const NodePlan& plan);
};

/// The work of loading trees since the program started: each node expanded into a plan, each node built from one, the
/// fields of each component filled and each path of a plan looked for a picture to draw ahead count one. It does not
/// depend on the speed of the machine, so what is spread over frames by it is spread alike on every run. Main thread.
int64_t TreeWork();
void AddTreeWork(int64_t units);

/// The one registered type of that name; fails when there is none or several.
const ComponentType& RequireComponentType(std::string_view name, const Origin& origin);

}
