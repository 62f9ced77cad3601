/*
 * Opens, steps and closes `App` for test scenes, skipping what is already open or closed, and
 * polls the two loading stages frame by frame.
 */
#include "tools/scenes/scene_services.h"

#include "content/pipeline/asset.h"
#include "core/app/app.h"
#include "net/net_stat.h"
#include "net/net_time.h"

namespace Program::Test {

using Model::Service::App;
using Model::Service::Asset;

void SceneServices::Open() {
    App::UseImpl = true;
    if (!App::IsOpened()) App::Open();
    if (!Core::NetTime::IsOpened()) Core::NetTime::Open();
}

void SceneServices::Update() {
    if (App::IsOpened()) App::Update();
}

void SceneServices::Close() {
    if (App::IsOpened()) App::Close();
}

Task SceneServices::LoadContent() {
    Core::NetStat::Start();
    while (Core::NetStat::GetState() != Core::NetStat::State::Complete) co_await NextFrame();
    // Started only after the network check reports Complete, the one state that ends the wait
    // above.
    Asset::Start(true);
    while (!Asset::IsDone()) co_await NextFrame();
}

}
