/*
 * Puts the club popups' messages into one-button system dialogs: the failure notice always carries
 * the club's title, while ShowMessageBox takes whatever title its caller passes, which for a popup
 * is its own MessageBoxTitle.
 */
#include "features/community/screens/popups/community_base_pop.h"

#include "features/community/screens/community_text.h"
#include "popup/system/system_pop.h"

namespace Program::Presents::PopupController::Community {

using View::Content::Community::ClubText;

std::string CommunityPopMessages::ClubTitle() { return ClubText(30000003, "소모임"); }

void CommunityPopMessages::FaieldShow() {
    SystemPop::Show(ClubTitle(), ClubText(100009003, "알 수 없는 이유로 실패했어요."), SystemPopBtnStyle::Ok, true,
                    nullptr, "", -1);
}

void CommunityPopMessages::ShowMessageBox(const std::string& title, const std::string& message) {
    SystemPop::Show(title, message, SystemPopBtnStyle::Ok, true, nullptr, "", -1);
}

}
