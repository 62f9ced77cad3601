#pragma once

#include "engine/web/web_request.h"

namespace Extension::Lumo3D::LumoExtension {

/// The status line of a finished request, or "NOTFOUND".
inline std::string GetHttpStatus(const Ref<Engine::WebRequest>& request) {
    return request->ResponseHeaders().GetOrDefault("STATUS", "NOTFOUND");
}

}
