/*
 * Starts a bare application and asks the story host to play. `StartUp` is a coroutine that
 * `OnFrame` steps, with the application updated after it in the same frame. It waits for the
 * network check, opens the content tables, waits for the content update and then hands over.
 * `OnDestroy` stops the coroutine before it closes the application.
 */
#include "features/story/screens/script_sequencer_view.h"

#include "audio/builtin/bgm_manager.h"
#include "content/images/folder.h"
#include "content/pipeline/asset.h"
#include "content/services/config.h"
#include "core/app/app.h"
#include "features/dressroom/model/clothes.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/story/model/stage_story_helper.h"
#include "net/net_stat.h"
#include "runtime/log.h"

namespace Program::StoryScript {

using namespace Model::Service;
using Presents::Helper::StageStoryHelper;

REGISTER_COMPONENT(ScriptSequencerView);

void ScriptSequencerView::OnCreate() {
    BaseView::OnCreate();
    startUp = StartUp();
}

void ScriptSequencerView::OnFrame() {
    if (startUp) startUp.Step();
    if (App::IsOpened()) App::Update();
}

void ScriptSequencerView::OnDestroy() {
    // Stopped first, so that no later step of the start-up runs against a closed application.
    startUp.Stop();
    if (App::IsOpened()) {
        Content::BgmManager::Stop(false);
        App::Close();
    }
    BaseView::OnDestroy();
}

Task ScriptSequencerView::StartUp() {
    App::UseImpl = false;
    App::Open();
    Core::NetStat::Start();
    while (Core::NetStat::GetState() != Core::NetStat::State::Complete) co_await NextFrame();

    // A failed content update still plays: the story may need nothing that was missing.
    Asset::Start(true);
    Content::Folder::Open();
    Content::Config::Open();
    Content::Clothes::Open();
    Content::ClothesSlot::Open();
    while (!Asset::IsDone()) co_await NextFrame();

    // Set before `Play`, which calls its callback at once when no story is open.
    handedOver = true;
    StageStoryHelper::Play([] { Log::Info("Done"); });
}

}
