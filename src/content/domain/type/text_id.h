#pragma once

#include <cstdint>

namespace Program::Model::Domain {

/// The id of a localised text, as rows and replies carry it.
using TextId = int64_t;

}
