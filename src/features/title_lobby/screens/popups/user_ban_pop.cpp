/*
 * Builds the ban message from the end of the ban, shows it in a system dialog and quits the game
 * when the dialog is answered. The dialog's id doubles as the mark that one is up, with -1 for
 * none.
 */
#include "features/title_lobby/screens/popups/user_ban_pop.h"

#include "content/services/locale.h"
#include "core/app/app.h"
#include "foundation/time/time_extension.h"
#include "net/net_time.h"
#include "popup/system/system_pop.h"
#include "runtime/format.h"

namespace Program::Presents::PopupController {

using Model::Service::Content::Locale;

int32_t UserBanPop::DaysLeft(int64_t endAt, DateTime now) {
    const TimeSpan left = Extension::TimeExtension::MsToDateTime(endAt) - now;
    // The fraction is cut off before the one is added: 30 hours are 1.25 days, cut to 1, which
    // gives 2. Exactly 24 hours give 2 as well.
    return static_cast<int32_t>(left.TotalDays()) + 1;
}

void UserBanPop::Show(const Ref<Model::Domain::Entity::LoginRestrict>& loginRestrict) {
    if (shownId != -1 || !loginRestrict) return;
    const std::string message =
        loginRestrict->endAt == ForeverEndAt
            ? Locale::Get(90000504, "게임 이용이 영구 제한되었어요. 자세한 내용은 고객 센터를 이용해 주세요.")
            : Format(Locale::Get(90000502, "{0}일 동안 접속할 수 없어요."),
                     DaysLeft(loginRestrict->endAt, Core::NetTime::RealTime()));
    shownId = SystemPop::Show(Locale::Get(90000501, "이용 제한 안내"), message, SystemPopBtnStyle::Ok, true, SystemPopIconType::Default,
                              Locale::Get(90000503, "확인"), "", nullptr, nullptr, [](SystemPopResult) {
                                  shownId = -1;
                                  Model::Service::App::Quit();
                              });
}

}
