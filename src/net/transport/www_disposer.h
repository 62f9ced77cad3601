#pragma once

#include "engine/web/web_request.h"

/// Where handles leave the web requests that they give up, so that none is released inside the step that used it.
namespace Program::Core::Web::Util::WWWDisposer {

void Add(Ref<Engine::WebRequest> www);
/// Releases them all; one that still runs is abandoned.
void Update();

}
