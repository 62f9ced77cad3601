/*
 * Opens the result screen that fits the kind of play that ended. OnOpen starts a task that checks
 * the argument, loads and builds the prefab over several frames, and hands its view to a
 * BaseResult handler, which from then on gets the closes and backs. If the screen cannot be made,
 * CountUnseen lets the same handler process the play without a view. If there is no usable
 * argument or handler, FailedInitialize raises the error dialog that leads to the lobby.
 */
#include "features/stage/screens/result/result.h"

#include "content/services/locale.h"
#include "core/events/global_event_manager.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "features/lobby/screens/lobby.h"
#include "features/ranking/screens/result/ranking_result.h"
#include "features/season/screens/concert/result/radadudir_concert_result.h"
#include "features/season/screens/result/raduv_result.h"
#include "features/stage/screens/result/story_result.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/except_handler.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "view/overlays/simple_indicator_view.h"

namespace Program::View {

// Binds no fields: the contents are built below its node at run time.
REGISTER_COMPONENT(ResultView);

}

namespace Program::Presents {

using Extension::Lumo3D::CoroutineTaskManager;
using Model::Domain::Type::AnalystClientErrorCode;
using Core::ExceptHandler;

REGISTER_PRESENT(Result);

namespace {

std::string Text(Model::Domain::TextId id, std::string_view fallback) {
    using Model::Service::Content::Locale;
    // Asks the locale only once it is open, so the error dialog has words even before that.
    return Locale::IsOpened() ? Locale::Get(id, fallback) : std::string(fallback);
}

}

// The position in the array is the ContentsType value, so the order here has to follow that enum,
// and a new kind needs both a path here and a case in CreateContentsResult.
const std::array<std::string, 4>& Result::PrefabPaths() {
    static const std::array<std::string, 4> paths{"result/story_result", "ranking/result/ranking_result",
                                                  "season/result/raduv_result",
                                                  "season/concert/result/radadudir_concert_result"};
    return paths;
}

Ref<BaseResult> Result::CreateContentsResult(int contentsType) {
    switch (static_cast<ContentsType>(contentsType)) {
        case ContentsType::Story: return MakeRef<StoryResult>();
        case ContentsType::Ranking: return MakeRef<RankingResult>();
        case ContentsType::Streaming: return MakeRef<RaduvResult>();
        case ContentsType::Radadudir: return MakeRef<RadadudirConcertResult>();
        default: return nullptr;
    }
}

bool Result::HasContentsResult(ContentsType contentsType) {
    const int index = static_cast<int>(contentsType);
    // The range is tested before the array is read, so -1 or 4 ends here. The handler made at the
    // end is only a probe and is dropped at once.
    return index >= 0 && index < static_cast<int>(PrefabPaths().size()) && !PrefabPaths()[index].empty() &&
           CreateContentsResult(index);
}

void Result::OnOpen(const Any& openArg) {
    ContentsPresent::OnOpen(openArg);
    // Opening again drops a build still under way, which would otherwise set its own handler
    // later.
    CoroutineTaskManager::RemoveTask(coroutineInitialize);
    coroutineInitialize = CoroutineTaskManager::AddTask(CoroutineInitialize(openArg));
}

// Takes the argument by value, because the task outlives the call to OnOpen and a reference could
// dangle after the first wait.
Task Result::CoroutineInitialize(Any openArg) {
    if (!openArg.HasValue()) co_return FailedInitialize("[Result.ConstructContentsResult] OpenArg is Null !");
    if (!openArg.Is<OpenArg>()) co_return FailedInitialize("[Result.ConstructContentsResult] OpenArg is Not Result.OpenArg !");
    const OpenArg arg = openArg.As<OpenArg>();
    const int index = static_cast<int>(arg.contentsType);
    if (index < 0 || index >= static_cast<int>(PrefabPaths().size())) {
        co_return FailedInitialize("[Result.ConstructContentsResult] PathIndex is Invalid !");
    }
    const std::string& path = PrefabPaths()[index];
    if (path.empty()) co_return FailedInitialize("[Result.ConstructContentsResult] Path is Null or Empty !");
    // Its pictures are drawn on workers first, so that the frame that builds it does not draw them too.
    if (const Ref<Waitable> drawing = Engine::Template::LoadAhead(path)) co_await drawing;
    // The screen may close during a wait, so the view is tested after each one before anything
    // more is built.
    if (!view) co_return;
    // A screen that cannot be made, as when memory runs out while it is built, leaves a play that has ended all the
    // same.
    std::string failure;
    Ref<Engine::Template> prefab;
    try {
        prefab = Engine::Resources::Load<Engine::Template>(path);
    } catch (const std::exception& exception) {
        // The text is copied out because the exception is gone once the catch block ends, and the
        // report comes after it.
        failure = exception.what();
    }
    if (!prefab) {
        co_return CountUnseen(openArg, failure.empty() ? "[Result.ConstructContentsResult] Prefab is Null !" : failure);
    }
    // Loading, building and opening each get a frame of their own, which spreads the cost.
    co_await NextFrame();
    if (!view) co_return;
    Handle<Engine::Node> contents;
    try {
        contents = prefab->Instantiate(view->GetNode());
    } catch (const std::exception& exception) {
        failure = exception.what();
    }
    if (!contents) {
        co_return CountUnseen(openArg,
                              failure.empty() ? "[Result.ConstructContentsResult] Contents is Null !" : failure);
    }
    co_await NextFrame();
    if (!view) co_return;
    const Handle<View::BaseView> contentsView = contents->GetComponent<View::BaseView>();
    if (!contentsView) {
        // The built node already hangs below this view, so it is removed before the play is
        // processed unseen.
        contents->Destroy();
        co_return CountUnseen(openArg, "[Result.ConstructContentsResult] Contents Result View is Null !");
    }
    const Ref<BaseResult> handler = CreateContentsResult(index);
    if (!handler) co_return FailedInitialize("[Result.ConstructContentsResult] Contents Result is Null !");
    // Both members are settled before the handler opens, so a close or back raised from within
    // OnOpen already reaches the handler and finds no build task to remove.
    contentsResult = handler;
    coroutineInitialize = nullptr;
    handler->OnOpen(contentsView, arg.contentsOpenArg);
}

// For a load that fails before OnOpen could start the task; the argument comes from the load
// itself.
void Result::OnLoadFailed(const std::string& reason) { CountUnseen(LoadingOpenArg(), reason); }

// The handler still gets the play's own argument along with the reason, so the result is not lost
// with its screen. An argument of another type gives no handler and ends in the error dialog.
void Result::CountUnseen(const Any& openArg, const std::string& reason) {
    coroutineInitialize = nullptr;
    const std::optional<OpenArg> arg =
        openArg.HasValue() && openArg.Is<OpenArg>() ? std::optional(openArg.As<OpenArg>()) : std::nullopt;
    const Ref<BaseResult> handler = arg ? CreateContentsResult(static_cast<int>(arg->contentsType)) : nullptr;
    // This return also guards the reads of `arg` below, since a handler exists only if there was
    // an argument.
    if (!handler) return FailedInitialize("[Result.ConstructContentsResult] Contents Result is Null !");
    Log::Warning(Format("RESULT:UNSEEN:{0}, REASON:{1}", EnumName(arg->contentsType), reason));
    contentsResult = handler;
    handler->OpenUnseen(arg->contentsOpenArg, reason);
}

void Result::FailedInitialize(const std::string& message) {
    Log::Warning(message);
    coroutineInitialize = nullptr;
    SystemExcept(AnalystClientErrorCode::None);
}

void Result::SystemExcept(AnalystClientErrorCode code, const Any& value1, const Any& value2, const Any& value3) {
    // A waiting indicator would otherwise stay up over the dialog.
    View::SimpleIndicatorView::Hide();
    const std::string message = Text(90006401, "");
    const std::string caption = Text(90006402, "");
    ExceptHandler::SystemExcept(
        code, true, value1, value2, value3,
        [] {
            // The callback captures nothing, so it does not depend on this screen still being
            // there when the dialog is answered. The lobby is opened from the fade's own callback,
            // and the reset event follows the call that opens it.
            View::FadeHelper::ShowTipFade(View::Fade::DEFAULT_OUT_TIME, [] {
                Present::OpenNextPresent("Lobby", LoadRuleData::FlushGarbage,
                                         Lobby::OpenArg{.openState = LobbyPage::State::Nuvo});
                Core::GlobalEventManager::Notify(Core::GlobalEvents::Category::Radadudir,
                                                 Core::GlobalEvents::RadadudirType::Reset);
            });
        },
        message.empty() ? Text(90006102, "재구동 해보시겠어요?") : message,
        caption.empty() ? Text(90006103, "재구동") : caption);
}

void Result::OnClose(const Core::PresentType& nextPresent) {
    // The member is emptied before the handler closes, so a close that comes back in here does not
    // reach the handler twice.
    if (const Ref<BaseResult> handler = std::exchange(contentsResult, nullptr)) handler->OnClose(nextPresent);
    CoroutineTaskManager::RemoveTask(coroutineInitialize);
    coroutineInitialize = nullptr;
    ContentsPresent::OnClose(nextPresent);
}

void Result::OnBack() {
    // A handler that returns false keeps the back for itself; before there is a handler, the
    // default back applies.
    if (!contentsResult || contentsResult->OnBack()) ContentsPresent::OnBack();
}

}
