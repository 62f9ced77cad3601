#pragma once

#include <span>

#include "content/pipeline/contents_manager.h"

namespace Program {

/// The content services in the order of their opening; a later one may read any before it.
std::span<const Model::Service::Implement::ServiceOpening> ContentOpenTable();
/// What runs once the queued files are in.
std::span<const Model::Service::Implement::ServiceOpening> PostContentOpenTable();

}
