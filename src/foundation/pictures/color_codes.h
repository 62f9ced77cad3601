#pragma once

#include "engine/math/color.h"
#include "foundation/namespaces.h"

// The forms that take a text throw FormatException or OverflowException. The "Safe" ones allow a leading "#".
namespace Extension::Lumo3D::LumoExtension {

/// RRGGBBAA.
Color32 ToColor32(uint32_t code);
Color32 ToColor32(std::string_view hex);
Color32 ToColor32Safe(std::string_view hex);

/// RRGGBB, opaque.
Color32 ToColor24(uint32_t code);
Color32 ToColor24(std::string_view hex);
Color32 ToColor24Safe(std::string_view hex);

/// RRGGBBAA. Unlike Color::ToHex it truncates the channels.
std::string ToHexString(Color color);

}
