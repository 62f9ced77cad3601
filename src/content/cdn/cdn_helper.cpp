#include "content/cdn/cdn_helper.h"

#include "content/cdn/cdn_object.h"
#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/events/global_event_manager.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace Program::Core {

using Extension::Lumo3D::CoroutineTaskManager;
using Model::Service::Content::CdnHelper::CdnObject;
using Model::Service::Implement::AnalystClientErrorCode;
using Model::Service::Implement::ClientErrorLogHandler;

namespace {

/// The files noticed since the program started, which restarts do not end. One that is damaged again after the restart
/// fetched it anew, as when the server itself sends it broken, would restart the game without end: it is logged, and
/// the game goes on without it. A play that stopped on it still says why, or the start would seem to do nothing.
std::set<std::string>& Noticed() {
    static std::set<std::string> noticed;
    return noticed;
}

}

void CdnHelper::ForgetNoticedFiles() { Noticed().clear(); }

void CdnHelper::OpenSingleton() {
    GlobalEventManager::Regist(GlobalEvents::Category::System, GlobalEvents::SystemType::FoundDamagedFile,
                               {this, &CdnHelper::FoundDamagedFile});
}

void CdnHelper::CloseSingleton() {
    if (GlobalEventManager::IsOpened())
        GlobalEventManager::Unregist(GlobalEvents::Category::System, GlobalEvents::SystemType::FoundDamagedFile,
                                     {this, &CdnHelper::FoundDamagedFile});
    cancel = showDamaged = false;
    CoroutineTaskManager::RemoveTask(taskFoundDamagedFile);
    taskFoundDamagedFile = {};
}

void CdnHelper::FoundDamagedFile(const List<Any>& args) {
    std::string identifier;
    if (!args.IsEmpty()) {
        if (const Ref<CdnObject> file = args[0].As<Ref<CdnObject>>()) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CdnHelper_FoundDamagedFile, file->Identifier(),
                                              file->RelativePath());
            identifier = file->Identifier();
        }
    }
    const bool stoppedPlay = args.Count() > 1 && args[1].Is<bool>() && args[1].As<bool>();
    const bool again = !identifier.empty() && !Noticed().insert(identifier).second;
    if (again) {
        Log::Info("CDN_HELPER:STILL_DAMAGED:" + identifier);
        if (!stoppedPlay) return;
    }
    if (cancel || showDamaged) return;
    showDamaged = true;
    CoroutineTaskManager::RemoveTask(taskFoundDamagedFile);
    taskFoundDamagedFile = CoroutineTaskManager::AddTask(TaskFoundDamagedFile(std::move(identifier), again));
}

::Task CdnHelper::TaskFoundDamagedFile(std::string identifier, bool again) {
    if (host) host->ShowIndicator(1.5f);
    co_await Seconds(0.75f);
    if (host) host->HideIndicator();
    using namespace Model::Domain::Code::LocaleCode;
    const auto text = [](Model::Domain::TextId id, std::string_view fallback) {
        return Model::Service::Content::Locale::IsOpened() ? Model::Service::Content::Locale::Get(id, fallback)
                                                           : std::string(fallback);
    };
    const std::string ok = text(SYSTEM_POP_CDN_DMG_OK, "확인");
    if (again) {
        // Another restart would fetch the same broken file: the player stays where the play was started, and the
        // next content check fetches the file again.
        ExceptDialog dialog{
            .title = text(SYSTEM_POP_NETWORK_DOWNLOAD_TITLE, "다운로드에 실패했어요."),
            .message = text(SYSTEM_POP_NETWORK_DOWNLOAD_MSG, "인터넷 환경을 확인하시고 다시 시도해주세요."),
            .yesCaption = ok};
        dialog.onResult = {this, [this](ExceptDialog::Result) {
                               showDamaged = false;
                               taskFoundDamagedFile = {};
                           }};
        if (host) host->ShowDialog(dialog);
        co_return;
    }
    std::string title = text(SYSTEM_POP_CDN_DMG_TITLE, "손상된 리소스가 있어요.");
    const std::string message = text(SYSTEM_POP_CDN_DMG_MSG, "재구동하여 다시 받아올게요.");
    if (!identifier.empty()) title = Format("{0} ({1})", title, identifier);
    ExceptDialog dialog{.title = title, .message = message, .yesCaption = ok};
    dialog.onResult = {this, [this](ExceptDialog::Result) {
                           cancel = true;
                           showDamaged = false;
                           taskFoundDamagedFile = {};
                           if (host) host->Reset();
                       }};
    if (host) host->ShowDialog(dialog);
}

}
