#include "content/domain/code/locale_code.h"
#include "core/pages/present_service.h"
#include "popup/base/pop_support.h"
#include "popup/system/system_pop.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "view/overlays/fade.h"

namespace Program::Core {

using Presents::PopupController::PopText;
using Presents::PopupController::SystemPop;
using Presents::PopupController::SystemPopBtnStyle;
using Presents::PopupController::SystemPopIconType;
using Presents::PopupController::SystemPopResult;
using Codes = Model::Domain::Code::LocaleCode::Codes;

namespace {

/// -1 when no dialog can be had. The pool opens here when no page has opened it yet, as on the way to the title.
int64_t ShowNotice(Codes message, std::string_view fallback, const std::string& button, const std::string& reason,
                   SystemPop::ResultDelegate answered) {
    if (!SystemPop::IsOpened()) SystemPop::OpenForGame();
    return SystemPop::Show(PopText(Codes::SYSTEM_POP_PAGE_FAIL_TITLE, "화면을 열지 못했어요"),
                           PopText(message, fallback), SystemPopBtnStyle::Ok, true, SystemPopIconType::Default, button,
                           {}, nullptr, nullptr, std::move(answered), reason);
}

}

void Present::Service::AnswerLoadFailure(const std::string& reason) {
    Request failed{presentType, LoadRuleData::FlushGarbage, std::exchange(openArg, {}), nullptr};
    const int32_t failure = ++failures;
    const std::string name = failed.presentType.Name();
    // The page asked for meanwhile leads on, and this one would have been left at once.
    if (wait) {
        return Log::Info(Format("PRESENT:LOAD_FAILED:{0}, NEXT:{1}, REASON:{2}", name, wait->presentType, reason));
    }

    // The page before is made anew with the argument that it had: whatever the player had begun there, such as a
    // leave that locked its buttons, starts over, and nothing that the failed page would have spent was spent.
    if (!isNoticeDue && lastPlace) {
        Log::Info(Format("PRESENT:LOAD_FAILED:{0}, BACK:{1}, REASON:{2}", name, lastPlace->presentType, reason));
        isNoticeDue = true;
        const int32_t service = Generation();
        const Action told = [service, failure, reason] {
            if (IsOpened() && Generation() == service) Singleton().TellWayBack(failure, reason);
        };
        return OpenNext({lastPlace->presentType, LoadRuleData::FlushGarbage, lastPlace->openArg, told});
    }
    Log::Info(Format("PRESENT:LOAD_FAILED:{0}, RETRY, REASON:{1}", name, reason));
    AskRetry(failure, std::move(failed), reason);
}

void Present::Service::TellWayBack(int32_t failure, const std::string& reason) {
    // A later failure has spoken since.
    if (failure != failures) return;
    const int32_t service = Generation();
    noticeDialog = ShowNotice(Codes::SYSTEM_POP_PAGE_FAIL_MSG, "쓴 것도 잃은 것도 없어요. 잠시 후 다시 해 주세요.",
                              PopText(Codes::COMMON_OK, "확인"), reason, [service, failure](SystemPopResult) {
                                  if (!IsOpened() || Generation() != service) return;
                                  Service& pages = Singleton();
                                  if (pages.failures != failure) return;
                                  pages.isNoticeDue = false;
                                  pages.noticeDialog = -1;
                              });
    if (noticeDialog < 0) isNoticeDue = false;
}

void Present::Service::AskRetry(int32_t failure, Request retry, const std::string& reason) {
    // The older notice gives way: one dialog says it all.
    if (noticeDialog >= 0) SystemPop::Close(std::exchange(noticeDialog, -1));
    isNoticeDue = true;
    // The cover that the way here put up; no page will lift it now.
    if (View::Fade::IsActive()) View::Fade::In(View::Fade::FAST_IN_TIME);
    const int32_t service = Generation();
    noticeDialog = ShowNotice(Codes::SYSTEM_POP_PAGE_FAIL_RETRY_MSG, "잃은 것은 없어요. 다시 열어 볼게요.",
                              PopText(Codes::SYSTEM_POP_NETWORK_BTN1, "다시 시도"), reason,
                              [service, failure, retry](SystemPopResult) {
                                  if (!IsOpened() || Generation() != service) return;
                                  Service& pages = Singleton();
                                  if (pages.failures != failure) return;
                                  pages.isNoticeDue = false;
                                  pages.noticeDialog = -1;
                                  pages.OpenNext(retry);
                              });
    if (noticeDialog < 0) {
        // Without a dialog nobody could answer; trying again at once could go round for good.
        isNoticeDue = false;
        Log::Error(Format("PRESENT:LOAD_FAILED_UNTOLD:{0}", retry.presentType.Name()));
    }
}

}
