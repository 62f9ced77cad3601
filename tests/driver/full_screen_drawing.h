#pragma once

#include <string>

namespace Driver {

/// An honest background that fills the screen, as a story's artist might send one: 1080 by 1920, about 10 KB, a
/// linear gradient over the whole picture and 150 half-transparent circles filled with it. It takes its drawing program
/// about a tenth of a second of processor time here. Each `number` gives another drawing of the same cost; more
/// `circles` cost more, each of them about as much. Another `width` and `height` give the same picture at that size,
/// such as 2160 by 3840 for a screen of twice the design's.
std::string FullScreenDrawing(int number = 0, int circles = 150, int width = 1080, int height = 1920);

}
