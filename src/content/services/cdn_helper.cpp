#include "content/services/cdn_helper.h"

#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "core/app/app.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace Program::Core {

namespace LocaleCode = Model::Domain::Code::LocaleCode;
using Model::Service::Content::Locale;
using Extension::Lumo3D::CoroutineTaskManager;

namespace {

/// The pause before the notice, shorter than the loading indicator's delay.
constexpr float NoticePauseSeconds = 0.75f;

std::string Text(Model::Domain::TextId id, std::string_view fallback) {
    return Locale::IsOpened() ? Locale::Get(id, fallback) : std::string(fallback);
}

}

void CdnHelper::OpenSingleton() {
    listener = CallbackGlobalEvent(this, &CdnHelper::FoundDamagedFile);
    GlobalEventManager::Regist(GlobalEvents::Category::System, GlobalEvents::SystemType::FoundDamagedFile, listener);
}

void CdnHelper::CloseSingleton() {
    if (GlobalEventManager::IsOpened()) {
        GlobalEventManager::Unregist(GlobalEvents::Category::System, GlobalEvents::SystemType::FoundDamagedFile,
                                     listener);
    }
    listener = nullptr;
    cancel = showDamaged = false;
    CoroutineTaskManager::RemoveTask(std::exchange(taskFoundDamagedFile, nullptr));
}

void CdnHelper::FoundDamagedFile(const EventValues& values) {
    std::string identifier;
    // TODO(content files): when values[0] is a CdnObject, log CdnHelper_FoundDamagedFile with its Identifier and
    // RelativePath, and take its Identifier for the title
    (void)values;
    if (cancel || showDamaged) return;
    showDamaged = true;
    CoroutineTaskManager::RemoveTask(std::exchange(taskFoundDamagedFile, nullptr));
    taskFoundDamagedFile = CoroutineTaskManager::AddTask(TaskFoundDamagedFile(std::move(identifier)));
}

Task CdnHelper::TaskFoundDamagedFile(std::string identifier) {
    // TODO(overlays): SimpleIndicatorView::Show(1.5) before the pause and Hide(false) after it
    co_await Seconds(NoticePauseSeconds);
    std::string title = Text(LocaleCode::SYSTEM_POP_CDN_DMG_TITLE, "손상된 리소스가 있어요.");
    const std::string message = Text(LocaleCode::SYSTEM_POP_CDN_DMG_MSG, "재구동하여 다시 받아올게요.");
    const std::string ok = Text(LocaleCode::SYSTEM_POP_CDN_DMG_OK, "확인");
    if (!identifier.empty()) title = Format("{0} ({1})", title, identifier);
    // TODO(popups): SystemPop::Show(title, message, SystemPopBtnStyle::Ok, autoHide, default icon, ok, "", no pictures,
    // no extra message, key -1) calling OnConfirmed with any result; until then the notice stays in the log, and later
    // reports are only logged
    Log::Warning(Format("CDN_HELPER:DAMAGED_FILE:{0}:{1}:{2}", title, message, ok));
}

void CdnHelper::OnConfirmed() {
    cancel = true;
    showDamaged = false;
    taskFoundDamagedFile = nullptr;
    Model::Service::App::Reset();
}

}
