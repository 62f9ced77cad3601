#pragma once

#include "core/app/app.h"
#include "core/app/app_impl.h"
#include "core/app/build_settings.h"

namespace Program {

/// Plugs the game into the framework. Call it once the data folder is set, before the first scene loads.
void Wire(Model::Service::BuildSettings build);

/// In core_services.cpp.
Model::Service::App::Wiring CoreServices();
/// In game_services.cpp.
Model::Service::Implement::AppImpl::Wiring GameServices();

}
