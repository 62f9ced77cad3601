#include "core/app/app_impl.h"
#include "core/pages/contents_present.h"
#include "content/pipeline/asset.h"
#include "features/player/model/account.h"
#include "features/stage/model/chapter_bundle.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/map_item.h"
#include "features/stage/model/stage.h"
#include "features/stage/screens/chapter/map/stage_map_views.h"
#include "features/title_lobby/model/login_helper.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/net_stat.h"
#include "runtime/log.h"
#include "runtime/pending.h"
#include "tools/devpages/stage_ext_view.h"
#include "tools/devpages/stage_helper_ext.h"
#include "view/overlays/silhouette_fade.h"

namespace Program::Test::View {

REGISTER_COMPONENT(StageExtView, selectStageView);

}

namespace Program::Presents {

using Helper::StageHelperExt;
using Model::Service::Asset;
using Model::Service::Content::Account;
using Model::Service::Content::ChapterBundle;
using Model::Service::Content::ChapterItem;
using Model::Service::Content::LoginHelper;
using Model::Service::Content::StageItem;
using Model::Service::Implement::AppImpl;
using DifficultType = Model::Domain::Type::DifficultType;
using OpenType = Model::Domain::Type::OpenType;

/// Walks a chapter's picture map stage by stage: a tap on the highlighted stage clears it on the server with a made-up
/// score, and the page opens again to play the map's unlock.
class StageExt : public Core::ContentsPresent<Test::View::StageExtView> {
public:
    enum class State { Idle = 0 };

    /// Set by the first opening in a run, whose preparation opens the page again to show the map.
    static inline bool Init = false;

protected:
    void OnOpen(const Any& openArg) override {
        ContentsPresent::OnOpen(openArg);
        SetState(State::Idle);
        Program::View::SilhouetteFade::Show(0.35f);
        if (Init) return Do();
        Init = true;
        preparation = CoroutineTaskManager::AddTask(Prepare());
    }

    void OnClose(const Core::PresentType& nextPresent) override {
        CoroutineTaskManager::RemoveTask(preparation);
        // Leaving the walk for another page, or a reset, forgets the built maps: their views go with this page.
        if (nextPresent != Core::PresentType::Of<StageExt>()) {
            StageHelperExt::Clear();
            Init = false;
        }
        ContentsPresent::OnClose(nextPresent);
    }

private:
    Task Prepare();
    void Do();
    void Complete(int index);
    static void ResetSelection();

    TaskHandle preparation;
};

REGISTER_PRESENT(StageExt);

// The walk starts from the story's first chapter at Easy; chapter numbers count from 1, so none is 0.
void StageExt::ResetSelection() {
    const Ref<ChapterItem> first = ChapterItem::GetDataAtDataIndex(0);
    ChapterItem::Cache().SetLastSelectedChapterNumber(first ? first->ChapterNumber() : 1);
    ChapterItem::Cache().SetLastSelectedDifficult(0);
    ChapterItem::Cache().Save();
}

Task StageExt::Prepare() {
    Core::NetStat::Start();
    while (Core::NetStat::GetState() != Core::NetStat::State::Complete) co_await NextFrame();
    Asset::Start(true);
    while (!Asset::IsDone()) co_await NextFrame();
    // A stage is only started for a signed-in player: the saved login signs in, as the title would.
    if (!Account::HasAuth()) {
        Log::Warning("STAGE_EXT:NO_SAVED_LOGIN");
        co_return;
    }
    Pending<bool> signedIn;
    LoginHelper::TryLogin(nullptr, [](const std::string&) {},
                          [done = signedIn.Callback()](bool result, bool) { done(result); });
    if (!co_await signedIn && !Account::IsLoggedIn()) {
        Log::Warning("STAGE_EXT:LOGIN_REFUSED");
        co_return;
    }
    for (const DifficultType difficult : {DifficultType::Easy, DifficultType::Normal, DifficultType::Hard}) {
        StageHelperExt::SetTouchEventIndex(difficult, 0);
    }
    ResetSelection();
    OpenNextPresent("StageExt");
}

void StageExt::Do() {
    // The map packages' cache is the map tools' alone: it opens with them and closes with the content.
    if (!ChapterBundle::IsOpened()) ChapterBundle::Open();
    StageHelperExt::Init(view->SelectStageView());
    StageHelperExt::SetOnClickStage({this, &StageExt::Complete});
    ResetSelection();
    const Ref<ChapterItem> chapter = ChapterItem::GetLastSelectedData();
    const auto difficult = static_cast<DifficultType>(ChapterItem::Cache().LastSelectedDifficult());
    if (chapter) StageHelperExt::SetMap(chapter, chapter->GetMapItemAtLevel(difficult));
    Program::View::SilhouetteFade::Hide(0.35f);
}

void StageExt::Complete(int index) {
    const Ref<ChapterItem> chapter = ChapterItem::GetLastSelectedData();
    const auto difficult = static_cast<DifficultType>(ChapterItem::Cache().LastSelectedDifficult());
    const Ref<StageItem> stage = chapter ? chapter->GetStageItemAtDataIndex(difficult, index) : nullptr;
    if (!stage) return;
    const bool wasCleared = stage->OpenState() == OpenType::Clear;
    StageItem::HttpStart(stage->Code(), {this, [this, stage, wasCleared, difficult](StageItem::HttpResult started) {
        if (started != StageItem::HttpResult::OK) return;
        StageItem::HttpComplete(100000, {}, 0, {this, [stage, wasCleared, difficult](StageItem::HttpResult completed,
                                                                                       StageItem::ObtainTransaction) {
            if (completed != StageItem::HttpResult::OK) return;
            AppImpl::SetEnableInput(false);
            Program::View::SilhouetteFade::Show(0.35f, [stage, wasCleared, difficult] {
                if (!wasCleared && stage->OpenState() == OpenType::Clear) {
                    StageHelperExt::SetTouchEventIndex(difficult, stage->StageNumber());
                }
                AppImpl::SetEnableInput(true);
                StageHelperExt::Clear();
                OpenNextPresent("StageExt");
            });
        }});
    }});
}

}
