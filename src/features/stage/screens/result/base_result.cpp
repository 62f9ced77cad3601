/*
 * Keeps the reason why a result has no screen and later hands it to a popup callback that the next
 * page can run.
 */
#include "features/stage/screens/result/base_result.h"

#include "content/domain/code/locale_code.h"
#include "popup/base/pop_support.h"
#include "popup/system/system_pop.h"

namespace Program::Presents {

using PopupController::PopText;
using PopupController::SystemPop;
using PopupController::SystemPopBtnStyle;
using PopupController::SystemPopIconType;
using Codes = Model::Domain::Code::LocaleCode::Codes;

void BaseResult::OnClose(const Core::PresentType& /*nextPresent*/) { closed = true; }

void BaseResult::OpenUnseen(const Any& openArg, std::string reason) {
    // Set before OnOpen, so the handler already finds IsUnseen true while it opens without a view.
    unseen = true;
    unseenReason = std::move(reason);
    OnOpen({}, openArg);
}

Core::Present::Action BaseResult::TellUnseen() const {
    if (!unseen) return {};
    // The callback holds its own copy of the reason, so it does not need this handler when it
    // runs.
    return [reason = unseenReason] {
        SystemPop::Show(PopText(Codes::SYSTEM_POP_RESULT_UNSEEN_TITLE, "결과 화면을 열지 못했어요"),
                        PopText(Codes::SYSTEM_POP_RESULT_UNSEEN_MSG, "플레이 결과는 그대로 반영됐어요."),
                        SystemPopBtnStyle::Ok, true, SystemPopIconType::Default, PopText(Codes::COMMON_OK, "확인"),
                        {}, nullptr, nullptr, nullptr, reason);
    };
}

}
