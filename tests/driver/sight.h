#pragma once

#include <optional>
#include <string>

#include "engine/math/rect.h"
#include "engine/scene/node.h"

/// What a person in front of the screen can see and reach.
namespace Driver::Sight {

/// The part of the node's rectangle that is on screen and inside its masks. Nothing when it is inactive, faded out or
/// wholly outside.
std::optional<Engine::Rect> VisibleRect(const Engine::Node& node);

/// The visible nodes that a journey means by `path`: a name, or names with "/" between them, of which the last is the
/// node's and the others are ancestors'. Levels may be left out, but a node that needs none left out is preferred.
List<Handle<Engine::Node>> Find(std::string_view path);

/// A point at which a finger lands on the node. Nothing when it is covered.
std::optional<Engine::Vector2> TouchPoint(const Handle<Engine::Node>& node);

/// What a field holds, or else what the node or its first visible descendant with a text shows, without tags.
std::optional<std::string> TextOf(const Engine::Node& node);

/// One line for each visible node, indented by depth.
std::string Tree();

/// The active nodes that take a touch: those that take a click, and fields. Some may be out of sight or covered.
List<Handle<Engine::Node>> TakingTouches();

/// What the player can act on now: one line for each node that takes a touch and that a finger can reach, with its
/// path, whether it is locked, and what a field holds. Effects, decoration and texts that the game writes have no part
/// in it.
std::string Reachable();
}
