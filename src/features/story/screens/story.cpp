/*
 * Runs the story page from its opening to the page after it. A coroutine first clears what the
 * last page left, over several frames, and then the game mode chooses the scene and the page that
 * follows. The story host answers with success, which plays the scene, or with failure, which
 * leaves at once. The next page and its argument are set before a scene is requested, because the
 * ways out read them. A season's first visit and a stage's watched mark are settled by how the
 * opening went.
 */
#include "features/story/screens/story.h"

#include "audio/builtin/bgm_manager.h"
#include "content/files/www_file.h"
#include "content/domain/type/tutorial_code.h"
#include "engine/assets/resources.h"
#include "features/player/model/tutorial_controller.h"
#include "features/dressroom/screens/clothes_info_pop.h"
#include "features/player/screens/obtaining_item_pop.h"
#include "features/settings/screens/app_setting_pop.h"
#include "features/season/model/radadudir.h"
#include "features/season/model/raduv.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/music.h"
#include "features/stage/model/stage.h"
#include "features/stage/screens/stage.h"
#include "features/story/model/script/script_resource.h"
#include "features/story/model/stage_story_helper.h"
#include "features/story/screens/tutorial/tutorial_blind_root.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "popup/system/system_pop.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "view/overlays/toast.h"
#include "view/system/global_sprites.h"
#include "widgets/common/topbar/currency_effect.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents {

using namespace Model::Service::Content;
using Extension::Lumo3D::CoroutineTaskManager;
using Helper::StageStoryHelper;
using Model::Domain::Type::DifficultType;
using Model::Domain::Type::TutorialCode;
using PopupController::SystemPop;
using PopupController::SystemPopBtnStyle;

REGISTER_PRESENT(Story);

namespace {

constexpr float FadeSeconds = 0.35f;

/// A page that this version does not have yet gives way to the lobby.
Core::PresentType PageOrLobby(const char* name) {
    return Core::PresentType::Find(name) ? Core::PresentType(name) : Core::PresentType("Lobby");
}

}

void Story::OnOpen(const Any& openArg) {
    ContentsPresent::OnOpen(openArg);
    // `OnClose` reverses both settings of the top bar, so a change here needs its counterpart
    // there.
    View::Common::TopView::Show(false, false);
    View::Common::TopView::SetLockLabel(true);
    OnOpenArg(openArg);
}

void Story::OnOpenArg(const Any& openArg) {
    // No next page is chosen yet at this point, so the notice leads to the lobby named here.
    if (!openArg.Is<OpenArg>()) return UnusualAccess("Lobby", {});
    const OpenArg& arg = openArg.As<OpenArg>();
    gameMode = arg.gameMode;
    obj = arg.obj;
    view->BindEvent(View::StoryView::Event::onClick_PlayStory, {this, [this] {
                        if (view) view->SetPlayButtonVisible(false);
                    }});
    view->SetPlayButtonVisible(false);
    // A clean-up still running from an earlier call would reach `OpenStory` as well and open a
    // second scene.
    StopOpenTask();
    openTaskCoroutine = CoroutineTaskManager::AddTask(OpenTask());
}

void Story::StopOpenTask() {
    CoroutineTaskManager::RemoveTask(openTaskCoroutine);
    openTaskCoroutine = nullptr;
}

// The order matters: the overlays and the memory cache let go of their assets before the unused
// ones are unloaded, and the resources of an earlier script are released before the new story
// opens.
Task Story::OpenTask() {
    // Whatever the last page left on screen goes first.
    Presents::PopupController::ObtainingItemPop::Close();
    Presents::PopupController::AppSettingPop::Close();
    Presents::PopupController::ClothesInfoPop::Close();
    if (const Handle<View::Common::CurrencyEffect> coins = View::Common::CurrencyEffect::Instance()) coins->Clear();
    View::GlobalSprites::Close();
    View::Tutorial::TutorialBlindRoot::Close();
    co_await NextFrame();
    Extension::Lumo3D::Cdn::WWWFile::RemoveRamCacheAll();
    co_await NextFrame();
    Engine::Resources::UnloadUnused();
    co_await NextFrame();
    co_await NextFrame();
    PrelisteningManager::Stop();
    co_await NextFrame();
    ScriptSequencer::Model::Service::Resource::Release();
    if (view && view->GetStoryRootView()) {
        // The skip button arrives at the same `Done` as the script's own end.
        view->GetStoryRootView()->BindEvent(View::StoryRootView::Event::Done, {this, &Story::Done});
    }
    OpenStory();
    openTaskCoroutine = nullptr;
}

void Story::OpenStory() {
    switch (gameMode) {
        case GameModeType::Normal:
            view->SetCanNotSkip(false);
            OpenStory_Normal();
            break;
        case GameModeType::Streaming:
            view->SetCanNotSkip(true);
            OpenStory_Raduv();
            break;
        case GameModeType::Radadudir:
            view->SetCanNotSkip(true);
            OpenStory_Radadudir();
            break;
        default:
            // The ranked match has no scene.
            UnusualAccess("Lobby", {});
            break;
    }
}

void Story::OpenStory_Normal() {
    // Set before the first way out, since `UnusualAccess` and `LeaveOnce` both read it.
    nextPresent = PageOrLobby("Stage");
    nextPresentsArg = {};
    const Ref<StageItem> stage = obj.Is<Ref<StageItem>>() ? obj.As<Ref<StageItem>>() : nullptr;
    if (!stage) return UnusualAccess(nextPresent, {});
    // From here on, success, failure and the back key lead to the briefing of the chosen stage,
    // even when the scene is borrowed from the easy one.
    nextPresentsArg = Any(Presents::Stage::OpenArg{.openState = Presents::Stage::State::Briefing, .stageCode = stage->Code()});
    const Ref<ChapterItem> chapter = stage->GetChapterItem();
    // Watched as soon as it opens: a scene that fails or is left halfway is not offered again, unless its bundle
    // could not be had.
    if (chapter) {
        // Stage number 1 has index 0. The mark is kept by chapter and index, without the
        // difficulty.
        const int32_t index = stage->StageNumber() - 1;
        // Asked before the mark is set below. A scene that had been watched already is not noted
        // as owed, so a failed replay does not take its mark away.
        if (!ChapterItem::Cache().GetWatchStories(chapter->Code(), index)) {
            owedStageScene = StageScene{.chapterCode = chapter->Code(), .index = index};
        }
        ChapterItem::Cache().SetWatchStories(chapter->Code(), index);
        ChapterItem::Cache().Save();
    }
    int64_t storyStage = stage->Code();
    if (chapter && stage->GetDifficultType() > DifficultType::Easy) {
        // The harder maps replay the scene of the easy stage of the same number.
        if (const Ref<StageItem> easy = chapter->GetStageItemAtDataIndex(DifficultType::Easy, stage->StageNumber() - 1)) {
            storyStage = easy->Code();
        }
    }
    const Ref<Model::Service::Content::Stage> storyRow = Model::Service::Content::Stage::GetData(storyStage);
    // Kept for `OpenFail`, which asks whether the bundle was downloaded.
    storyBundle = storyRow ? storyRow->StoryBundle() : nullptr;
    if (!StageStoryHelper::OpenStory(storyStage, view->GetStoryRootView(), {this, &Story::OpenSuccess},
                                     {this, &Story::OpenFail})) {
        // A false result means that the host called neither callback, so the failure is reported
        // here.
        OpenFail();
    }
}

void Story::OpenStory_Raduv() {
    nextPresent = PageOrLobby("Raduv");
    nextPresentsArg = {};
    // A season that is not open gives code 0, which leads to no bundle and so to the notice below.
    const int32_t code = Raduv::IsOpened() ? Raduv::StoryBundleCode() : 0;
    const Ref<CdnHelper::CdnAssetBundle> bundle = code > 0 ? Raduv::StoryBundle() : nullptr;
    // Set before the host is asked, because its callbacks settle the first visit by this code.
    seasonTutorial = TutorialCode::RADUV;
    storyBundle = bundle;
    if (!bundle) {
        // Without a bundle there is nothing to wait for, so the first visit counts as seen and the
        // notice leads on to the season's page.
        ClearSeasonTutorial();
        return UnusualAccess(nullptr, {});
    }
    StageStoryHelper::OpenStory(StageStoryHelper::StageCodeToAssetName(code), bundle, view->GetStoryRootView(),
                                {this, &Story::OpenSuccess}, {this, &Story::OpenFail});
}

// Takes the same steps as `OpenStory_Raduv`, with the concert's own page, story code, bundle and
// tutorial code.
void Story::OpenStory_Radadudir() {
    nextPresent = PageOrLobby("RadadudirConcert");
    nextPresentsArg = {};
    const int32_t code = Radadudir::IsOpened() ? Radadudir::StoryCode() : 0;
    const Ref<CdnHelper::CdnAssetBundle> bundle = code > 0 ? Radadudir::Story() : nullptr;
    seasonTutorial = TutorialCode::RADADUDIR;
    storyBundle = bundle;
    if (!bundle) {
        ClearSeasonTutorial();
        return UnusualAccess(nullptr, {});
    }
    StageStoryHelper::OpenStory(StageStoryHelper::StageCodeToAssetName(code), bundle, view->GetStoryRootView(),
                                {this, &Story::OpenSuccess}, {this, &Story::OpenFail});
}

void Story::ClearSeasonTutorial() {
    // The code is taken out as it is read, so a second call clears nothing.
    if (const auto code = std::exchange(seasonTutorial, std::nullopt)) TutorialController::SetCleared(*code);
}

// The two kinds need opposite handling. A season's scene has not been marked yet, so forgetting
// its code is enough, while a stage's mark was saved before the opening and has to be taken back.
void Story::KeepOwed() {
    seasonTutorial = std::nullopt;
    if (const auto scene = std::exchange(owedStageScene, std::nullopt)) {
        ChapterItem::Cache().SetWatchStories(scene->chapterCode, scene->index, false);
        ChapterItem::Cache().Save();
    }
}

void Story::OpenSuccess() {
    owedStageScene = std::nullopt;
    ClearSeasonTutorial();
    // Stopped before `Play`, since a stop after it could cut music that the script has just begun.
    BgmManager::Stop(false);
    StageStoryHelper::Play({this, &Story::Done});
    View::Fade::In(FadeSeconds);
}

void Story::OpenFail() {
    // A scene is offered at most once, unless its bundle could not be had: one that failed to download, or was set
    // aside as damaged, is fetched again, and one that the machine could not draw just now is read again; the scene
    // is owed until it plays.
    if ((storyBundle && !storyBundle->IsDownloaded()) || StageStoryHelper::WasMachineShort()) {
        KeepOwed();
    } else {
        ClearSeasonTutorial();
        owedStageScene = std::nullopt;
    }
    View::Toast::Show(std::string(FailToast), nullptr, 1.0f, true);
    LeaveOnce();
}

// Does nothing until the next page is known, after the page has begun to leave, or once a script
// is running.
void Story::OnBack() {
    // While the scene is still on its way, the back key leads on without it, and a season's scene is still owed.
    if (!nextPresent || done || StageStoryHelper::StoryController()) return;
    // Forgetting the code without clearing it leaves the season's scene owed. Forgetting the
    // stage's scene does the reverse, because its watched mark is already saved.
    seasonTutorial = std::nullopt;
    owedStageScene = std::nullopt;
    StageStoryHelper::Close();
    LeaveOnce();
}

void Story::LeaveOnce() {
    if (std::exchange(done, true)) return;
    OpenNextPresent(nextPresent, LoadRuleData::FlushGarbage, nextPresentsArg);
}

void Story::Done() {
    if (done) return;
    // Set before the fade starts, so a press of the skip button during the fade, or the script
    // ending then, does not leave a second time. The callback opens the next page itself, as
    // `LeaveOnce` would now return at once.
    done = true;
    View::FadeHelper::ShowTipFade(FadeSeconds, {this, [this] {
                                                    StageStoryHelper::Close();
                                                    BgmManager::Stop(false);
                                                    Engine::Resources::UnloadUnused();
                                                    OpenNextPresent(nextPresent, LoadRuleData::FlushGarbage,
                                                                    nextPresentsArg);
                                                }});
}

// An empty `type` stands for the page already chosen. Once a next page is set, its own argument
// replaces the one passed in.
void Story::UnusualAccess(Core::PresentType type, Any openArg) {
    if (!type) type = nextPresent;
    if (nextPresent) openArg = nextPresentsArg;
    SystemPop::Show(UnusualTitle, UnusualMessage, SystemPopBtnStyle::Ok, true,
                    [type, openArg](PopupController::SystemPopResult) {
                        Core::Present::OpenNextPresent(type, Core::Present::LoadRuleData::FlushGarbage, openArg);
                    });
}

void Story::OnClose(const Core::PresentType& next) {
    View::Common::TopView::Show(true, false);
    View::Common::TopView::SetLockLabel(false);
    // Stopped before the story is closed, so that a clean-up still under way cannot open a scene
    // for a page that has gone.
    StopOpenTask();
    StageStoryHelper::Stop();
    StageStoryHelper::Close();
    obj = {};
    seasonTutorial = std::nullopt;
    owedStageScene = std::nullopt;
    storyBundle = nullptr;
    nextPresent = nullptr;
    nextPresentsArg = {};
    ContentsPresent::OnClose(next);
}

}
