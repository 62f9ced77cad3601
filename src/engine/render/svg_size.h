#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace Engine {

/// The size in whole pixels at which the drawing library draws an SVG of its own accord, read without drawing it.
///
/// It reads the text as the library's small parser does, which is no XML parser: a tag runs from a `<` to the next
/// `>`, quotes or not, so a comment or a CDATA section ends at its first `>`; every `svg` element outside `defs`, nested
/// or not, sets what it names, the last attribute of a name winning; a value that does not start with a number reads
/// as 0, 0 or a percentage leaves the side to the viewBox, and a viewBox of fewer than four numbers ends what its
/// element says. Nothing when the library would take the size from the shapes, when a side hangs on a font size (em,
/// ex), or when it would draw nothing.
std::optional<std::pair<int64_t, int64_t>> SvgSize(std::string_view svg);

}
