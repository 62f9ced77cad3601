#pragma once

#include <functional>
#include <memory>

#include "engine/assets/markup.h"
#include "engine/assets/node_plan.h"
#include "engine/scene/node.h"

namespace Engine {

enum class TreeKind { Template, Scene };

/// Builds the nodes of a file, with their fields loaded and their references bound, in no scene. For a scene the result
/// only holds the roots. Throws a LoadException with file and line.
Ref<Node> BuildTree(const Markup& root, TreeKind kind);
/// The first half of that: the file checked and expanded, with no node made yet. `read`, as NodePlan::Expand's.
NodePlan PlanTree(const Markup& root, TreeKind kind, std::vector<UsedFile>* read = nullptr);
/// The plan of the resource `path` plus ".xml", expanded once and reused for as long as the path names the same
/// file and every template that the plan used is still the file that its path names, reading the same: which file a
/// path names depends on the bundle that is loading and on the folders searched. Null when there is no such file;
/// throws as PlanTree does.
std::shared_ptr<const NodePlan> PlanFile(std::string_view path, TreeKind kind);
/// The second half.
Ref<Node> BuildTree(const NodePlan& plan);

/// The second half a step at a time, so that it may be spread over frames: first the nodes, then the fields of each
/// component in turn, in the same order as BuildTree. Until it is taken, the tree is in no scene and goes with this.
class TreeBuild {
public:
    explicit TreeBuild(std::shared_ptr<const NodePlan> plan);
    ~TreeBuild();
    TreeBuild(const TreeBuild&) = delete;
    TreeBuild& operator=(const TreeBuild&) = delete;

    /// Takes one step, and more until the tree is built or `isSpent`, asked after each, says to stop; true once it is
    /// built.
    /// Throws as BuildTree does, and the nodes made so far are gone.
    bool Continue(const std::function<bool()>& isSpent);
    /// The root once the tree is built, which the build then gives up; empty before.
    Ref<Node> Take();

private:
    struct Steps;
    std::unique_ptr<Steps> steps;
};

}
